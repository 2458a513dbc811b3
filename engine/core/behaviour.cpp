#include "engine/core/behaviour.hpp"

#include "engine/core/runtime_internal.hpp"

#include <algorithm>

namespace engine {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() = default;

const char* Behaviour::kindName() const {
    return classInfo().name;
}

void Behaviour::startSequence(const char* name, Sequence seq) {
    if (!Runtime::exists()) return; // nothing could ever resume it
    Runtime::current().impl().startSequence(*this, name, std::move(seq));
}

void Behaviour::stopSequence(const char* name) {
    if (Runtime::exists()) Runtime::current().impl().stopSequences(*this, name);
}

void Behaviour::stopAllSequences() {
    if (Runtime::exists()) Runtime::current().impl().stopSequences(*this, nullptr);
}

int Behaviour::runningSequences() const {
    if (!Runtime::exists()) return 0;
    auto& seqs = Runtime::current().impl().seqs;
    return static_cast<int>(
        std::count_if(seqs.begin(), seqs.end(), [this](auto& e) { return e.owner == this && !e.dead; }));
}

void Behaviour::invokeRepeating(const std::string& method, double delay, double period) {
    if (!Runtime::exists()) return;
    auto& impl = Runtime::current().impl();
    const HandlerInfo* h = classInfo().handler(method);
    if (!h) {
        impl.reportError(&owner(), "invokeRepeating",
                         std::string(classInfo().name) + " has no handler '" + method + "'");
        return;
    }
    Runtime::Impl::InvokeEntry e{this,  method, h, impl.rt.time().scaledTime,
                                 delay, period, 0, impl.nextInvokeOrder++};
    impl.invokes.push_back(std::move(e));
}

void Behaviour::cancelInvoke(const std::string& method) {
    if (!Runtime::exists()) return;
    auto& impl = Runtime::current().impl();
    for (auto& e : impl.invokes)
        if (e.owner == this && e.method == method && !e.dead) {
            e.dead = true;
            impl.invokesDirty = true;
        }
}

void Behaviour::cancelAllInvokes() {
    if (!Runtime::exists()) return;
    auto& impl = Runtime::current().impl();
    for (auto& e : impl.invokes)
        if (e.owner == this && !e.dead) {
            e.dead = true;
            impl.invokesDirty = true;
        }
}

bool Behaviour::isInvoking(const std::string& method) const {
    if (!Runtime::exists()) return false;
    for (auto& e : Runtime::current().impl().invokes)
        if (e.owner == this && e.method == method && !e.dead) return true;
    return false;
}

void Behaviour::missing(const char* field) const {
    throw GameError(std::string(classInfo().name) + "." + field + ": reference not set");
}

Behaviour* findBehaviour(const GameObject& obj, const std::string& cls) {
    for (auto& c : obj.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && cls == b->classInfo().name) return b;
    return nullptr;
}

} // namespace engine

// ---- lifecycle bookkeeping (Runtime::Impl) ----------------------------------------------------

namespace engine {

void Runtime::Impl::sync(Component& c) {
    GameObject& o = c.owner();
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) {
        bool live = c.live();
        if (live == c.m_liveSent) return;
        c.m_liveSent = live;
        if (auto* a = dynamic_cast<Animator*>(&c)) {
            if (live)
                animators.push_back(a);
            else
                animators.erase(std::remove(animators.begin(), animators.end(), a), animators.end());
        } else if (auto* m = dynamic_cast<MiniMap*>(&c)) {
            if (live)
                minimaps.push_back(m);
            else
                minimaps.erase(std::remove(minimaps.begin(), minimaps.end(), m), minimaps.end());
        } else if (auto* v = dynamic_cast<VehicleCamera*>(&c)) {
            if (live)
                chaseCameras.push_back(v);
            else
                chaseCameras.erase(std::remove(chaseCameras.begin(), chaseCameras.end(), v),
                                   chaseCameras.end());
        } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
            if (live)
                cameras.push_back(cam);
            else
                cameras.erase(std::remove(cameras.begin(), cameras.end(), cam), cameras.end());
        }
        c.onLiveChanged(live);
        for (System* s : rt.m_systems)
            s->componentLive(c, live, false);
        return;
    }
    if (o.activeInHierarchy() && !b->m_created) {
        b->m_created = true;
        guard(&o, "create", [&] { b->create(); });
    }
    bool visible = o.activeInHierarchy();
    // Leaving the hierarchy ends the behaviour's timed sequences (not its repeating calls).
    if (!visible) stopSequences(*b, nullptr);
    bool live = visible && b->m_created && b->enabled();
    if (live == b->m_wasLive) return;
    b->m_wasLive = live;
    if (live)
        behaviourLive(*b);
    else
        behaviourDead(*b);
}

