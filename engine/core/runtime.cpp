/*
 * Drives one game: it builds the store, platform and scene list, then advances time, callbacks,
 * destroys and scene loads one frame at a time. Two scenes can be alive at once, the active one
 * and a permanent one that holds the survivors, and lookups and ordering take the active one
 * first. Game code mostly leaves requests (a pending load, queued destroys) that frame() carries
 * out at fixed points, so objects do not vanish in the middle of a phase unless destroyed at once.
 * The bookkeeping lists hold raw pointers, so an object has to pass through teardownObject before
 * its memory goes.
 */
#include "engine/core/runtime.hpp"

#include "engine/core/runtime_internal.hpp"
#include "engine/core/scene_loader.hpp"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <type_traits>

namespace engine {

namespace {
// Set before Impl is built and cleared after Impl is gone, so current() finds the runtime during
// both.
Runtime* g_current = nullptr;

// These two overloads let the reference scrubbing below treat objects and components alike: both
// lead to the object whose scene is compared.
const GameObject* ownerOf(const GameObject* o) {
    return o;
}
const GameObject* ownerOf(const Component* c) {
    return &c->owner();
}
constexpr double kPhysicsStep = 1.0 / 60;

// Only a SceneError is turned into an empty list; another exception leaves through the Runtime
// constructor.
std::vector<std::string> readBuildList(const std::string& assetsDir, DebugLog& log) {
    if (assetsDir.empty()) return {};
    try {
        return loadProjectFile(assetsDir);
    } catch (const SceneError& e) {
        // No build list: scenes still load by name, build indices are unknown.
        log.warning(e.what());
        return {};
    }
}
} // namespace

// The order matters: the listener is set before the store opens and before the build list is read,
// so it hears the warnings of both. The survivors' scene is marked live by hand because it never
// passes through activate(), and its index -1 stands for no place in the build list.
Runtime::Impl::Impl(Runtime& r, Options o) : rt(r), opts(std::move(o)) {
    log.listener = opts.logListener;
    prefs = std::make_unique<Prefs>(opts.prefsFile);
    takePrefsNotices();
    platform = std::make_unique<Platform>(journal, opts.scenarioMode, &settings);
    buildScenes = readBuildList(opts.assetsDir, log);
    keep = std::make_unique<Scene>("Survivors", -1);
    keep->m_live = true;
}

// The log gets the text on every call; only the queue drops duplicates. The comparison covers
// notices still waiting, so a text already taken by nextNotice() can be queued again.
void Runtime::Impl::notify(const std::string& text, NoticeKind kind) {
    if (kind == NoticeKind::Info)
        log.write(text);
    else
        log.warning(text);
    // A notice that keeps coming is shown once; the queue stays short whatever happens.
    if (std::any_of(notices.begin(), notices.end(), [&](const Notice& n) { return n.text == text; })) return;
    // With eight waiting, a ninth pushes out the oldest, so the newest news is kept.
    if (notices.size() >= 8) notices.pop_front();
    notices.push_back({text, kind});
}

void Runtime::Impl::takePrefsNotices() {
    for (const Notice& n : prefs->takeKindedNotices())
        notify(n.text, n.kind);
}

void Runtime::notify(const std::string& text, NoticeKind kind) {
    m_impl->notify(text, kind);
}

// An empty queue gives a default Notice, whose empty text tells the caller to stop asking.
Notice Runtime::nextNotice() {
    if (m_impl->notices.empty()) return {};
    Notice n = std::move(m_impl->notices.front());
    m_impl->notices.pop_front();
    return n;
}

void Runtime::Impl::reportError(const GameObject* where, const std::string& callback,
                                const std::string& what) {
    // A failure tied to no object is logged under "(runtime)", for example "(runtime): load: ...".
    std::string path = where ? where->path() : std::string("(runtime)");
    log.error(path + ": " + callback + ": " + what);
}

// ---- construction -----------------------------------------------------------------------------

Runtime::Runtime(Options opts) {
    // Thrown before anything is touched, so the runtime that already exists keeps its place and
    // its global state.
    if (g_current) throw std::logic_error("a Runtime already exists");
    g_current = this;
    // Everything in memory starts as in a new process.
    ClassRegistry::instance().resetStatics();
    // These settings and the volume belong to the process, not to a Runtime, so a second runtime
    // in the same process would otherwise inherit what the first one left.
    VehicleSettings::global() = VehicleSettings{};
    Audio::setVolume(1);
    try {
        m_impl = std::make_unique<Impl>(*this, std::move(opts));
    } catch (...) {
        // The destructor does not run when a constructor throws; without this reset every later
        // Runtime would be refused.
        g_current = nullptr;
        throw;
    }
}

Runtime::~Runtime() {
    // Coroutine frames first: their locals may point into the scenes.
    for (auto& e : m_impl->seqs)
        if (e.h) e.h.destroy();
    // The queues are emptied before the scenes because their entries refer to behaviours the
    // scenes own. The scenes then go while m_impl is still whole, so component destructors can
    // still reach the runtime. No System hook is called on this path.
    m_impl->seqs.clear();
    m_impl->invokes.clear();
    m_impl->ticks.clear();
    m_impl->starts.clear();
    m_impl->active.reset();
    m_impl->keep.reset();
    m_impl.reset();
    g_current = nullptr;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no Runtime");
    return *g_current;
}

bool Runtime::exists() {
    return g_current != nullptr;
}

Prefs& Runtime::prefs() {
    return *m_impl->prefs;
}
DebugLog& Runtime::log() {
    return m_impl->log;
}
Journal& Runtime::journal() {
    return m_impl->journal;
}
Settings& Runtime::settings() {
    return m_impl->settings;
}
Platform& Runtime::platform() {
    return *m_impl->platform;
}
VehicleSettings& Runtime::vehicleSettings() {
    return VehicleSettings::global();
}

// ---- scenes ---------------------------------------------------------------------------------

const std::vector<std::string>& Runtime::buildScenes() const {
    return m_impl->buildScenes;
}

void Runtime::requestLoad(const std::string& name) {
    m_impl->pendingLoad = name;
}

// A bad index is reported and leaves an earlier request standing. With three scenes listed, 0 to 2
// are accepted, and 3 or -1 is an error.
void Runtime::requestLoad(int buildIndex) {
    const auto& list = m_impl->buildScenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        m_impl->reportError(nullptr, "load",
                            "no scene with build index " + std::to_string(buildIndex) + " (" +
                                std::to_string(list.size()) + " in the build list)");
        return;
    }
    m_impl->pendingLoad = list[static_cast<size_t>(buildIndex)];
}

