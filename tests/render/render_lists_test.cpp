// The render lists follow the runtime's live notifications: what is switched off or destroyed
// leaves its batch at once, moves refresh only the moved instances.
#include "engine/core/scene.hpp"
#include "engine/render/render_lists.hpp"

#include "tests/render/render_test_support.hpp"

#include <functional>
#include <map>
#include <set>

using namespace engine;

namespace {

class RenderListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = rendertest::makeRuntime();
        rt->addSystem(&lists);
        rt->loadNow("Lists");
    }
    void TearDown() override { rt->removeSystem(&lists); }

    GameObject& object(const char* path) { return *rt->activeScene()->find(path); }
    const RenderBatch* batchOf(const char* path) {
        MeshRenderer* r = object(path).get<MeshRenderer>();
        for (auto& b : lists.batches())
            for (MeshRenderer* item : b.items)
                if (item == r) return &b;
        return nullptr;
    }
    size_t liveBatches() {
        size_t n = 0;
        for (auto& b : lists.batches())
            n += !b.items.empty();
        return n;
    }

    RenderLists lists;
    std::unique_ptr<Runtime> rt;
};

TEST_F(RenderListsTest, GroupsLiveRenderersByMeshAndMaterial) {
    EXPECT_EQ(lists.instanceCount(), 5u); // Hidden and Off are not live
    EXPECT_EQ(liveBatches(), 3u);         // A boxes, B box, B sphere
    ASSERT_NE(batchOf("/Group/A1"), nullptr);
    EXPECT_EQ(batchOf("/Group/A1"), batchOf("/A3"));
    EXPECT_EQ(batchOf("/Group/A1")->items.size(), 3u);
    EXPECT_NE(batchOf("/B1"), batchOf("/B2"));
    EXPECT_EQ(batchOf("/Hidden"), nullptr);
    EXPECT_EQ(batchOf("/Off"), nullptr);
}

TEST_F(RenderListsTest, SwitchingOnAndOffFollowsParentsAndEnabledFlags) {
    object("/Group").setActive(false);
    EXPECT_EQ(batchOf("/Group/A1"), nullptr);
    EXPECT_EQ(batchOf("/Group/A2"), nullptr);
    EXPECT_EQ(batchOf("/A3")->items.size(), 1u);

    object("/Group").setActive(true);
    object("/Hidden").setActive(true);
    object("/Off").get<MeshRenderer>()->setEnabled(true);
    EXPECT_EQ(batchOf("/A3")->items.size(), 5u);
    EXPECT_EQ(lists.instanceCount(), 7u);

    object("/B1").get<MeshRenderer>()->setEnabled(false);
    EXPECT_EQ(batchOf("/B1"), nullptr);
}

TEST_F(RenderListsTest, DestroyedObjectsLeaveTheirBatchAndTheOthersKeepTheirMatrices) {
    rt->destroyImmediate(object("/Group/A1"));
    const RenderBatch* b = batchOf("/A3");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->items.size(), 2u);
    // Each remaining instance still carries its own object's placement.
    for (size_t i = 0; i < b->items.size(); ++i)
        EXPECT_FLOAT_EQ(b->matrices[i * 16 + 12], b->items[i]->owner().position().x);

    rt->destroy(object("/A3"));
    rt->frame(); // deferred destroys run at the end of the frame
    EXPECT_EQ(batchOf("/Group/A2")->items.size(), 1u);
    EXPECT_EQ(lists.instanceCount(), 3u);
}

TEST_F(RenderListsTest, RefreshUpdatesOnlyMovedInstances) {
    lists.refresh();
    for (auto& b : lists.batches())
        const_cast<RenderBatch&>(b).changed = false;
    lists.refresh();
    for (auto& b : lists.batches())
        EXPECT_FALSE(b.changed) << b.mesh << " changed without a move";

    object("/Group").setLocalPosition({0, 5, 0}); // moves A1 and A2 through their parent
    lists.refresh();
    const RenderBatch* a = batchOf("/A3");
    EXPECT_TRUE(a->changed);
    EXPECT_FALSE(batchOf("/B1")->changed);
    for (size_t i = 0; i < a->items.size(); ++i)
        EXPECT_FLOAT_EQ(a->matrices[i * 16 + 13], a->items[i]->owner().position().y);
}

