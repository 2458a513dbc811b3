// One scenario file being run: the application it drives (rebuilt on restart and kill), and
// what the runner keeps across applications (log, journal and animator counts, marks, `let`
// names, probe bodies).
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/platform.hpp"
#include "engine/scenario/runner.hpp"
#include "engine/scenario/script.hpp"
#include "engine/scenario/selector.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class Runtime;
class GameObject;
class Behaviour;
class BoxCollider;
class Scene;
class Material;
} // namespace engine

namespace engine::scenario {

// A command that cannot run: the file fails at this line and the rest is skipped.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Tally {
    int passed = 0;
    int failed = 0;
};

// Commands added by other modules (registerScenarioCommand).
const ScenarioCommand* findRegisteredCommand(const std::string& name);
const RuntimeSetup& runtimeSetup();

class Session {
public:
    using Print = std::function<void(const std::string&)>;
    Session(std::string file, const ScenarioOptions& opts, std::string prefsFile, Tally& tally, Print print);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the lines of the file; returns false when a command could not run.
    bool run(const std::vector<std::string>& lines);

private:
    class Observer;
    friend class Observer;
    struct CheckResult {
        bool ok = false;
        std::string got;
    };
    struct Probe {
        GameObject* body = nullptr; // owned by m_probeBodies
        GameObject* volume = nullptr;
        std::string tag;
    };
    struct Let {
        GameObject* object = nullptr;
        bool gone = false;
        bool isPoint = false; // `let NAME = position SEL`: a point, not an object
        Vec3 point;
        void lose() {
            object = nullptr;
            gone = true;
        }
    };
    using Counts = std::map<std::string, std::map<std::string, int>>; // path -> trigger -> count

    void execute(const std::vector<Token>& toks);

    // The application.
    Runtime& runtime();
    void startRuntime();
    void endRuntime(bool save);
    void boot();
    void step();
    void runFrames(std::int64_t n);
    void sceneUnloading(Scene& scene);
    void sceneActivated();

    // Selection.
    Target select(const std::string& text);
    GameObject& object(const std::string& text);
    FieldAt field(const std::string& text);
    // OTHER of same-position, angle and offset: an object's world position or a kept point.
    Vec3 pointOf(const std::string& text);
    LetLookup letLookup();
    template <class C> C& component(const std::string& text, const char* kind);
    BoxCollider& collider(GameObject& obj, bool preferTrigger);

    // Acting.
    void press(const std::vector<Token>& a);
    void call(const std::vector<Token>& a);
    void enterOrLeave(const std::vector<Token>& a, bool enter);
    void setField(const std::vector<Token>& a);
    void setPref(const std::vector<Token>& a);
    void setList(const std::vector<Token>& a);
    void let(const std::vector<Token>& a);
    void waitUntil(const std::vector<Token>& a);
    void dump(const std::string& sel);
    void social(const std::vector<Token>& a);
    bool customCommand(const std::vector<Token>& toks);

    // Checks (args without the leading `expect`).
    CheckResult evaluate(const std::vector<Token>& a);
    // Lines since the last mark, each with the times it came in a row.
    using Window = std::vector<std::pair<std::string, long long>>;
    CheckResult checkCount(const Window& lines, const std::vector<Token>& a, size_t from);
    CheckResult checkPlacement(const std::vector<Token>& a);
    CheckResult checkEntries(const std::vector<Token>& a);
    // The material a SEL.Field (or SEL.Field[K]) of a material kind refers to; null when the
    // selector names no material field.
    Material* materialField(const std::string& text);
    Window logWindow();
    Window journalWindow();
    int firedSinceMark(GameObject& obj, const std::string& trigger);
    int resetSinceMark(GameObject& obj, const std::string& trigger);

    void mark();

    std::string m_file;
    ScenarioOptions m_opts;
    std::string m_prefsFile;
    Tally& m_tally;
    Print m_print;
    int m_line = 0;
    double m_frameTime;
    bool m_booted = false;
    bool m_backPending = false;

    std::unique_ptr<Runtime> m_rt;
    std::unique_ptr<Observer> m_observer;

    // Kept across applications.
    // Every log message of the run, restarts included, as runs of equal lines: exact however
    // little the application's own log keeps.
    Window m_log;
    long long m_logTotal = 0, m_logMark = 0;
    std::vector<std::string> m_journalArchive;
    size_t m_journalMark = 0;
    Counts m_fired, m_firedMark; // every animator trigger fired, by the animator's object path
    Counts m_reset, m_resetMark; // and every trigger reset
    std::map<std::string, Let> m_lets;
    // `social answer`: how the social stand-in answers sign-in [0] and reports [1]; none chosen:
    // the settings decide.
    std::optional<SocialAnswer> m_socialAnswer[2];
    std::vector<Probe> m_probes; // probes inside their volume now
    // Every probe body made for the running application. Game code may hold one (a deferred
    // destroy, a reference to the body that entered), so a body lives until the application ends
    // even after it left, its volume's scene unloaded or the game destroyed it.
    std::vector<std::unique_ptr<GameObject>> m_probeBodies;
    // Every path an object had when a scene became active or a selector reached it: a path in
    // here that leads nowhere now is gone, any other is a mistake in the scenario.
    std::unordered_set<std::string> m_knownPaths;
};

} // namespace engine::scenario