// The new scene is built completely before the old one is touched. A name missing from the build
// list still loads, with build index -1.
void Runtime::loadNow(const std::string& name) {
    const auto& list = m_impl->buildScenes;
    auto it = std::find(list.begin(), list.end(), name);
    int index = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    auto scene = std::make_unique<Scene>(name, index);
    loadSceneFile(m_impl->opts.assetsDir, name, *scene); // throws: the old scene stays
    // Dropped before activation, not after, so that a load requested by a create() in the new
    // scene is kept for the end of the frame.
    m_impl->pendingLoad.reset();
    activateScene(std::move(scene));
}

// The old scene is torn down first, so two active scenes never overlap. A null scene just unloads
// and leaves none active.
void Runtime::activateScene(std::unique_ptr<Scene> scene) {
    m_impl->unloadActive();
    m_impl->activate(std::move(scene));
}

Scene* Runtime::activeScene() const {
    return m_impl->active.get();
}

// The result -1 has two meanings: no active scene, or one that is not in the build list.
int Runtime::activeBuildIndex() const {
    return m_impl->active ? m_impl->active->buildIndex() : -1;
}

std::shared_ptr<Material> Runtime::sharedMaterial(const std::string& name, bool& created) {
    // Looking up a new name inserts an empty slot, which is how first use is recognised; a second
    // call with that name returns the same material with `created` false.
    auto& slot = m_impl->sharedMaterials[name];
    created = !slot;
    if (created) {
        slot = std::make_shared<Material>();
        slot->name = name;
        slot->shared = true;
    }
    return slot;
}

const std::vector<GameObject*>& Runtime::survivors() const {
    return m_impl->survivors;
}

void Runtime::markSurvivor(GameObject& obj) {
    auto& sv = m_impl->survivors;
    // Marking twice must not add a second entry, since sceneOrder() would then list the whole
    // subtree twice.
    if (obj.destroyed() || std::find(sv.begin(), sv.end(), &obj) != sv.end()) return;
    obj.m_surviveLoads = true;
    if (obj.parent()) obj.setParent(nullptr, true);
    // Ownership passes to the permanent scene here, which is what keeps the object alive when the
    // active scene is released.
    if (obj.scene() && obj.scene() != m_impl->keep.get()) obj.scene()->moveSubtree(&obj, *m_impl->keep);
    m_impl->survivors.push_back(&obj);
}

