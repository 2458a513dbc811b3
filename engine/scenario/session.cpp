/*
 * Runs one scenario file line by line against an application that it starts on demand and can tear
 * down and start again. run() hands the tokens of a line to execute(); commands reach the
 * application through runtime(), and frames advance through step(). Log runs, archived journal
 * lines and trigger counts outlive the application, so mark() and the window functions can compare
 * positions across a restart. The observer tells the session when a scene unloads or becomes
 * active, which ends bindings and records paths. Teardown has a fixed order: observer off,
 * application destroyed, then the probe bodies it may still point at.
 */
#include "engine/scenario/session.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"

#include <algorithm>
#include <unordered_set>

namespace engine::scenario {

// Watches the application for the runner: scene unloads end `let` bindings and probe contacts.
class Session::Observer : public System {
public:
    explicit Observer(Session& s) : m_session(s) {}
    void sceneUnloading(Scene& scene) override { m_session.sceneUnloading(scene); }
    void sceneActivated(Scene&) override { m_session.sceneActivated(); }

private:
    Session& m_session;
};

Session::Session(std::string file, const ScenarioOptions& opts, std::string prefsFile, Tally& tally,
                 Print print)
    : m_file(std::move(file)), m_opts(opts), m_prefsFile(std::move(prefsFile)), m_tally(tally),
      m_print(std::move(print)), m_frameTime(opts.frameTime) {
    // The hooks are static and capture this, so they serve one session at a time and the
    // destructor must clear them. Counts are keyed by object path, not by address, so they stay
    // comparable after a restart rebuilds the objects.
    Animator::onFire = [this](Animator& a, const std::string& trigger) {
        ++m_fired[a.owner().path()][trigger];
    };
    Animator::onReset = [this](Animator& a, const std::string& trigger) {
        ++m_reset[a.owner().path()][trigger];
    };
}

Session::~Session() {
    m_probes.clear();
    if (m_rt) {
        m_rt->removeSystem(m_observer.get());
        m_rt.reset();
    }
    m_probeBodies.clear();
    // Cleared after the Runtime is gone, so a trigger fired during its teardown still reaches live
    // maps: the members outlive this body.
    Animator::onFire = nullptr;
    Animator::onReset = nullptr;
}

bool Session::run(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        m_line = static_cast<int>(i) + 1;
        // An `expect` line counts as a check even when it cannot be read.
        const std::string& line = lines[i];
        size_t first = line.find_first_not_of(" \t");
        // The character after the word must be a blank or the end of the line, so a word like
        // `expected` does not count as a check.
        bool isCheck = first != std::string::npos && line.compare(first, 6, "expect") == 0 &&
                       (line.size() == first + 6 || line[first + 6] == ' ' || line[first + 6] == '\t');
        try {
            std::vector<Token> toks = tokenize(line);
            if (toks.empty()) continue;
            execute(toks);
        } catch (const std::exception& e) {
            if (isCheck) ++m_tally.failed;
            m_print(m_file + ":" + std::to_string(m_line) + ": " + e.what() +
                    " (the rest of the file is skipped)");
            // This path leaves without endRuntime(), so shutdown() is not called and the
            // destructor drops the application.
            return false;
        }
    }
    try {
        endRuntime(true);
    } catch (const std::exception& e) {
        m_print(m_file + ": at the end: " + e.what());
        return false;
    }
    return true;
}

// ---- the application ------------------------------------------------------------------------

Runtime& Session::runtime() {
    if (!m_rt) startRuntime();
    return *m_rt;
}