TEST_F(RenderListsTest, ChangingARenderersMaterialOrMeshMovesItToAnotherBatch) {
    Material* b = rt->activeScene()->findMaterial("B");
    object("/A3").get<MeshRenderer>()->material = b;
    lists.refresh();
    EXPECT_EQ(batchOf("/A3"), batchOf("/B1"));
    object("/A3").get<MeshRenderer>()->mesh = "sphere";
    lists.refresh();
    EXPECT_EQ(batchOf("/A3"), batchOf("/B2"));
    EXPECT_EQ(batchOf("/Group/A1")->items.size(), 2u);
}

TEST_F(RenderListsTest, TheLiveCameraWithTheHighestDepthIsActive) {
    EXPECT_EQ(&lists.activeCamera()->owner(), &object("/Near"));
    object("/Near").setActive(false);
    EXPECT_EQ(&lists.activeCamera()->owner(), &object("/Far"));
    object("/Far").setActive(false);
    EXPECT_EQ(lists.activeCamera(), nullptr);
}

TEST_F(RenderListsTest, LoadingAnotherSceneReplacesTheLists) {
    rt->loadNow("RenderFixture");
    EXPECT_EQ(lists.instanceCount(), 23u); // ground, red box, pillar, 20 crop boxes
    ASSERT_NE(lists.activeCamera(), nullptr);
    EXPECT_EQ(lists.activeCamera()->owner().name(), "Camera");
    EXPECT_EQ(lists.emitters().size(), 1u);
    EXPECT_EQ(lists.miniMap(), nullptr); // its object is off
}

// Every listed instance is a live renderer carrying its own object's current world matrix, and
// every live renderer of the scene is listed exactly once.
void expectListsMatchTheScene(RenderLists& lists, Scene& scene, const std::string& when) {
    std::map<const MeshRenderer*, int> listed;
    for (const RenderBatch& b : lists.batches()) {
        ASSERT_EQ(b.matrices.size(), b.items.size() * 16) << when;
        for (size_t i = 0; i < b.items.size(); ++i) {
            const MeshRenderer* r = b.items[i];
            ++listed[r];
            EXPECT_TRUE(r->live()) << when << ": " << r->owner().name() << " is off but still listed";
            EXPECT_EQ(r->material, b.material)
                << when << ": " << r->owner().name() << " in another material's batch";
            Mat4 w = r->owner().worldMatrix();
            for (int k = 0; k < 16; ++k)
                ASSERT_FLOAT_EQ(b.matrices[i * 16 + k], w.m[k])
                    << when << ": " << r->owner().parent()->name() << "/" << r->owner().name()
                    << " is drawn with another placement (element " << k << ")";
        }
    }
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        for (auto& c : o.components()) {
            auto* r = dynamic_cast<MeshRenderer*>(c.get());
            if (r && r->live()) {
                EXPECT_EQ(listed[r], 1) << when << ": " << o.name() << " is listed " << listed[r] << " times";
            }
        }
        for (GameObject* child : o.children())
            walk(*child);
    };
    for (GameObject* root : scene.roots())
        walk(*root);
}

