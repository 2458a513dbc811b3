// Object and behaviour lifecycle: the frame order, creation and start, switching on and off,
// trigger delivery.
#include "engine/core/components.hpp"

#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

using namespace engine;
using coretest::CoreTest;
using coretest::events;
using coretest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests build a scene in code, attach recorders that append "id:event" lines to one shared list,
// activate the scene, run frames and compare the list in order. Activation creates and switches on
// behaviours whose objects are active; their start waits for the start phase of a frame, which
// comes after physics and before the updates. Because the list is shared, tests clear it before
// the step they want to look at. Trigger tests call the dispatch functions directly, so they need
// no real overlap between colliders.
TEST_F(CoreTest, OneFrameRunsItsPhasesInOrder) {
    writeScene("Other", R"({"version": 1, "objects": []})");
    coretest::RecordingSystem sys;
    // The runtime is handed the address of a local, so the system has to be removed before this
    // test returns.
    rt->addSystem(&sys);
    auto s = newScene("Test");
    GameObject& a = s->createObject("A");
    GameObject& b = s->createObject("B");
    GameObject& c = s->createObject("C");
    GameObject& d = s->createObject("D");
    b.setActive(false);
    auto& volume = a.add<BoxCollider>();
    auto& body = d.add<BoxCollider>();
    Recorder& ra = addRecorder(a, "a");
    addRecorder(b, "b");
    addRecorder(c, "c");
    // Runs in frame 1, so by frame 2 both the sequence and the repeating call are under way and
    // show their turn between update and late update.
    ra.onStart = [](Recorder& r) {
        r.startSequence("Every", r.Every(0, 100));
        r.invokeRepeating("Tick", 0, 1.0 / 60);
    };
    // Frame 2: a trigger in the physics step, a behaviour switched on in frame 1 starts, a
    // deferred destroy, and a scene load.
    ra.onUpdate = [&](Recorder&) {
        // Switched on in the updates of frame 1, after that frame's start phase, so b starts in
        // frame 2.
        if (rt->time().frame == 1) b.setActive(true);
        if (rt->time().frame == 2) {
            // Deferred: c still gets its update and late update in this frame, and goes off only
            // after them.
            rt->destroy(c);
            rt->requestLoad("Other");
        }
    };
    // Physics comes first, so "a:enter D" is expected ahead of b's start. D has no recorder, so
    // nothing is heard from its side.
    sys.duringPhysics = [&] {
        if (rt->time().frame == 2) rt->dispatchTriggerEnter(volume, body);
    };
    activate(std::move(s));
    rt->frame();
    events().clear();
    rt->frame();
    // b updates after c although its object was made earlier, because it started a frame later.
    // The scene change comes after the deferred destroy.
    EXPECT_THAT(events(), ElementsAre("sys:physics", "a:enter D", "b:start", "a:update", "c:update",
                                      "b:update", "a:seq 1", "a:Tick@2", "a:late", "c:late", "b:late",
                                      "c:off", "sys:unloading Test", "sys:activated Other", "sys:end"));
    EXPECT_EQ(rt->activeScene()->name(), "Other");
    rt->removeSystem(&sys);
}

TEST_F(CoreTest, BehavioursAreCreatedAtActivationAndStartInTheFirstFrame) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& off = s->createObject("Off");
    off.setActive(false);
    // The last argument adds the behaviour disabled: it is still created at activation but gets no
    // "on".
    Recorder& disabled = addRecorder(a, "disabled", false);
    addRecorder(a, "plain");
    addRecorder(off, "hidden");
    activate(std::move(s));
    // Created with their object, the disabled one too; nothing started yet; the hidden one waits.
    EXPECT_THAT(events(), ElementsAre("disabled:create", "plain:create", "plain:on"));
    events().clear();
    rt->frame();
    EXPECT_THAT(events(), ElementsAre("plain:start", "plain:update", "plain:late"));
    events().clear();
    frames(3);
    EXPECT_THAT(coretest::eventsWith("disabled:"), IsEmpty());
    // Enabled later: switched on at once, started in the next start phase, exactly once.
    disabled.setEnabled(true);
    EXPECT_THAT(coretest::eventsWith("disabled:"), ElementsAre("disabled:on"));
    // The first of these frames starts it and updates it, the second only updates it: one start,
    // two updates.
    frames(2);
    EXPECT_EQ(coretest::countOf("disabled:start"), 1);
    EXPECT_EQ(coretest::countOf("disabled:update"), 2);
    // Its object was never switched on, so frames alone do not create it.
    EXPECT_FALSE(off.get<Recorder>()->created());
}