void Session::startRuntime() {
    Runtime::Options o;
    o.assetsDir = m_opts.assetsDir;
    o.prefsFile = m_prefsFile;
    o.scenarioMode = true;
    // Equal neighbours share one entry: A, A, B is kept as (A,2), (B,1) while m_logTotal becomes
    // 3. logWindow() relies on the run lengths adding up to that total.
    o.logListener = [this](const std::string& line) {
        ++m_logTotal;
        if (!m_log.empty() && m_log.back().first == line)
            ++m_log.back().second;
        else
            m_log.push_back({line, 1});
    };
    try {
        m_rt = std::make_unique<Runtime>(o);
    } catch (const std::exception& e) {
        throw CommandError(std::string("cannot start the application: ") + e.what());
    }
    m_rt->log().quiet = m_opts.quiet;
    m_rt->journal().quiet = m_opts.quiet;
    // These settings live in the session and are applied to each new Runtime, since a restart
    // would otherwise lose them.
    m_rt->time().frameTime = m_frameTime;
    for (SocialRequest kind : {SocialRequest::SignIn, SocialRequest::Report})
        m_rt->platform().setSocialAnswer(kind, m_socialAnswer[static_cast<int>(kind)]);
    m_observer = std::make_unique<Observer>(*this);
    m_rt->addSystem(m_observer.get());
    if (const RuntimeSetup& setup = runtimeSetup()) setup(*m_rt);
}

void Session::endRuntime(bool save) {
    if (!m_rt) return;
    // With the observer removed first, unloading during shutdown() does not call back, so probes
    // and bindings are ended by hand further down.
    m_rt->removeSystem(m_observer.get());
    std::string saveError;
    if (save) {
        try {
            m_rt->shutdown();
        } catch (const std::exception& e) {
            // A failed save is held back until the teardown is complete; thrown here, it would
            // leave a half-closed application behind.
            saveError = e.what();
        }
    }
    const auto& journal = m_rt->journal().lines();
    // Copied before the reset, as the live journal goes with the Runtime; a mark taken earlier
    // still points at the same line.
    m_journalArchive.insert(m_journalArchive.end(), journal.begin(), journal.end());
    m_probes.clear();
    for (auto& [name, let] : m_lets)
        if (!let.isPoint) let.lose();
    m_rt.reset();
    m_probeBodies.clear(); // nothing of the application points at them any more
    m_observer.reset();
    m_booted = false;
    m_backPending = false;
    if (!saveError.empty()) throw CommandError("the store could not be saved: " + saveError);
}

void Session::boot() {
    Runtime& rt = runtime();
    if (rt.activeScene()) throw CommandError("boot: the application is already running (use restart)");
    const auto& scenes = rt.buildScenes();
    if (scenes.empty()) throw CommandError("boot: " + m_opts.assetsDir + "/project.json lists no scene");
    try {
        rt.loadNow(scenes.front());
    } catch (const SceneError& e) {
        throw CommandError(std::string("boot: ") + e.what());
    }
    m_booted = true;
    step();
}

void Session::step() {
    Runtime& rt = runtime();
    if (!rt.activeScene()) throw CommandError("no scene is running (start with boot or load)");
    // A pending back press is given to one frame. The flag drops before frame() runs, so a frame
    // that throws does not repeat it.
    if (m_backPending) rt.input().backKeyDown = true;
    m_backPending = false;
    try {
        rt.frame();
    } catch (const std::exception& e) {
        throw CommandError(std::string("the frame failed outside game code: ") + e.what());
    }
}

void Session::runFrames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i)
        step();
}

void Session::sceneUnloading(Scene& scene) {
    // Addresses are compared, not contents. A lost or point binding holds null and so matches
    // nothing, which lets points survive the unload.
    std::unordered_set<const GameObject*> going;
    for (auto& o : scene.allObjects())
        going.insert(o.get());
    for (auto& [name, let] : m_lets)
        if (going.count(let.object)) let.lose();
    m_probes.erase(std::remove_if(m_probes.begin(), m_probes.end(),
                                  [&](const Probe& p) { return going.count(p.volume) > 0; }),
                   m_probes.end());
}

void Session::sceneActivated() {
    for (GameObject* o : m_rt->sceneOrder())
        m_knownPaths.insert(o->path());
}

// ---- selection ------------------------------------------------------------------------------

LetLookup Session::letLookup() {
    return [this](const std::string& name, GameObject*& obj, bool& gone) {
        auto it = m_lets.find(name);
        if (it == m_lets.end()) return false;
        if (it->second.isPoint)
            throw SelectError("$" + name + " is a point (let " + name +
                              " = position ...): it serves as OTHER in same-position, angle and offset only");
        obj = it->second.object;
        gone = it->second.gone;
        return true;
    };
}