// Showing one vehicle and then the other, and back, as a choice screen does: the see-through
// glass batch loses and regains members between frames and must keep each pane at its own
// place, not at the place of whatever filled the gap.
TEST(RenderListsSwap, SwitchingVehiclesOffAndOnKeepsEachInstanceAtItsOwnPlace) {
    auto rt = rendertest::makeRuntime();
    RenderLists lists;
    rt->addSystem(&lists);
    rt->loadNow("Showroom");
    Scene& scene = *rt->activeScene();
    GameObject& first = *scene.find("/First");
    GameObject& second = *scene.find("/Second");
    Material* glass = scene.findMaterial("Glass");
    ASSERT_NE(glass, nullptr);
    auto glassPanes = [&]() -> std::set<std::string> {
        std::set<std::string> out;
        for (const RenderBatch& b : lists.batches())
            if (b.material == glass)
                for (const MeshRenderer* r : b.items)
                    out.insert(r->owner().parent()->name() + "/" + r->owner().name());
        return out;
    };
    const std::set<std::string> firstGlass{"First/Front", "First/Back"};
    const std::set<std::string> secondGlass{"Second/Left", "Second/Right", "Second/Roof"};

    // Each step runs frames (refreshing the lists as the renderer does) before the next press;
    // the orders cover "on before off" and "off before on", as game code does either.
    struct Step {
        const char* name;
        GameObject* on;
        GameObject* off;
        const std::set<std::string>* glass;
    };
    const Step steps[] = {
        {"next", &second, &first, &secondGlass},
        {"previous", &first, &second, &firstGlass},
        {"next again", &second, &first, &secondGlass},
        {"previous again", &first, &second, &firstGlass},
    };
    lists.refresh();
    expectListsMatchTheScene(lists, scene, "at the start");
    EXPECT_EQ(glassPanes(), firstGlass);
    bool onFirst = true;
    for (const Step& s : steps) {
        if (onFirst) {
            s.on->setActive(true);
            s.off->setActive(false);
        } else {
            s.off->setActive(false);
            s.on->setActive(true);
        }
        onFirst = !onFirst;
        for (int frame = 0; frame < 3; ++frame) {
            rt->frame();
            lists.refresh();
        }
        expectListsMatchTheScene(lists, scene, s.name);
        EXPECT_EQ(glassPanes(), *s.glass) << s.name;
    }
    // A vehicle that moved while it was off shows where it stands now once it is back.
    second.setLocalPosition({4, 0, 2});
    second.setActive(true);
    first.setActive(false);
    lists.refresh();
    expectListsMatchTheScene(lists, scene, "after moving the hidden one");
    rt->removeSystem(&lists);
}

} // namespace

#include "engine/render/frame_clock.hpp"

namespace {

TEST(FrameClock, TheWorldHoldsWhileMinimisedOrUnfocusedUnlessTheSettingSaysOtherwise) {
    struct Case {
        bool pauseUnfocused, focused, minimised, runs;
    };
    const Case cases[] = {
        {true, true, false, true},   {true, false, false, false}, {true, true, true, false},
        {false, false, false, true}, {false, false, true, false}, {false, true, true, false},
    };
    for (const Case& c : cases) {
        engine::FrameClock clock(c.pauseUnfocused);
        clock.setFocused(c.focused);
        clock.setMinimised(c.minimised);
        EXPECT_EQ(clock.running(), c.runs)
            << "pause " << c.pauseUnfocused << " focused " << c.focused << " minimised " << c.minimised;
    }
}

// Only a lost focus with the setting on shows the paused notice and drops the player's input;
// a minimised window holds without it, and window events always pass.
TEST(FrameClock, HeldForFocusOnlyWhenTheLostFocusIsWhatHoldsTheWorld) {
    struct Case {
        bool pauseUnfocused, focused, minimised, held;
    };
    const Case cases[] = {
        {true, false, false, true},   {true, true, false, false},  {true, false, true, false},
        {false, false, false, false}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        engine::FrameClock clock(c.pauseUnfocused);
        clock.setFocused(c.focused);
        clock.setMinimised(c.minimised);
        EXPECT_EQ(clock.heldForFocus(), c.held)
            << "pause " << c.pauseUnfocused << " focused " << c.focused << " minimised " << c.minimised;
    }
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_FINGERDOWN, SDL_KEYDOWN,
                        SDL_CONTROLLERBUTTONDOWN}) {
        SDL_Event e{};
        e.type = type;
        EXPECT_TRUE(engine::FrameClock::isPlayerInput(e)) << "event type " << type;
    }
    for (Uint32 type : {SDL_WINDOWEVENT, SDL_QUIT}) {
        SDL_Event e{};
        e.type = type;
        EXPECT_FALSE(engine::FrameClock::isPlayerInput(e)) << "event type " << type;
    }
}

TEST(FrameClock, FrameTimeIsRealTimeClampedToATwentiethOfASecond) {
    EXPECT_DOUBLE_EQ(engine::FrameClock::frameTime(1.0 / 60), 1.0 / 60);
    EXPECT_DOUBLE_EQ(engine::FrameClock::frameTime(0.5), 1.0 / 20);
    EXPECT_DOUBLE_EQ(engine::FrameClock::frameTime(-0.01), 0.0);
}

} // namespace