TEST_F(CoreTest, ObjectSwitchedOnDuringAFrameIsCreatedAtOnceAndStartsNextFrame) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& parent = s->createObject("Parent");
    GameObject& child = s->createObject("Child", &parent);
    // Only the parent is off; the child's own switch stays on, so switching on the parent is
    // enough to wake it.
    parent.setActive(false);
    addRecorder(child, "child");
    Recorder& ra = addRecorder(a, "a");
    std::vector<std::string> seenAfterSetActive;
    ra.onUpdate = [&](Recorder&) {
        if (rt->time().frame != 2) return;
        parent.setActive(true);
        // Copied inside the callback, right after setActive, to prove that create and on ran
        // within that call and not later in the frame.
        seenAfterSetActive = coretest::eventsWith("child:");
    };
    activate(std::move(s));
    rt->frame();
    rt->frame();
    EXPECT_THAT(seenAfterSetActive, ElementsAre("child:create", "child:on"));
    // No frame tick in the frame it was switched on (it has not started).
    EXPECT_THAT(coretest::eventsWith("child:"), ElementsAre("child:create", "child:on"));
    rt->frame();
    EXPECT_THAT(coretest::eventsWith("child:"),
                ElementsAre("child:create", "child:on", "child:start", "child:update", "child:late"));
}

TEST_F(CoreTest, ChildOfASwitchedOffParentWaitsForTheParent) {
    auto s = newScene();
    GameObject& parent = s->createObject("Parent");
    GameObject& child = s->createObject("Child", &parent);
    parent.setActive(false);
    child.setActive(false);
    addRecorder(child, "child");
    activate(std::move(s));
    // Sets only the child's own switch. It stays inactive in the hierarchy until the parent is on,
    // so not even create may run.
    child.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_THAT(events(), IsEmpty());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_THAT(events(), ElementsAre("child:create", "child:on"));
    // Off and on again: creation is once only; on/off each time.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_THAT(events(), ElementsAre("child:create", "child:on", "child:off", "child:on"));
}

TEST_F(CoreTest, StartPhaseTakesBehavioursMadeReadyDuringPhysicsAndByOtherStarts) {
    coretest::RecordingSystem sys;
    rt->addSystem(&sys);
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& byPhysics = s->createObject("ByPhysics");
    GameObject& byStart = s->createObject("ByStart");
    byPhysics.setActive(false);
    byStart.setActive(false);
    addRecorder(byPhysics, "phys");
    addRecorder(byStart, "chained");
    addRecorder(a, "a");
    // Runs inside the start phase and makes another behaviour ready there, which the same phase
    // must still pick up.
    byPhysics.get<Recorder>()->onStart = [&](Recorder&) { byStart.setActive(true); };
    activate(std::move(s));
    rt->frame();
    // Set after the first frame, so that "a" has already started and the second frame shows only
    // the two new starts.
    sys.duringPhysics = [&] { byPhysics.setActive(true); };
    events().clear();
    rt->frame();
    rt->removeSystem(&sys);
    // Both newcomers go from create to start before the first update, and then update in the order
    // they started.
    EXPECT_THAT(events(), ElementsAre("sys:physics", "phys:create", "phys:on", "phys:start", "chained:create",
                                      "chained:on", "chained:start", "a:update", "phys:update",
                                      "chained:update", "a:late", "phys:late", "chained:late", "sys:end"));
}

TEST_F(CoreTest, SwitchedOffBeforeItsStartDoesNotStartUntilOnAgain) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    addRecorder(a, "a");
    activate(std::move(s));
    // Off after activation but before a frame has run: created and switched on, yet not started.
    // The pending start must not fire in the two frames that follow.
    a.setActive(false);
    frames(2);
    EXPECT_THAT(events(), ElementsAre("a:create", "a:on", "a:off"));
    a.setActive(true);
    rt->frame();
    // Create is not repeated; the start that was held back now runs, ahead of the update in the
    // same frame.
    EXPECT_THAT(events(), ElementsAre("a:create", "a:on", "a:off", "a:on", "a:start", "a:update", "a:late"));
}

TEST_F(CoreTest, DisablingABehaviourStopsOnlyItsTicks) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    Recorder& r = addRecorder(a, "a");
    activate(std::move(s));
    rt->frame();
    r.setEnabled(false);
    // Drops what was recorded so far, including the first start, so a second "a:start" would show
    // in the last check.
    events().clear();
    frames(2);
    EXPECT_THAT(coretest::eventsWith("a:update"), IsEmpty());
    EXPECT_THAT(coretest::eventsWith("a:late"), IsEmpty());
    // Enabling again does not start it twice.
    r.setEnabled(true);
    rt->frame();
    EXPECT_THAT(events(), ElementsAre("a:on", "a:update", "a:late"));
}

