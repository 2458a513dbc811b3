// Component models: live-state notices, sliders, animators, the mini-map, process-wide state.
#include "engine/core/components.hpp"
#include "engine/core/prefs.hpp"

#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the notices a system gets for engine components. The RigidBody is missing from the first
// list because its object was switched off before activation, and the recorder on A appears in no
// list. ElementsAre compares whole lists in order, so an extra, missing or swapped notice fails
// the test.
TEST_F(CoreTest, SystemsHearEveryLiveChangeOfComponentsButNotBehaviours) {
    coretest::RecordingSystem sys;
    rt->addSystem(&sys);
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& hidden = s->createObject("Hidden");
    hidden.setActive(false);
    auto& mesh = a.add<MeshRenderer>();
    a.add<BoxCollider>();
    hidden.add<RigidBody>();
    addRecorder(a, "a");
    activate(std::move(s));
    EXPECT_THAT(sys.live, ElementsAre("MeshRenderer on", "BoxCollider on"));
    // Cleared between phases so that each expectation covers just the changes made since the last
    // one.
    sys.live.clear();
    mesh.setEnabled(false);
    mesh.setEnabled(false); // no change, no notice
    a.setActive(false);     // the renderer is already off: only the collider
    mesh.setEnabled(true);  // enabled but its object is off: not live
    hidden.setActive(true);
    EXPECT_THAT(sys.live, ElementsAre("MeshRenderer off", "BoxCollider off", "RigidBody on"));
    sys.live.clear();
    a.setActive(true);
    // Destroying a live object gives its notices in two rounds: both components go off first, and
    // only then are both reported destroyed. A system may therefore still expect the sibling
    // component to exist while it handles an off.
    rt->destroyImmediate(a);
    EXPECT_THAT(sys.live, ElementsAre("MeshRenderer on", "BoxCollider on", "MeshRenderer off",
                                      "BoxCollider off", "MeshRenderer destroyed", "BoxCollider destroyed"));
    // The system is a local while the runtime lives on until TearDown, so it has to be taken out
    // before it goes out of scope, or the runtime would keep a dangling pointer.
    rt->removeSystem(&sys);
}

// Here the scene is already active when the object is made, so adding a component is enough to
// announce it. No frame runs, which is why the recorder shows create and on but no start.
TEST_F(CoreTest, ComponentAddedAtRunTimeIsAnnouncedAndCreated) {
    coretest::RecordingSystem sys;
    rt->addSystem(&sys);
    activate(newScene());
    GameObject& probe = rt->activeScene()->createObject("Probe");
    probe.add<BoxCollider>();
    addRecorder(probe, "p");
    EXPECT_THAT(sys.live, ElementsAre("BoxCollider on"));
    EXPECT_THAT(coretest::eventsWith("p:"), ElementsAre("p:create", "p:on"));
    rt->removeSystem(&sys);
}

