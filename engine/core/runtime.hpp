// The runtime: time, the frame loop, scenes, and the services game code reaches.
//
// One frame (Runtime::frame()), in this order:
//   0. answers of the platform services asked for before this frame (social sign-in and score
//      reports) reach their callbacks, in the order they were asked for;
//   1. physics: each System's physicsStep() for the frame's scaled time in fixed 1/60 s steps,
//      then trigger enter/leave callbacks (computed after each step);
//   2. start: start() of every behaviour waiting to start (also ones switched on in phase 1,
//      and ones made ready by another start() in this phase);
//   3. frame ticks: update() of every started, enabled, visible behaviour;
//   4. timed sequences whose wait is over resume, in the order they were started;
//   5. repeating calls that are due run, earliest first (ties: the order they were started);
//   6. late frame ticks: lateUpdate(); then live animators advance and live mini-maps read
//      their store key;
//   7. deferred destroys run;
//   8. a scene load requested during the frame happens (the last request wins);
//   9. the preference store saves if this frame changed it; Systems get endFrame(); the back
//      key state is cleared.
// Scaled time advances by frameTime * timeScale at the top of the frame, so at time scale 0
// scaled waits, repeating calls and physics hold while frames still run. Code that runs between
// frames (a button press, a scenario `call`) sees the time of the last frame.
// Callbacks, sequences and calls that join a phase while it runs wait for the next frame's pass
// of that phase, except in the start and destroy phases, which run until nothing is left.
// Repeating calls and waits are due by exact tick arithmetic: at 60 frames per second a 1 s
// period fires on the 60th, 120th, ... frame after it was started, with no drift.
#pragma once

#include "engine/core/components.hpp"
#include "engine/core/notice.hpp"
#include "engine/core/scene.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Prefs;
class DebugLog;
class Journal;
class Settings;
class Platform;

// A module that simulates or presents the scene (physics, rendering, audio, input).
class System {
public:
    virtual ~System() = default;
    // The scene became the active one: its objects exist and its visible behaviours were
    // created. componentLive(c, true, false) follows for every live component in it.
    virtual void sceneActivated(Scene&) {}
    // The active scene is about to go: componentLive(c, false, true) follows for each of its
    // components (survivors of the load are not in it any more).
    virtual void sceneUnloading(Scene&) {}
    // Fixed step of scaled time (seconds, 1/60). Deliver trigger callbacks through
    // Runtime::dispatchTriggerEnter/Leave.
    virtual void physicsStep(double /*dt*/) {}
    // A component's live state (enabled and visible) changed, or it is being destroyed
    // (live=false, destroying=true). Not sent for behaviours.
    virtual void componentLive(Component&, bool /*live*/, bool /*destroying*/) {}
    virtual void endFrame() {}
};

struct Time {
    double frameTime = 1.0 / 60; // seconds of real time per frame (fixed in the runner)
    double timeScale = 1;
    double scaledTime = 0; // seconds since the application started, scaled
    double unscaledTime = 0;
    std::int64_t frame = 0; // frames run so far
    double deltaTime() const { return frameTime * timeScale; }
};

// Input state the game reads (filled by the window layer or the scenario runner).
struct Input {
    bool backKeyDown = false; // the device back key went down in this frame
};

class Runtime {
public:
    struct Options {
        std::string assetsDir;     // folder holding project.json and scenes/
        std::string prefsFile;     // store file; "" = default XDG location
        bool scenarioMode = false; // nothing leaves the process
        // Sees every debug-log message from the start, the store's notices included (the
        // scenario runner's exact counts).
        std::function<void(const std::string&)> logListener;
    };
    explicit Runtime(Options opts);
    ~Runtime();
    static Runtime& current(); // the one live runtime (throws when none)
    static bool exists();

    // ---- services
    Time& time() { return m_time; }
    Input& input() { return m_input; }
    Prefs& prefs();
    DebugLog& log();
    Journal& journal();
    Settings& settings();
    Platform& platform();
    VehicleSettings& vehicleSettings();