GameObject* Runtime::findObject(const std::string& path) const {
    // When both scenes have an object at the same path, the active scene's one wins.
    if (m_impl->active)
        if (GameObject* o = m_impl->active->find(path)) return o;
    return m_impl->keep->find(path);
}

// Numbers run through both scenes, so a change in either renumbers everything: with three active
// objects the first survivor is 3, and after one more is added to the active scene it becomes 4.
void Runtime::Impl::refreshOrder() {
    bool dirty = keep->m_orderDirty || (active && active->m_orderDirty);
    if (!dirty) return;
    uint32_t i = 0;
    for (GameObject* o : rt.sceneOrder())
        o->m_order = i++;
    keep->m_orderDirty = false;
    if (active) active->m_orderDirty = false;
}

std::vector<GameObject*> Runtime::sceneOrder() const {
    std::vector<GameObject*> out;
    if (m_impl->active) out = m_impl->active->sceneOrder();
    // Survivors keep the order in which they were marked.
    for (GameObject* root : m_impl->survivors) {
        if (root->destroyed()) continue;
        // A depth-first walk, parent before children. Children are pushed in reverse so that they
        // pop in order: for children A and B, B is pushed first, then A and its whole subtree come
        // out before B.
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            out.push_back(o);
            const auto& ch = o->children();
            for (auto c = ch.rbegin(); c != ch.rend(); ++c)
                stack.push_back(*c);
        }
    }
    return out;
}

void Runtime::Impl::activate(std::unique_ptr<Scene> scene) {
    active = std::move(scene);
    if (!active) return;
    // Set before any sync() below, so components are brought up in a scene that already counts as
    // live.
    active->m_live = true;
    // Objects marked while the scene was being built join the survivors now.
    for (GameObject* o : active->sceneOrder())
        if (o->survivesLoads()) rt.markSurvivor(*o);
    // Create the visible behaviours object by object in scene order; a create() that switches
    // other objects on or off is followed at once by their own visibility change.
    for (GameObject* o : active->sceneOrder()) {
        if (!o->activeInHierarchy()) continue;
        // Indexed, with the size read again each turn, because a create() may add components and
        // so move the vector's storage.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (dynamic_cast<Behaviour*>(&c)) sync(c);
        }
    }
    // Systems hear of the scene between the two passes: after its behaviours are created and
    // before the other components are synced, so componentLive does not reach them for a scene
    // they have not met.
    for (System* s : rt.m_systems)
        s->sceneActivated(*active);
    for (GameObject* o : active->sceneOrder())
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (!dynamic_cast<Behaviour*>(&c)) sync(c);
        }
}

namespace {
// Survivors may hold references into the scene that goes: clear them, so that using one is a
// clear "reference not set" instead of a dangling pointer.
void dropReferencesInto(const Scene& dying, GameObject& survivor) {
    auto into = [&](const GameObject* o) { return o && o->scene() == &dying; };
    // Materials are left alone: they were copied when the survivor moved.
    auto scrub = [&](auto& ref) {
        using T = typename std::remove_reference_t<decltype(ref)>::element_type;
        // Skipped at compile time, so ownerOf needs no overload for Material.
        if constexpr (!std::is_same_v<T, Material>)
            if (ref.raw() && into(ownerOf(ref.raw()))) ref.set(nullptr);
    };
    auto scrubList = [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::element_type;
        // Entries are nulled, not erased, so the others keep their index: {A, B, C} with B in the
        // dying scene becomes {A, null, C}.
        if constexpr (!std::is_same_v<T, Material>)
            for (auto& p : list.items())
                if (p && into(ownerOf(p))) p = nullptr;
    };
    for (auto& c : survivor.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        // Only fields listed in the class's info are reached. A field is tried as a single
        // reference first, and as a list when visitReference says it is not one.
        for (const FieldInfo& f : b->classInfo().fields) {
            void* p = f.access(*b);
            if (!visitReference(f.kind, p, scrub)) visitList(f.kind, p, scrubList);
        }
    }
    for (GameObject* ch : survivor.children())
        dropReferencesInto(dying, *ch);
}
} // namespace

