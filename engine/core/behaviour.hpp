// Behaviours: game code attached to scene objects.
//
// Lifecycle of one behaviour (the full frame order is in runtime.hpp):
//   create()       once, when its object is created visible, else when it first becomes visible.
//                  Runs even for a behaviour that is disabled in the scene.
//   switchedOn()   each time it becomes enabled-and-visible (right after create() the first time).
//   start()        once, before its first frame tick, in the start phase of the frame; a behaviour
//                  that becomes enabled-and-visible during a frame starts no later than the next
//                  frame's start phase. A disabled behaviour does not start until enabled.
//   update()       frame tick, while enabled and visible and started.
//   lateUpdate()   late frame tick, same condition.
//   triggerEnter() / triggerLeave(other)
//                  reach every created behaviour of a visible object, enabled or not, started
//                  or not.
//   switchedOff()  each time it stops being enabled-and-visible, also when its object is
//                  destroyed; not when its whole scene is unloaded (a load tears down silently).
//
// Disabling a behaviour (setEnabled(false)) stops only update() and lateUpdate(): trigger
// callbacks, timed sequences and repeating calls go on, and it may start new ones.
// Switching its object off stops frame ticks and trigger callbacks and ends its timed sequences
// (before switchedOff() runs); a sequence cannot be started while the object is off (logged).
// Repeating calls survive the object being switched off (they run as usual); they end when the
// behaviour is destroyed, with its object or its scene.
//
// Errors: any exception escaping a callback, handler, sequence step or repeating call is caught
// at that boundary by the runtime, logged with the object's path, and ends only that callback.
#pragma once

#include "engine/core/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"

#include <string>

namespace engine {

class BoxCollider;

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    // Class metadata: fields and handlers (see fields.hpp, VEL_BEHAVIOUR).
    virtual const ClassInfo& classInfo() const = 0;
    const char* kindName() const override;

    virtual void create() {}
    virtual void switchedOn() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void switchedOff() {}
    virtual void triggerEnter(BoxCollider& /*other*/) {}
    virtual void triggerLeave(BoxCollider& /*other*/) {}

    bool created() const { return m_created; }
    bool started() const { return m_started; }

    // Timed sequences. The coroutine runs at once up to its first wait; `name` is its method's
    // name (used in logs and by stopSequence).
    void startSequence(const char* name, Sequence seq);
    void stopSequence(const char* name);
    void stopAllSequences();
    int runningSequences() const;

    // Repeating calls by handler name (a no-argument handler of this class). The first call comes
    // `delay` scaled seconds from now, then every `period` seconds; period <= 0 calls once.
    // Starting the same name again adds another schedule, as the common runtimes do. A schedule
    // calls at most once per frame; an unknown name is logged and schedules nothing.
    void invokeRepeating(const std::string& method, double delay, double period);
    void invoke(const std::string& method, double delay) { invokeRepeating(method, delay, 0); }
    void cancelInvoke(const std::string& method);
    void cancelAllInvokes();
    bool isInvoking(const std::string& method) const;

    // Throws GameError naming this class and the field.
    [[noreturn]] void missing(const char* field) const;

private:
    friend class Runtime;
    friend class Scene;
    bool m_created = false;
    bool m_started = false;
    bool m_wasLive = false;
    int m_tickSlot = -1;  // index into the runtime's tick list, -1 when not ticking
    int m_startSlot = -1; // pending start
};

// The first behaviour of class `cls` on obj, or null.
Behaviour* findBehaviour(const GameObject& obj, const std::string& cls);

} // namespace engine