// One clamp case: the slider's limits, the value handed to setValue and the value read back.
struct SliderCase {
    float min, max, set, expected;
};
class SliderClamp : public ::testing::TestWithParam<SliderCase> {};
// The limits are in place before setValue is called. With limits 0 to 15.36, setting 15.38 reads
// back 15.36 and setting 5.36 is kept. Exact comparison works because a clamped value is the limit
// itself.
TEST_P(SliderClamp, KeepsTheValueInItsRange) {
    Slider s;
    s.min = GetParam().min;
    s.max = GetParam().max;
    s.setValue(GetParam().set);
    EXPECT_EQ(s.value(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp,
                         ::testing::Values(SliderCase{0, 1, 0.5f, 0.5f}, SliderCase{0, 1, -3, 0},
                                           SliderCase{0, 1, 7, 1}, SliderCase{0, 15.36f, 15.38f, 15.36f},
                                           SliderCase{0, 15.36f, 5.36f, 5.36f}, SliderCase{-1, 1, -1, -1}));

// How much of the bar is filled: against `full` where it is set above min (the harvest measure
// runs on past the value that completes), else against max; never past the end of the bar.
TEST(SliderFill, ReadsFullAtItsFullValueAndNeverOverflows) {
    // The field filled is the expected share of the bar from 0 to 1, and what is printed when the
    // case fails.
    struct Case {
        float min, max, full, value, filled;
        const char* what;
    };
    // Worked numbers: 7.68 against a full of 15.36 gives 0.5. With limits 10 to 20 and a full of
    // 5, the full value is ignored and (15 - 10) / (20 - 10) gives 0.5. The value 15.5401659 lies
    // under the max of 15.6, so setValue keeps it and the cap at 1 has to come from filled().
    const Case cases[] = {
        {0, 15.6f, 15.36f, 15.36f, 1, "the completion value fills the bar"},
        {0, 15.6f, 15.36f, 15.5401659f, 1, "past it the bar stays full"},
        {0, 15.6f, 15.36f, 7.68f, 0.5f, "half the work, half the bar"},
        {0, 15.6f, 15.36f, 15.34f, 15.34f / 15.36f, "the cut before the last one is short of full"},
        {0, 48, 0, 24, 0.5f, "no full value: against max"},
        {10, 20, 5, 15, 0.5f, "a full value below min is not taken"},
        {0, 0, 0, 0, 0, "an empty range fills nothing"},
    };
    for (const Case& c : cases) {
        Slider s;
        s.min = c.min;
        s.max = c.max;
        s.full = c.full;
        s.setValue(c.value);
        EXPECT_FLOAT_EQ(s.filled(), c.filled) << c.what;
    }
}

// When store is false the Truck key is not written at all and value is unused, which sets a
// missing key apart from a stored 0.
struct MapCase {
    bool store;
    int value;
    const char* expected;
};
// CoreTest is already a gtest fixture, so just the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class MiniMapKey : public CoreTest, public ::testing::WithParamInterface<MapCase> {};
TEST_P(MiniMapKey, FollowsTheTruckTheStoreNames) {
    auto s = newScene();
    GameObject& t1 = s->createObject("Truck1");
    GameObject& t2 = s->createObject("Truck2");
    GameObject& start = s->createObject("Start");
    auto& map = s->createObject("Map").add<MiniMap>();
    map.truck1 = &t1;
    map.truck2 = &t2;
    map.target = &start;
    activate(std::move(s));
    // The key is written after activation, so the map has to notice it while the frame runs and
    // not just when the scene comes on.
    if (GetParam().store) rt->prefs().setInt("Truck", GetParam().value);
    rt->frame();
    ASSERT_NE(map.target, nullptr);
    EXPECT_EQ(map.target->name(), GetParam().expected);
}
// Just 1 and 2 pick a truck. A missing key and the values 3, 0 and -1 leave the target the scene
// gave, Start.
INSTANTIATE_TEST_SUITE_P(Cases, MiniMapKey,
                         ::testing::Values(MapCase{false, 0, "Start"}, MapCase{true, 1, "Truck1"},
                                           MapCase{true, 2, "Truck2"}, MapCase{true, 3, "Start"},
                                           MapCase{true, 0, "Start"}, MapCase{true, -1, "Start"}));

// Follows one trigger through an animator that is off, on, paused by the time scale and finished.
// The expected heights rest on 60 frames to a second of game time.
TEST_F(CoreTest, AnimatorCountsTriggersWhenOffAndPlaysClipsInScaledTime) {
    auto s = newScene();
    GameObject& rig = s->createObject("Rig");
    GameObject& arm = s->createObject("Arm", &rig);
    auto& anim = rig.add<Animator>();
    AnimClip clip{"Lift", 1.0f, false, {}};
    // The track finds its object by name: Arm is a child of Rig, which carries the animator.
    AnimTrack track{"Arm", {}};
    AnimKey k0, k1;
    // The first key keeps its default position, so the arm rises from y 0 to y 2 over one second.
    k0.t = 0;
    k0.hasPosition = true;
    k1.t = 1;
    k1.hasPosition = true;
    k1.position = {0, 2, 0};
    track.keys = {k0, k1};
    clip.tracks = {track};
    anim.clips["Lift"] = clip;
    activate(std::move(s));
    rig.setActive(false);
    anim.fire("Lift");
    // No clip is called Other, yet the trigger is still counted.
    anim.fire("Other");
    EXPECT_EQ(anim.firedCount("Lift"), 1);
    EXPECT_EQ(anim.firedCount("Other"), 1);
    frames(30);
    EXPECT_EQ(arm.local().position.y, 0); // an animator that is off does not move anything
    // The trigger fired while off was kept, and its clip starts from the beginning now: 30 frames
    // are 0.5 s, half of the way to y 2, so y is 1.
    rig.setActive(true);
    frames(30);
    EXPECT_NEAR(arm.local().position.y, 1.0, 1e-4);
    rt->time().timeScale = 0;
    frames(30);
    EXPECT_NEAR(arm.local().position.y, 1.0, 1e-4);
    rt->time().timeScale = 1;
    // Another 60 frames bring the clip to 1.5 s, past its last key at 1 s. The arm stays at 2,
    // while the finished clip leaves the playing list.
    frames(60);
    EXPECT_NEAR(arm.local().position.y, 2.0, 1e-6); // holds its last pose
    EXPECT_TRUE(anim.playing.empty());
}

TEST_F(CoreTest, AnimatorFireHookSeesEveryFire) {
    std::vector<std::string> seen;
    // The hook is static and so shared by all animators in the process.
    Animator::onFire = [&](Animator&, const std::string& t) { seen.push_back(t); };
    // This animator has no object and no scene; firing, counting and the hook work without them.
    Animator a;
    a.fire("WheatUp");
    a.fire("WheatUp");
    // The lambda refers to the local vector, so the hook must be cleared before the test returns,
    // or a later fire would write to a dead object.
    Animator::onFire = nullptr;
    EXPECT_THAT(seen, ElementsAre("WheatUp", "WheatUp"));
    EXPECT_EQ(a.firedCount("WheatUp"), 2);
    EXPECT_EQ(a.firedCount("never"), 0);
}

namespace {
int g_classWide = 0;
// The constructor runs during static initialisation, so the reset is registered once, before any
// test body starts.
struct ClassWideReset {
    ClassWideReset() {
        ClassRegistry::instance().addStaticReset([] { g_classWide = 0; });
    }
} g_registerReset;
} // namespace

TEST_F(CoreTest, ANewRuntimeStartsAsANewProcess) {
    g_classWide = 48;
    VehicleSettings::global().tilt = true;
    Audio::setVolume(0);
    rt->time().timeScale = 0;
    rt->prefs().setInt("LevelUnlocked", 3);
    rt->frame(); // the store saves at the end of the frame
    // boot() drops the old runtime and builds another over the same folder. The process itself
    // goes on, so the global 48, the tilt flag and the volume 0 would survive unless the new start
    // resets them, while prefs.json is read back.
    boot();
    EXPECT_EQ(g_classWide, 0);
    EXPECT_EQ(VehicleSettings::global().scheme(), VehicleSettings::Scheme::Buttons);
    EXPECT_EQ(Audio::volume(), 1);
    EXPECT_EQ(rt->time().timeScale, 1);
    EXPECT_EQ(rt->time().frame, 0);
    EXPECT_EQ(rt->prefs().getInt("LevelUnlocked"), 3); // only the store carries over
}

TEST_F(CoreTest, StoreChangedBetweenFramesIsSavedAtTheEndOfTheNextFrame) {
    activate(newScene());
    rt->prefs().setInt("Simul", 1);
    EXPECT_TRUE(rt->prefs().dirty());
    rt->frame();
    EXPECT_FALSE(rt->prefs().dirty());
    // A second Prefs opened on the same file shows that the value reached the disk, not merely
    // that the dirty flag was cleared.
    Prefs reread(rt->prefs().file());
    EXPECT_EQ(reread.getInt("Simul"), 1);
}

TEST_F(CoreTest, QuitRequestIsJournaledOnce) {
    // The second request changes nothing: the flag stays set and the journal still holds a single
    // line.
    rt->requestQuit();
    rt->requestQuit();
    EXPECT_TRUE(rt->quitRequested());
    EXPECT_THAT(rt->journal().lines(), ElementsAre("quit"));
}

// The view of the last frame: where the live camera of the highest depth stood at the top of the
// frame (the first to come on among equals), null where none was live or the scene is new.
TEST_F(CoreTest, TheLastViewIsTheTopCameraAsTheFrameBegan) {
    // High and Tie share depth 2 and High is created first, so it wins the tie; Low has depth 1
    // and can be the view only once the other two are off.
    auto s = newScene();
    GameObject& low = s->createObject("Low");
    low.add<Camera>().depth = 1;
    low.setPosition({1, 0, 0});
    GameObject& high = s->createObject("High");
    auto& highCam = high.add<Camera>();
    highCam.depth = 2;
    highCam.fovDeg = 40;
    high.setPosition({2, 0, 0});
    high.setRotation(Quat::euler(0, 90, 0));
    GameObject& tie = s->createObject("Tie");
    tie.add<Camera>().depth = 2;
    activate(std::move(s));
    EXPECT_EQ(rt->lastView().camera, nullptr) << "no frame yet";

    rt->frame();
    ASSERT_EQ(rt->lastView().camera, &highCam) << "the highest depth, the first among equals";
    EXPECT_EQ(rt->lastView().position, Vec3(2, 0, 0));
    EXPECT_LT(angleBetween(rt->lastView().rotation, Quat::euler(0, 90, 0)), 1e-4f);
    EXPECT_EQ(rt->lastView().fovDeg, 40);

    // Moved and switched off after the frame began: the view stays as it was until the next one.
    high.setPosition({5, 0, 0});
    high.setActive(false);
    EXPECT_EQ(rt->lastView().position, Vec3(2, 0, 0));
    rt->frame();
    EXPECT_EQ(rt->lastView().camera, tie.get<Camera>());

    tie.setActive(false);
    low.setActive(false);
    rt->frame();
    EXPECT_EQ(rt->lastView().camera, nullptr) << "no camera live";

    low.setActive(true);
    rt->frame();
    EXPECT_EQ(rt->lastView().camera, low.get<Camera>());
    // No frame runs between the destruction and the check: the view has to let go of the camera at
    // once, or it would point to freed memory.
    rt->destroyImmediate(low);
    EXPECT_EQ(rt->lastView().camera, nullptr) << "a destroyed camera is no view";
    activate(newScene());
    EXPECT_EQ(rt->lastView().camera, nullptr);
}