    // ---- notices: what the player is told in words (the store was damaged and what was kept,
    // progress cannot be saved, another copy holds the store), each of a kind the UI shows in
    // its own style. Each is written to the debug log at once (good news as a plain line, the
    // others as warnings) and waits here until the UI shows it; without a UI the log is all.
    void notify(const std::string& text, NoticeKind kind = NoticeKind::Warning);
    // The oldest notice not yet shown, taken; text "" when none.
    Notice nextNotice();
    // Its text alone.
    std::string takeNotice() { return nextNotice().text; }
    // The settings screen, asked for by a button (the main menu's, the pause panel's): the UI
    // takes the request and shows it; without a UI nothing happens.
    void requestSettingsScreen() { m_settingsScreenAsked = true; }
    bool takeSettingsScreenRequest() { return std::exchange(m_settingsScreenAsked, false); }

    // ---- scenes
    // Build order from assets/project.json; the first is the start scene.
    const std::vector<std::string>& buildScenes() const;
    // Requests made by game code: the load happens at the end of the frame; the last wins.
    void requestLoad(const std::string& name);
    void requestLoad(int buildIndex);
    // Loads at once (boot, scenario `load`): the old scene's objects (but survivors) are
    // destroyed, the new scene is built and its visible behaviours are created. Drops a pending
    // request. Throws SceneError on a bad scene file (the old scene then stays).
    void loadNow(const std::string& name);
    // Makes a scene built in code the active one, as loadNow does with a file (tests, tools).
    void activateScene(std::unique_ptr<Scene> scene);
    Scene* activeScene() const;
    int activeBuildIndex() const;
    // The material every scene names `name` by when its file marks it shared; made on first use
    // (`created` tells) and kept until the application ends, whatever scenes come and go.
    std::shared_ptr<Material> sharedMaterial(const std::string& name, bool& created);
    // Objects that survive loads, in the order they were marked.
    const std::vector<GameObject*>& survivors() const;
    // Marks a root object (a child is made a root first) to survive loads; it moves at once
    // behind the active scene's objects.
    void markSurvivor(GameObject& obj);
    // "/A/B" in the active scene, else among the survivors; null when absent.
    GameObject* findObject(const std::string& path) const;
    // Live objects in scene order: the active scene's, then the survivors'.
    std::vector<GameObject*> sceneOrder() const;

    // ---- the view: where the camera that rendered the last frame stood (the live Camera with the
    // highest depth, the first to come on among equals, as the renderer picks it), taken at the
    // top of each frame before anything moves. `camera` is null before a scene's first frame and
    // when no camera was live; it only tells cameras apart (it may be gone since).
    struct View {
        const Camera* camera = nullptr;
        Vec3 position;
        Quat rotation;
        float fovDeg = 60;
    };
    const View& lastView() const;

    // ---- frames
    void frame();
    void addSystem(System* s);
    void removeSystem(System* s);
    const std::vector<System*>& systems() const { return m_systems; }
    // A request to end the application ("quit" in the journal).
    void requestQuit();
    bool quitRequested() const { return m_quit; }
    // Normal end: saves the store.
    void shutdown();

    // ---- destroy
    void destroy(GameObject& obj); // at the end of the frame
    void destroyImmediate(GameObject& obj);

    // ---- delivery used by physics and the scenario runner
    // `other` entered (left) `volume`: the behaviours on the volume's object get
    // triggerEnter(other), then those on the other's object get triggerEnter(volume). Nothing
    // runs unless both colliders are live (enabled, objects visible); each behaviour is
    // reached whether enabled or started or not.
    void dispatchTriggerEnter(BoxCollider& volume, BoxCollider& other);
    void dispatchTriggerLeave(BoxCollider& volume, BoxCollider& other);
    // Runs the handler `method` of b with arg (ignored by a no-argument handler) inside the
    // error boundary, whatever b's enabled flag. False when the class has no such handler.
    bool callHandler(Behaviour& b, const std::string& method, int arg = 0);

    // Runs fn inside the error boundary for `where` (object path, callback name): an exception is
    // logged as "error: PATH: CALLBACK: MESSAGE" and swallowed. Returns false if it threw.
    bool guarded(const GameObject* where, const char* callback, const std::function<void()>& fn);

    // ---- internal hooks used by GameObject/Behaviour/Component
    void notifyLive(Component& c, bool live, bool destroying);

    // The runtime's own bookkeeping (engine/core/runtime_internal.hpp); not for game code.
    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
    Time m_time;
    Input m_input;
    std::vector<System*> m_systems;
    bool m_quit = false;
    bool m_settingsScreenAsked = false;
    friend class Behaviour;
    friend class GameObject;
};

// Convenience for game code.
inline Runtime& rt() {
    return Runtime::current();
}

} // namespace engine