// References are scrubbed first because the check reads the scene of the objects referred to, so
// these must still exist. Systems are told next, then the objects are torn down without game
// callbacks, and the memory goes last.
void Runtime::Impl::unloadActive() {
    if (!active) return;
    for (GameObject* s : survivors)
        dropReferencesInto(*active, *s);
    for (System* s : rt.m_systems)
        s->sceneUnloading(*active);
    for (auto& o : active->m_objects)
        if (!o->m_destroyed) teardownObject(*o, true);
    // Queued destroys of this scene's objects are removed while scene() can still be read;
    // runDestroys() would otherwise follow pointers to freed objects. Survivors' entries stay, as
    // their scene is the permanent one.
    pendingDestroy.erase(std::remove_if(pendingDestroy.begin(), pendingDestroy.end(),
                                        [this](GameObject* o) { return o->scene() == active.get(); }),
                         pendingDestroy.end());
    compactSequences();
    lastView = {};
    active.reset();
}

// Ends everything the runtime holds for the object's components, without game callbacks.
void Runtime::Impl::teardownObject(GameObject& o, bool notifySystems) {
    // Handles this object only, not its children; callers pass every object of the subtree or
    // scene. The flag goes up first, so code reached from here already sees the object as
    // destroyed.
    o.m_destroyed = true;
    for (auto& cp : o.m_components) {
        Component& c = *cp;
        c.m_life.reset(); // every lifetime() handed out expires now
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            b->m_wasLive = false;
            forget(*b);
            continue;
        }
        // These lists hold raw pointers and are walked every frame, so an entry must go before its
        // component does. Removing one that is not listed changes nothing.
        if (auto* a = dynamic_cast<Animator*>(&c))
            animators.erase(std::remove(animators.begin(), animators.end(), a), animators.end());
        if (auto* m = dynamic_cast<MiniMap*>(&c))
            minimaps.erase(std::remove(minimaps.begin(), minimaps.end(), m), minimaps.end());
        if (auto* v = dynamic_cast<VehicleCamera*>(&c))
            chaseCameras.erase(std::remove(chaseCameras.begin(), chaseCameras.end(), v), chaseCameras.end());
        if (auto* cam = dynamic_cast<Camera*>(&c)) {
            cameras.erase(std::remove(cameras.begin(), cameras.end(), cam), cameras.end());
            // Cleared so that a later camera created at the same address is not taken for this
            // one.
            if (lastView.camera == cam) lastView.camera = nullptr;
        }
        c.m_liveSent = false;
        // Sent even for a component that was not live at the time, so a System must accept a
        // destroy for one it saw go off earlier.
        if (notifySystems)
            for (System* s : rt.m_systems)
                s->componentLive(c, false, true);
    }
}

// ---- destroy ----------------------------------------------------------------------------------

void Runtime::destroy(GameObject& obj) {
    // An object queued twice, or queued along with its parent, is destroyed once:
    // destroyImmediate() returns at once when it meets the later entry.
    if (obj.destroyed()) return;
    m_impl->pendingDestroy.push_back(&obj);
}

void Runtime::destroyImmediate(GameObject& obj) {
    if (obj.destroyed()) return;
    // Switched off first (switchedOff callbacks, sequences end, systems told), then removed.
    bool was = obj.activeInHierarchy();
    // The old visibility is read before the flag is set, because propagateVisibility() needs the
    // state before the change to tell what switched off.
    obj.m_destroyed = true;
    obj.propagateVisibility(was);
    // The list grows while it is scanned, hence the index loop. It is gathered after the
    // switchedOff callbacks, so children they added or moved away are counted correctly.
    std::vector<GameObject*> sub{&obj};
    for (size_t i = 0; i < sub.size(); ++i)
        for (GameObject* c : sub[i]->children())
            sub.push_back(c);
    for (GameObject* o : sub)
        m_impl->teardownObject(*o, true);
    obj.detach();
    // Without this, sceneOrder() and the next unload would still walk the destroyed object.
    if (obj.survivesLoads()) {
        auto& sv = m_impl->survivors;
        sv.erase(std::remove(sv.begin(), sv.end(), &obj), sv.end());
    }
}

void Runtime::Impl::runDestroys() {
    // Destroying may queue more (switchedOff callbacks); run until none is left.
    for (size_t i = 0; i < pendingDestroy.size(); ++i)
        rt.destroyImmediate(*pendingDestroy[i]);
    // Cleared only after the loop, since entries added by callbacks are appended to this same
    // vector and reached by index.
    pendingDestroy.clear();
}

// ---- triggers ---------------------------------------------------------------------------------

