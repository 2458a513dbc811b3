// Destroying objects, loading scenes and the objects that survive loads.
#include "engine/core/components.hpp"
#include "engine/core/scene_loader.hpp"

#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

using namespace engine;
using coretest::CoreTest;
using coretest::events;
using coretest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// Keeps the order of the list, which the scene order checks depend on. Each pointer is followed,
// so the list must not hold null entries.
std::vector<std::string> names(const std::vector<GameObject*>& objs) {
    std::vector<std::string> out;
    for (auto* o : objs)
        out.push_back(o->name());
    return out;
}

// Not quite empty: its one object, Ground, is what the tests look for to see that this scene has
// been loaded.
constexpr const char* kEmptyScene = R"({"version": 1, "objects": [{"name": "Ground"}]})";
} // namespace

TEST_F(CoreTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    GameObject& victim = s->createObject("Victim");
    s->createObject("Child", &victim);
    GameObject& late = s->createObject("Late");
    Recorder& ra = addRecorder(a, "a");
    addRecorder(victim, "victim");
    Recorder& rl = addRecorder(late, "late");
    rl.Target.set(&victim);
    bool seenAliveLater = false;
    ra.onUpdate = [&](Recorder&) {
        // Frames count from 1, so this runs in the second and last of the frames below. A updates
        // before Victim, so the request is made before Victim's own update in that frame.
        if (rt->time().frame == 2) rt->destroy(victim);
    };
    // Late updates come after the updates of the same frame, so this looks at Victim after the
    // request but before the frame ends.
    rl.onLate = [&](Recorder& self) {
        if (rt->time().frame == 2) seenAliveLater = !self.Target->destroyed();
    };
    // Ownership of the scene passes to the runtime, but the objects stay where they are, so the
    // references taken above remain usable.
    activate(std::move(s));
    frames(2);
    EXPECT_TRUE(seenAliveLater);
    // A destroyed object can still be asked whether it is destroyed, although lookups by path no
    // longer find it or its child.
    EXPECT_TRUE(victim.destroyed());
    EXPECT_EQ(rt->findObject("/Victim"), nullptr);
    EXPECT_EQ(rt->findObject("/Victim/Child"), nullptr);
    EXPECT_THAT(names(rt->sceneOrder()), ElementsAre("A", "Late"));
    // Two updates for two frames: the request made earlier in frame 2 did not stop Victim's update
    // in that frame.
    EXPECT_EQ(coretest::countOf("victim:update"), 2);
    EXPECT_EQ(coretest::countOf("victim:off"), 1);
    // A reference to it now throws, naming the field.
    rl.onUpdate = [](Recorder& self) { self.Target->name(); };
    rt->frame();
    // The runtime catches the exception and logs it with the object, the phase and the field, so
    // frame() returns normally.
    EXPECT_THAT(errors(), ElementsAre("error: /Late: update: Recorder.Target: object destroyed"));
}

TEST_F(CoreTest, DestroyImmediateTakesTheSubtreeAtOnce) {
    auto s = newScene();
    GameObject& parent = s->createObject("Parent");
    GameObject& child = s->createObject("Child", &parent);
    Recorder& rc = addRecorder(child, "child");
    activate(std::move(s));
    rt->frame();
    rc.invokeRepeating("Tick", 0.5, 0.5);
    rc.startSequence("Every", rc.Every(0.1, 100));
    // Drops the events of creation and the first frame, so that the list below holds only what the
    // destruction causes.
    events().clear();
    rt->destroyImmediate(parent);
    EXPECT_TRUE(parent.destroyed());
    EXPECT_TRUE(child.destroyed());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_THAT(events(), ElementsAre("child:off"));
    EXPECT_EQ(rc.runningSequences(), 0);
    EXPECT_FALSE(rc.isInvoking("Tick"));
    // At 60 frames a second this is two seconds, enough for about four Ticks and many steps of the
    // sequence if either were still running.
    frames(120);
    EXPECT_THAT(events(), ElementsAre("child:off"));
    EXPECT_THAT(rt->activeScene()->roots(), IsEmpty());
}

