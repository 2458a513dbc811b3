// Inside the runtime: the bookkeeping behind Runtime, shared by the core's own .cpp files.
// Game code and other modules use runtime.hpp only.
#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"

#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Runtime::Impl {
    explicit Impl(Runtime& r, Options o);

    Runtime& rt;
    Options opts;
    DebugLog log;
    Journal journal;
    Settings settings;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Platform> platform;
    std::vector<std::string> buildScenes;
    std::deque<Notice> notices; // not yet shown, oldest first (a few at most)
    std::map<std::string, std::shared_ptr<Material>> sharedMaterials;

    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> keep; // survivors of scene loads
    std::vector<GameObject*> survivors;
    std::optional<std::string> pendingLoad;
    std::vector<GameObject*> pendingDestroy;

    // Behaviours that are started, enabled and visible; removed entries are nulled and
    // compacted at the top of the next frame so that order stays stable.
    std::vector<Behaviour*> ticks;
    size_t tickHoles = 0;
    // Enabled-and-visible behaviours waiting for their start().
    std::vector<Behaviour*> starts;

    struct SeqEntry {
        Behaviour* owner;
        std::string name;
        Sequence::Handle h;
        uint64_t id;
        bool dead = false;
        bool executing = false;
    };
    std::vector<SeqEntry> seqs;
    int seqDepth = 0; // > 0 while any sequence is executing
    uint64_t nextSeqId = 1;

    struct InvokeEntry {
        Behaviour* owner;
        std::string method;
        const HandlerInfo* handler;
        double origin, delay, period;
        long count = 0; // calls made so far
        uint64_t order;
        bool dead = false;
        double due() const { return origin + delay + (period > 0 ? count * period : 0.0); }
    };
    std::vector<InvokeEntry> invokes;
    uint64_t nextInvokeOrder = 1;
    bool invokesDirty = false;

    std::vector<Animator*> animators;
    std::vector<MiniMap*> minimaps;
    std::vector<VehicleCamera*> chaseCameras; // live ones, for maps that follow the chased vehicle
    std::vector<Camera*> cameras;             // live ones, in the order they came on
    Runtime::View lastView;
    void takeView(); // lastView from the cameras, at the top of a frame

    // Scaled and unscaled clocks: piecewise linear in the frame count, so a run of equal frames
    // never accumulates rounding (time = base + frames * step).
    double scaledBase = 0, unscaledBase = 0;
    double scaledStep = -1, unscaledStep = -1;
    std::int64_t segFrames = 0;
    double physicsAccum = 0;

    void notify(const std::string& text, NoticeKind kind);
    void takePrefsNotices();

    // ---- lifecycle
    void sync(Component& c);
    void behaviourLive(Behaviour& b);
    void behaviourDead(Behaviour& b);
    void removeTick(Behaviour& b);
    void removeStart(Behaviour& b);
    void forget(Behaviour& b); // ticks, starts, sequences, repeating calls
    void teardownObject(GameObject& o, bool notifySystems);
    void activate(std::unique_ptr<Scene> scene);
    void refreshOrder(); // GameObject::order() over the active scene and the survivors
    void unloadActive();

    // ---- frame phases
    void advanceTime();
    void runStarts();
    void runTicks(bool late);
    void runSequences();
    void runInvokes();
    void runAnimatorsAndMaps();
    GameObject* chasedVehicle() const;
    void runDestroys();

    // ---- sequences and repeating calls
    void startSequence(Behaviour& b, const char* name, Sequence seq);
    void resume(size_t index);
    void killSequence(SeqEntry& e);
    void stopSequences(Behaviour& b, const char* name); // name null: all
    void compactSequences();

    void deliverTrigger(GameObject& obj, BoxCollider& other, bool enter);

    // Error boundary without the cost of a std::function on the hot path.
    template <class F> bool guard(const GameObject* where, const char* callback, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            reportError(where, callback, e.what());
        } catch (...) {
            reportError(where, callback, "unknown error");
        }
        return false;
    }
    void reportError(const GameObject* where, const std::string& callback, const std::string& what);
};

// Due-time comparison that forgives the last bits of rounding (never a whole frame).
inline bool reached(double now, double due) {
    double tol = 1e-9 * (due < 0 ? (-due > 1 ? -due : 1) : (due > 1 ? due : 1));
    return now >= due - tol;
}

// The live runtime's bookkeeping when the object's scene is live, else null.
Runtime::Impl* liveImpl(const GameObject& obj);

} // namespace engine