void Runtime::Impl::deliverTrigger(GameObject& obj, BoxCollider& other, bool enter) {
    // Collected first because a callback may add components to the object. Behaviours not yet
    // created are left out.
    std::vector<Behaviour*> list;
    for (auto& c : obj.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->created()) list.push_back(b);
    for (Behaviour* b : list) {
        // Checked before each call: when one behaviour hides or destroys the object, those after
        // it hear nothing. An exception, by contrast, stays inside guard() and the next behaviour
        // is still called.
        if (!obj.activeInHierarchy()) return;
        if (enter)
            guard(&obj, "triggerEnter", [&] { b->triggerEnter(other); });
        else
            guard(&obj, "triggerLeave", [&] { b->triggerLeave(other); });
    }
}

// Liveness is checked again between the two deliveries because the first may switch off or destroy
// either side. Two colliders on the same object get one delivery, so its behaviours are not called
// twice for one contact.
void Runtime::dispatchTriggerEnter(BoxCollider& volume, BoxCollider& other) {
    if (!volume.live() || !other.live()) return;
    m_impl->deliverTrigger(volume.owner(), other, true);
    if (volume.live() && other.live() && &other.owner() != &volume.owner())
        m_impl->deliverTrigger(other.owner(), volume, true);
}

void Runtime::dispatchTriggerLeave(BoxCollider& volume, BoxCollider& other) {
    // A collider that is already off gets no leave through here, so a volume switched off while
    // occupied ends silently.
    if (!volume.live() || !other.live()) return;
    m_impl->deliverTrigger(volume.owner(), other, false);
    if (volume.live() && other.live() && &other.owner() != &volume.owner())
        m_impl->deliverTrigger(other.owner(), volume, false);
}

// ---- errors -----------------------------------------------------------------------------------

bool Runtime::guarded(const GameObject* where, const char* callback, const std::function<void()>& fn) {
    return m_impl->guard(where, callback, fn);
}

// True means the handler exists, not that it succeeded: an exception inside it is logged and the
// result is still true.
bool Runtime::callHandler(Behaviour& b, const std::string& method, int arg) {
    const HandlerInfo* h = b.classInfo().handler(method);
    if (!h) return false;
    m_impl->guard(&b.owner(), method.c_str(), [&] { h->call(b, arg); });
    return true;
}

void Runtime::notifyLive(Component& c, bool live, bool destroying) {
    for (System* s : m_systems)
        s->componentLive(c, live, destroying);
}

// ---- frames -----------------------------------------------------------------------------------

void Runtime::addSystem(System* s) {
    // Systems are called in the order they were added, and adding one again keeps its first place.
    // The pointer is not owned, so a System should be removed before it is deleted.
    if (std::find(m_systems.begin(), m_systems.end(), s) == m_systems.end()) m_systems.push_back(s);
}

void Runtime::removeSystem(System* s) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), s), m_systems.end());
}

// Repeated requests write one journal line. Frames do not stop by themselves; the loop that calls
// frame() has to look at quitRequested().
void Runtime::requestQuit() {
    if (!m_quit) m_impl->journal.write("quit");
    m_quit = true;
}

void Runtime::shutdown() {
    // Saves even when nothing changed; the notices are taken afterwards so that a failure of this
    // last save still reaches the log.
    m_impl->prefs->save();
    m_impl->takePrefsNotices();
}

// Time is a base plus a frame count times the step, not a running sum, so rounding errors do not
// pile up. After 60 frames of 1/60 s at scale 1 the time is 1; if the scale then becomes 0.5, the
// base becomes 1, the count restarts, and the next frame gives 1 + 1/120.
void Runtime::Impl::advanceTime() {
    Time& t = rt.m_time;
    double step = t.frameTime * t.timeScale;
    if (step != scaledStep || t.frameTime != unscaledStep) {
        // A new run of equal frames begins where the old one ended.
        scaledBase = t.scaledTime;
        unscaledBase = t.unscaledTime;
        scaledStep = step;
        unscaledStep = t.frameTime;
        segFrames = 0;
    }
    ++segFrames;
    ++t.frame;
    t.scaledTime = scaledBase + static_cast<double>(segFrames) * scaledStep;
    t.unscaledTime = unscaledBase + static_cast<double>(segFrames) * unscaledStep;
}

// The vehicle the view follows: that of the live chase camera whose Camera has the highest depth
// (the first such in the order they came on, on a tie); null when none follows anything.
GameObject* Runtime::Impl::chasedVehicle() const {
    GameObject* best = nullptr;
    int bestDepth = 0;
    for (VehicleCamera* v : chaseCameras) {
        if (!v->follow || v->follow->destroyed()) continue;
        const Camera* c = v->owner().get<Camera>();
        // A chase camera without a live Camera ranks lowest: it can be picked while nothing else
        // is, and the first one with an ordinary depth replaces it.
        int depth = c && c->live() ? c->depth : INT_MIN;
        if (!best || depth > bestDepth) {
            best = v->follow;
            bestDepth = depth;
        }
    }
    return best;
}