Target Session::select(const std::string& text) {
    Selector sel = parseSelector(text);
    Runtime& rt = runtime();
    if (!rt.activeScene() && rt.survivors().empty())
        throw SelectError(text + ": no scene is running (start with boot or load)");
    Target t = resolve(rt, sel, letLookup());
    if (!t.object->destroyed()) m_knownPaths.insert(t.object->path());
    return t;
}

FieldAt Session::field(const std::string& text) {
    Selector sel = parseSelector(text);
    Runtime& rt = runtime();
    if (!rt.activeScene() && rt.survivors().empty())
        throw SelectError(text + ": no scene is running (start with boot or load)");
    return resolveField(rt, sel, letLookup());
}

Vec3 Session::pointOf(const std::string& text) {
    Selector sel = parseSelector(text);
    // Only a bare $NAME can be a point; with a field step the text goes through object(), where
    // letLookup() rejects a point.
    if (sel.base == Selector::Base::Let && sel.steps.empty()) {
        auto it = m_lets.find(sel.name);
        if (it != m_lets.end() && it->second.isPoint) return it->second.point;
    }
    return object(text).position();
}

GameObject& Session::object(const std::string& text) {
    return *select(text).object;
}

BoxCollider& Session::collider(GameObject& obj, bool preferTrigger) {
    auto all = obj.getAll<BoxCollider>();
    if (all.empty()) throw SelectError(obj.path() + " has no BoxCollider");
    if (preferTrigger)
        for (BoxCollider* c : all)
            if (c->trigger) return *c;
    return *all.front();
}

// ---- windows --------------------------------------------------------------------------------

Session::Window Session::logWindow() {
    // Skip the messages before the mark, which may end inside a run.
    Window out;
    // The mark counts messages, not entries. With runs (A,3), (B,2) and a mark of 4, A is skipped
    // whole, skip falls to 1, and B is returned with 1.
    long long skip = m_logMark;
    for (const auto& [text, n] : m_log) {
        if (skip >= n) {
            skip -= n;
            continue;
        }
        out.push_back({text, n - skip});
        skip = 0;
    }
    return out;
}

Session::Window Session::journalWindow() {
    Window out;
    auto add = [&](const std::vector<std::string>& lines, size_t from) {
        for (size_t i = from; i < lines.size(); ++i)
            out.push_back({lines[i], 1});
    };
    // The mark is an index into the archive followed by the live journal. With 10 archived lines
    // and a mark of 14, the archive adds nothing and the live lines start at 4.
    add(m_journalArchive, m_journalMark);
    if (m_rt)
        add(m_rt->journal().lines(),
            m_journalMark > m_journalArchive.size() ? m_journalMark - m_journalArchive.size() : 0);
    return out;
}

namespace {
int countOf(const std::map<std::string, std::map<std::string, int>>& c, const std::string& path,
            const std::string& trigger) {
    auto p = c.find(path);
    if (p == c.end()) return 0;
    auto t = p->second.find(trigger);
    return t == p->second.end() ? 0 : t->second;
}
} // namespace

int Session::firedSinceMark(GameObject& obj, const std::string& trigger) {
    // The snapshot is subtracted from the running count: 5 now and 3 at the mark give 2. A path or
    // trigger not seen yet counts as 0.
    return countOf(m_fired, obj.path(), trigger) - countOf(m_firedMark, obj.path(), trigger);
}

int Session::resetSinceMark(GameObject& obj, const std::string& trigger) {
    return countOf(m_reset, obj.path(), trigger) - countOf(m_resetMark, obj.path(), trigger);
}

void Session::mark() {
    m_logMark = m_logTotal;
    m_journalMark = m_journalArchive.size() + (m_rt ? m_rt->journal().lines().size() : 0);
    m_firedMark = m_fired;
    m_resetMark = m_reset;
}

} // namespace engine::scenario