TEST_F(CoreTest, DestroyingTwiceInOneFrameIsHarmless) {
    auto s = newScene();
    GameObject& a = s->createObject("A");
    addRecorder(a, "a");
    activate(std::move(s));
    rt->destroy(a);
    rt->destroy(a);
    rt->frame();
    // By now the object is already gone, so this covers a third request made after the destruction
    // as well as the two made before it.
    rt->destroyImmediate(a);
    EXPECT_EQ(coretest::countOf("a:off"), 1);
}

TEST_F(CoreTest, SurvivorsKeepTheirStateAcrossLoadsAndComeLastInSceneOrder) {
    writeScene("Main", R"({"version": 1, "objects": [{"name": "Menu"}]})");
    writeScene("Other", kEmptyScene);
    auto s = newScene("Main", 0);
    GameObject& bridge = s->createObject("Bridge");
    s->createObject("Leaf", &bridge);
    GameObject& plain = s->createObject("Plain");
    Recorder& rb = addRecorder(bridge, "bridge");
    Recorder& rp = addRecorder(plain, "plain");
    // The mark is set during creation, inside activate(), which moves Bridge and its Leaf behind
    // Plain although Bridge was made first.
    rb.onCreate = [](Recorder& self) { self.owner().markSurviveLoads(); };
    activate(std::move(s));
    rt->frame();
    rb.invokeRepeating("Tick", 1, 1);
    rp.invokeRepeating("Tick", 1, 1);
    EXPECT_THAT(names(rt->sceneOrder()), ElementsAre("Plain", "Bridge", "Leaf"));
    rb.Target.set(&plain);
    // Mixes an object that goes with the scene and one that stays, so the check after the load can
    // tell them apart.
    rb.Items.items() = {&plain, bridge.findChild("Leaf")};
    rb.Peer.set(&rp);
    rb.Peers.items() = {&rp, &rb};
    rt->loadNow("Other");
    EXPECT_EQ(rt->findObject("/Plain"), nullptr);
    EXPECT_FALSE(bridge.destroyed());
    // Its references into the unloaded scene are dropped rather than left dangling.
    EXPECT_FALSE(rb.Target.isSet());
    // The lost entry becomes null and is not removed, so the entries after it keep their index.
    EXPECT_THAT(rb.Items.items(), ElementsAre(nullptr, bridge.findChild("Leaf")));
    EXPECT_FALSE(rb.Peer.isSet());
    EXPECT_THAT(rb.Peers.items(), ElementsAre(nullptr, &rb));
    EXPECT_EQ(rt->findObject("/Bridge/Leaf"), bridge.findChild("Leaf"));
    EXPECT_THAT(names(rt->sceneOrder()), ElementsAre("Ground", "Bridge", "Leaf"));
    ASSERT_EQ(rt->survivors().size(), 1u);
    EXPECT_EQ(rt->survivors()[0], &bridge);
    frames(60);
    // Its repeating call went on through the load; it was not created or started again.
    EXPECT_THAT(coretest::eventsWith("bridge:Tick"), ElementsAre("bridge:Tick@61"));
    EXPECT_EQ(coretest::countOf("bridge:create"), 1);
    EXPECT_EQ(coretest::countOf("bridge:start"), 1);
    EXPECT_THAT(coretest::eventsWith("plain:Tick"), IsEmpty());
}

TEST_F(CoreTest, ScenesLoadByNameOrBuildIndexAtTheEndOfTheFrameLastRequestWins) {
    writeScene("Main", R"({"version": 1, "objects": [{"name": "Menu"}]})");
    writeScene("Other", kEmptyScene);
    rt->loadNow("Main");
    EXPECT_EQ(rt->activeBuildIndex(), 0);
    EXPECT_THAT(rt->buildScenes(), ElementsAre("Main", "Other"));
    rt->requestLoad("Other");
    // Build index 0 is Main, the scene already running. Had the first request won, the name after
    // the frame would be Other.
    rt->requestLoad(0);
    EXPECT_EQ(rt->activeScene()->name(), "Main"); // not before the frame ends
    rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "Main");
    GameObject* menu = rt->findObject("/Menu");
    ASSERT_NE(menu, nullptr);
    rt->requestLoad(1);
    rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "Other");
    EXPECT_EQ(rt->activeBuildIndex(), 1);
    EXPECT_NE(rt->findObject("/Ground"), nullptr);
    // loadNow drops a pending request.
    rt->requestLoad("Other");
    // Without the drop, the request for Other would be carried out at the end of the next frame
    // and replace Main.
    rt->loadNow("Main");
    rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "Main");
}