void Runtime::Impl::runAnimatorsAndMaps() {
    double dt = rt.m_time.deltaTime();
    // Walked as a copy, since the member list is edited whenever an animator is torn down.
    std::vector<Animator*> list = animators;
    for (Animator* a : list)
        if (!a->playing.empty()) a->advance(dt);
    for (MiniMap* m : minimaps) {
        // An absent key reads 0, so a map whose key was never stored takes the branch that may
        // follow the chased vehicle.
        int v = prefs->getInt(m->key);
        if (v != 1 && v != 2) {
            if (m->followChased)
                if (GameObject* chased = chasedVehicle()) m->target = chased;
            continue;
        }
        GameObject* truck = v == 1 ? m->truck1 : m->truck2;
        if (truck) {
            m->target = truck;
            // Forgets the last report, so that a reference lost later is told again. While unset,
            // toldUnset holds the value reported: 1 is told once, a change to 2 once more, and a
            // return to 1 again.
            m->toldUnset = 0;
        } else if (m->toldUnset != v) {
            // Told once, not every frame; the map keeps what it shows.
            m->toldUnset = v;
            reportError(&m->owner(), "MiniMap",
                        "MiniMap.truck" + std::to_string(v) + ": reference not set (the store's " + m->key +
                            " is " + std::to_string(v) + "); the map keeps its target");
        }
    }
}

void Runtime::Impl::takeView() {
    Camera* best = nullptr;
    for (Camera* c : cameras)
        if (!best || c->depth > best->depth) best = c;
    // With no live camera only the pointer becomes null; position, rotation and field of view keep
    // their last values until a scene unload resets them.
    lastView.camera = best;
    if (!best) return;
    lastView.position = best->owner().position();
    lastView.rotation = best->owner().rotation();
    lastView.fovDeg = best->fovDeg;
}

const Runtime::View& Runtime::lastView() const {
    return m_impl->lastView;
}

void Runtime::frame() {
    Impl& im = *m_impl;
    im.takeView();
    im.advanceTime();
    // 0. answers of the platform services
    im.platform->deliverSocialAnswers(
        [&im](Behaviour& asker, const char* what, const std::function<void()>& call) {
            im.guard(&asker.owner(), what, call);
        });
    // 1. physics and trigger callbacks
    im.physicsAccum += m_time.deltaTime();
    // The small tolerance lets a frame that falls short of a full step by rounding alone still run
    // it. At time scale 0.5 a 1/60 s frame adds half a step, so physics runs every second frame;
    // at scale 2 it runs twice per frame.
    while (im.physicsAccum >= kPhysicsStep - 1e-9) {
        im.physicsAccum -= kPhysicsStep;
        // Systems are walked as a copy because a callback may add or remove one; a newcomer joins
        // from the next step.
        for (System* s : std::vector<System*>(m_systems))
            s->physicsStep(kPhysicsStep);
    }
    // The tolerance can leave a tiny negative remainder, which is dropped instead of being carried
    // into the next frame.
    if (im.physicsAccum < 0) im.physicsAccum = 0;
    // 2. start
    im.runStarts();
    // 3. frame ticks
    im.runTicks(false);
    // 4. timed sequences
    im.runSequences();
    // 5. repeating calls
    im.runInvokes();
    // 6. late frame ticks, animators
    im.runTicks(true);
    im.runAnimatorsAndMaps();
    // 7. deferred destroys
    im.runDestroys();
    // 8. a requested scene load
    if (im.pendingLoad) {
        // The name is copied because loadNow() clears pendingLoad while still using it, and the
        // request is dropped first so that a failing load is reported once, not retried every
        // frame.
        std::string name = *im.pendingLoad;
        im.pendingLoad.reset();
        try {
            loadNow(name);
        } catch (const std::exception& e) {
            im.reportError(nullptr, "load", e.what());
        }
    }
    // 9. store, systems
    im.prefs->saveIfDirty();
    im.takePrefsNotices(); // also what a save made by game code during the frame had to say
    for (System* s : std::vector<System*>(m_systems))
        s->endFrame();
    // Cleared last, so one press is seen by every phase of a single frame and by no later one.
    m_input.backKeyDown = false;
}

} // namespace engine