TEST_F(CoreTest, CreateThatSwitchesItsOwnObjectOffLeavesItOff) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& b = s->createObject("B");
    Recorder& ra = addRecorder(a, "a");
    addRecorder(b, "b");
    // Runs while the scene is being activated, before "a" is switched on and before b is created.
    // So "a" gets neither on nor off, and b records nothing at all.
    ra.onCreate = [&](Recorder& self) {
        self.owner().setActive(false);
        b.setActive(false);
    };
    activate(std::move(s));
    rt->frame();
    EXPECT_FALSE(a.activeInHierarchy());
    EXPECT_THAT(events(), ElementsAre("a:create"));
}

// ---- triggers ---------------------------------------------------------------------------------

struct TriggerCase {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores,
    // and must be unique.
    const char* name;
    // Puts the scene into the state under test, after activation and just before the dispatch; rv
    // is the recorder on the volume.
    std::function<void(GameObject& volume, GameObject& body, Recorder& rv)> arrange;
    // True skips the frame, leaving behaviours created but not started; they are expected to hear
    // triggers all the same.
    bool beforeFirstFrame;
    // Enter and leave, with the volume's side heard first each time; empty means neither side
    // hears anything.
    std::vector<std::string> expected;
};

class TriggerDelivery : public CoreTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerDelivery, ReachesCreatedBehavioursOfLiveCollidersOnly) {
    const TriggerCase& tc = GetParam();
    auto s = newScene();
    // Gives the volume a parent, which the VolumeParentOff case switches off.
    GameObject& holder = s->createObject("Holder");
    GameObject& volume = s->createObject("Volume", &holder);
    GameObject& body = s->createObject("Body");
    auto& vc = volume.add<BoxCollider>();
    vc.trigger = true;
    auto& bc = body.add<BoxCollider>();
    Recorder& rv = addRecorder(volume, "v");
    addRecorder(body, "b");
    activate(std::move(s));
    if (!tc.beforeFirstFrame) rt->frame();
    tc.arrange(volume, body, rv);
    // Arranging may itself record events, such as an off, which are not part of the delivery.
    events().clear();
    rt->dispatchTriggerEnter(vc, bc);
    rt->dispatchTriggerLeave(vc, bc);
    EXPECT_EQ(events(), tc.expected);
}

// Disabling a behaviour does not stop its triggers, whereas switching off either object, the
// volume's parent or the volume's collider silences both sides, including the one that is still
// on.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerDelivery,
    ::testing::Values(
        TriggerCase{"Started",
                    [](GameObject&, GameObject&, Recorder&) {},
                    false,
                    {"v:enter Body", "b:enter Volume", "v:leave Body", "b:leave Volume"}},
        TriggerCase{"NotStartedYet",
                    [](GameObject&, GameObject&, Recorder&) {},
                    true,
                    {"v:enter Body", "b:enter Volume", "v:leave Body", "b:leave Volume"}},
        TriggerCase{"BehaviourDisabled",
                    [](GameObject&, GameObject&, Recorder& rv) { rv.setEnabled(false); },
                    false,
                    {"v:enter Body", "b:enter Volume", "v:leave Body", "b:leave Volume"}},
        TriggerCase{
            "VolumeObjectOff", [](GameObject& v, GameObject&, Recorder&) { v.setActive(false); }, false, {}},
        TriggerCase{"VolumeParentOff",
                    [](GameObject& v, GameObject&, Recorder&) { v.parent()->setActive(false); },
                    false,
                    {}},
        TriggerCase{"BodyOff", [](GameObject&, GameObject& b, Recorder&) { b.setActive(false); }, false, {}},
        TriggerCase{"VolumeColliderDisabled",
                    [](GameObject& v, GameObject&, Recorder&) { v.get<BoxCollider>()->setEnabled(false); },
                    false,
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, TriggerCallbackThatSwitchesItsObjectOffStopsDeliveryToIt) {
    auto s = newScene();
    GameObject& volume = s->createObject("Volume");
    GameObject& body = s->createObject("Body");
    auto& vc = volume.add<BoxCollider>();
    auto& bc = body.add<BoxCollider>();
    Recorder& first = addRecorder(volume, "first");
    addRecorder(volume, "second");
    // Switches the object off in the middle of delivery, while "second" on the same object is
    // still waiting for its turn.
    first.onEnter = [](Recorder& self) { self.owner().setActive(false); };
    activate(std::move(s));
    events().clear();
    rt->dispatchTriggerEnter(vc, bc);
    // "second" gets its off but no enter, so the state of the object has to be looked at again
    // before each call and not just once per dispatch.
    EXPECT_THAT(events(), ElementsAre("first:enter Body", "first:off", "second:off"));
}