void Runtime::Impl::behaviourLive(Behaviour& b) {
    guard(&b.owner(), "switchedOn", [&] { b.switchedOn(); });
    if (!b.m_wasLive) return; // switched itself off again
    if (!b.m_started) {
        if (b.m_startSlot < 0) {
            b.m_startSlot = static_cast<int>(starts.size());
            starts.push_back(&b);
        }
    } else if (b.m_tickSlot < 0) {
        b.m_tickSlot = static_cast<int>(ticks.size());
        ticks.push_back(&b);
    }
}

void Runtime::Impl::behaviourDead(Behaviour& b) {
    removeTick(b);
    removeStart(b);
    guard(&b.owner(), "switchedOff", [&] { b.switchedOff(); });
}

void Runtime::Impl::removeTick(Behaviour& b) {
    if (b.m_tickSlot < 0) return;
    ticks[static_cast<size_t>(b.m_tickSlot)] = nullptr;
    b.m_tickSlot = -1;
    ++tickHoles;
}

void Runtime::Impl::removeStart(Behaviour& b) {
    if (b.m_startSlot < 0) return;
    starts[static_cast<size_t>(b.m_startSlot)] = nullptr;
    b.m_startSlot = -1;
}

void Runtime::Impl::forget(Behaviour& b) {
    removeTick(b);
    removeStart(b);
    stopSequences(b, nullptr);
    for (auto& e : invokes)
        if (e.owner == &b) {
            e.dead = true;
            invokesDirty = true;
        }
}

void Runtime::Impl::runStarts() {
    // Behaviours made ready by another start() join the end of the list and start too.
    for (size_t i = 0; i < starts.size(); ++i) {
        Behaviour* b = starts[i];
        if (!b) continue;
        starts[i] = nullptr;
        b->m_startSlot = -1;
        if (!b->m_wasLive || b->m_started) continue;
        b->m_started = true;
        guard(&b->owner(), "start", [&] { b->start(); });
        if (b->m_wasLive && b->m_tickSlot < 0) {
            b->m_tickSlot = static_cast<int>(ticks.size());
            ticks.push_back(b);
        }
    }
    starts.clear();
}

void Runtime::Impl::runTicks(bool late) {
    if (tickHoles > 0) {
        size_t w = 0;
        for (Behaviour* b : ticks)
            if (b) {
                b->m_tickSlot = static_cast<int>(w);
                ticks[w++] = b;
            }
        ticks.resize(w);
        tickHoles = 0;
    }
    // Behaviours that join during the pass tick from the next pass on.
    const size_t n = ticks.size();
    if (late) {
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = ticks[i]) guard(&b->owner(), "lateUpdate", [b] { b->lateUpdate(); });
    } else {
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = ticks[i]) guard(&b->owner(), "update", [b] { b->update(); });
    }
}

void Runtime::Impl::runInvokes() {
    if (invokesDirty) {
        invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](auto& e) { return e.dead; }),
                      invokes.end());
        invokesDirty = false;
    }
    if (invokes.empty()) return;
    const double now = rt.m_time.scaledTime;
    struct Due {
        double at;
        uint64_t order;
    };
    std::vector<Due> due;
    for (auto& e : invokes)
        if (!e.dead && reached(now, e.due())) due.push_back({e.due(), e.order});
    if (due.empty()) return;
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (const Due& d : due) {
        // Entries may be added (never removed) while calls run: look the order up each time.
        auto it = std::find_if(invokes.begin(), invokes.end(), [&](auto& e) { return e.order == d.order; });
        if (it == invokes.end() || it->dead) continue;
        Behaviour* b = it->owner;
        const HandlerInfo* h = it->handler;
        std::string method = it->method;
        if (it->period > 0)
            ++it->count;
        else {
            it->dead = true;
            invokesDirty = true;
        }
        guard(&b->owner(), method.c_str(), [&] { h->call(*b, 0); });
    }
}

} // namespace engine