TEST_F(CoreTest, BadLoadsKeepTheCurrentScene) {
    writeScene("Main", R"({"version": 1, "objects": [{"name": "Menu"}]})");
    writeScene("Other", R"({"version": 1, "objects": [)");
    rt->loadNow("Main");
    // loadNow passes the fault to its caller, while a requested load has no caller left by the end
    // of the frame and logs it instead.
    EXPECT_THROW(rt->loadNow("Other"), SceneError);
    EXPECT_EQ(rt->activeScene()->name(), "Main");
    rt->requestLoad("Other");
    // An index outside the list is refused at once and does not displace the pending request for
    // Other. That is why both errors appear, with this one first.
    rt->requestLoad(7);
    rt->frame();
    EXPECT_EQ(rt->activeScene()->name(), "Main");
    EXPECT_NE(rt->findObject("/Menu"), nullptr);
    auto errs = errors();
    ASSERT_EQ(errs.size(), 2u);
    EXPECT_EQ(errs[0], "error: (runtime): load: no scene with build index 7 (2 in the build list)");
    EXPECT_THAT(errs[1], ::testing::HasSubstr("Other.json"));
    rt->frame(); // the game goes on
}

TEST_F(CoreTest, LoadedSceneIsCreatedBeforeItsFirstFrame) {
    writeScene("Other", R"({"version": 1, "objects": [
        {"name": "A", "behaviours": [{"class": "Recorder", "fields": {"id": "a"}}]},
        {"name": "B", "active": false, "behaviours": [{"class": "Recorder", "fields": {"id": "b"}}]},
        {"name": "C", "behaviours": [{"class": "Recorder", "enabled": false, "fields": {"id": "c"}}]}]})");
    rt->loadNow("Other");
    // B is inactive and gets no events at all. C is on an active object but disabled, so it is
    // created without being switched on, and it does not start or update in the frame below
    // either.
    EXPECT_THAT(events(), ElementsAre("a:create", "a:on", "c:create"));
    rt->frame();
    EXPECT_THAT(events(), ElementsAre("a:create", "a:on", "c:create", "a:start", "a:update", "a:late"));
}

TEST_F(CoreTest, ObjectMarkedWhileItsSceneIsBuiltSurvivesToo) {
    writeScene("Other", kEmptyScene);
    auto s = newScene("Main", 0);
    GameObject& parent = s->createObject("Parent");
    GameObject& keeper = s->createObject("Keeper", &parent);
    // Marked before the scene is active and while it is still a child, so surviving has to detach
    // it from Parent, which is unloaded.
    keeper.markSurviveLoads();
    activate(std::move(s));
    rt->loadNow("Other");
    EXPECT_EQ(rt->findObject("/Parent"), nullptr);
    EXPECT_EQ(rt->findObject("/Keeper"), &keeper); // made a root of its own
    EXPECT_THAT(names(rt->sceneOrder()), ElementsAre("Ground", "Keeper"));
    // order() follows: survivors after the scene's objects, new objects where they stand.
    GameObject& late = rt->activeScene()->createObject("Late");
    // Late was made long after Keeper yet comes before it: Ground is 0, Late is 1 and Keeper moves
    // to 2. An order value read earlier may therefore be out of date once an object is added.
    EXPECT_EQ(rt->findObject("/Ground")->order(), 0u);
    EXPECT_EQ(late.order(), 1u);
    EXPECT_EQ(keeper.order(), 2u);
}
