/*
 * Gathers what happens in a test into one process-wide event list and gives each test its own
 * runtime on a private folder. Recorder's callbacks write their event before they run the optional
 * hook, so the event stands even if the hook throws. SetUp empties the list and makes the folder,
 * then boot writes project.json and builds the runtime on it. Log messages take a separate path,
 * through a listener into logged, which errors() filters.
 */
#include "tests/core/core_fixture.hpp"

#include "engine/core/components.hpp"

#include <fstream>
#include <unistd.h>

namespace coretest {

std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

void record(const std::string& e) {
    events().push_back(e);
}

// rfind with position 0 can match only at the very start, so an event that has the prefix further
// in is left out.
std::vector<std::string> eventsWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : events())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

int countOf(const std::string& e) {
    int n = 0;
    for (auto& x : events())
        n += x == e;
    return n;
}

void Recorder::create() {
    record(id + ":create");
    if (onCreate) onCreate(*this);
}

void Recorder::start() {
    record(id + ":start");
    if (onStart) onStart(*this);
}

void Recorder::update() {
    record(id + ":update");
    if (onUpdate) onUpdate(*this);
}

void Recorder::lateUpdate() {
    record(id + ":late");
    if (onLate) onLate(*this);
}

void Recorder::triggerEnter(engine::BoxCollider& other) {
    record(id + ":enter " + other.owner().name());
    if (onEnter) onEnter(*this);
}

void Recorder::Tick() {
    ++ticks;
    record(id + ":Tick@" + std::to_string(engine::rt().time().frame));
}

void Recorder::triggerLeave(engine::BoxCollider& other) {
    record(id + ":leave " + other.owner().name());
}

// Runs as a coroutine that uses the recorder after each wait, so the recorder must outlive it. A
// count of 0 ends it without waiting.
engine::Sequence Recorder::Every(double seconds, int times) {
    for (int k = 1; k <= times; ++k) {
        co_await engine::wait(seconds);
        record(id + ":seq " + std::to_string(k));
    }
}

// fn is taken by value and so lives in the coroutine across the wait. If it throws, the then event
// is not recorded.
engine::Sequence Recorder::Then(double seconds, std::function<void()> fn) {
    co_await engine::wait(seconds);
    fn();
    record(id + ":then");
}

VEL_CLASS_TABLE(Recorder, VEL_FIELD(id), VEL_FIELD(Target), VEL_FIELD(Items), VEL_FIELD(Peer),
                VEL_FIELD(Peers), VEL_HANDLER(Tick), VEL_HANDLER(Pick), VEL_HANDLER(UseTarget),
                VEL_HANDLER(UseItem), VEL_HANDLER(UsePeer), VEL_HANDLER(UsePeerAt))

void CoreTest::SetUp() {
    events().clear();
    dir = std::filesystem::temp_directory_path() /
          ("vellaria-core-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "scenes");
    boot();
}

void CoreTest::TearDown() {
    rt.reset();
    std::filesystem::remove_all(dir);
}

void CoreTest::boot(const std::vector<std::string>& sceneNames) {
    // Drops the old runtime first; otherwise it would still be alive while its successor is being
    // built.
    rt.reset();
    std::string list;
    for (auto& n : sceneNames)
        list += (list.empty() ? "\"" : ", \"") + n + "\"";
    // The temporary stream closes at the end of this statement, so the project file is complete
    // before the runtime is made.
    std::ofstream(dir / "assets" / "project.json") << "{\"version\": 1, \"scenes\": [" << list << "]}";
    engine::Runtime::Options o;
    o.assetsDir = (dir / "assets").string();
    o.prefsFile = (dir / "prefs.json").string();
    o.scenarioMode = true;
    logged.clear();
    o.logListener = [this](const std::string& line) { logged.push_back(line); }; // every message, repeats too
    rt = std::make_unique<engine::Runtime>(o);
    rt->log().quiet = true;
    rt->journal().quiet = true;
}

void CoreTest::writeScene(const std::string& name, const std::string& json) {
    std::ofstream(dir / "assets" / "scenes" / (name + ".json")) << json;
}

std::unique_ptr<engine::Scene> CoreTest::newScene(const std::string& name, int index) {
    return std::make_unique<engine::Scene>(name, index);
}

Recorder& CoreTest::addRecorder(engine::GameObject& o, const std::string& id, bool enabled) {
    auto* b = static_cast<Recorder*>(engine::makeBehaviour(Recorder::staticClassInfo()));
    // The id is set before the component is added, because adding to a live scene already records
    // create and on.
    b->id = id;
    auto& r = static_cast<Recorder&>(o.addComponent(std::unique_ptr<engine::Component>(b)));
    if (!enabled) r.setEnabled(false);
    return r;
}

std::vector<std::string> CoreTest::errors() const {
    std::vector<std::string> out;
    for (auto& l : logged)
        if (l.rfind("error: ", 0) == 0) out.push_back(l);
    return out;
}

} // namespace coretest
