// Pictures of the fixture scene checked for what must show, not pixel by pixel.
#include "engine/core/scene.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/view_math.hpp"

#include "tests/render/render_test_support.hpp"

#include <algorithm>
#include <cmath>

using namespace engine;
using PixelImage = rendertest::Image;
using rendertest::Rgb;

namespace {

constexpr int W = 320, H = 180;

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL();
        std::string why;
        window = rendertest::glWindow(why);
        rt = rendertest::makeRuntime();
        rt->addSystem(&lists);
        rt->loadNow("RenderFixture");
        renderer = std::make_unique<SceneRenderer>(window->gles());
    }
    void TearDown() override {
        renderer.reset();
        if (rt) rt->removeSystem(&lists);
    }

    PixelImage draw() {
        RenderTarget target(W, H);
        target.bind();
        renderer->render(lists, W, H);
        RenderTarget::unbind();
        PixelImage img;
        img.w = W;
        img.h = H;
        target.read(img.rgba);
        rendertest::keep(img, ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                  std::to_string(++shots));
        return img;
    }
    GameObject& object(const char* path) {
        GameObject* o = rt->activeScene()->find(path);
        if (!o) throw std::runtime_error(std::string("fixture has no ") + path);
        return *o;
    }
    // Pixel (from the top left) where the fixture camera sees a world point.
    std::pair<int, int> project(const Vec3& p) {
        GameObject& cam = object("/Camera");
        Quat q = cam.rotation();
        Mat4 vp = Mat4::perspective(60 * 3.14159265f / 180, float(W) / H, 0.3f, 400) *
                  view::lookAlong(cam.position(), q.forward(), q.up());
        float x = vp.m[0] * p.x + vp.m[4] * p.y + vp.m[8] * p.z + vp.m[12];
        float y = vp.m[1] * p.x + vp.m[5] * p.y + vp.m[9] * p.z + vp.m[13];
        float w = vp.m[3] * p.x + vp.m[7] * p.y + vp.m[11] * p.z + vp.m[15];
        return {int((x / w * 0.5f + 0.5f) * W), int((1 - (y / w * 0.5f + 0.5f)) * H)};
    }
    // Where the middle of the pillar's shadow falls on the ground, and its mirror image across
    // the view's middle, where nothing stands.
    std::pair<Vec3, Vec3> shadowAndLitGround() {
        Vec3 s = renderer->lighting().sunDir;
        Vec3 mid{-6, 3, 4}; // halfway up the pillar
        Vec3 ground = mid - s * (mid.y / s.y);
        return {ground, {-ground.x, 0, ground.z}};
    }
    static bool isRed(const Rgb& c) { return c.r > 140 && c.g < 90 && c.b < 90; }

    GlWindow* window = nullptr;
    int shots = 0;
    RenderLists lists;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendererTest, ShowsTheObjectInViewSkyAboveAndAShadowOnTheGround) {
    PixelImage img = draw();
    Rgb centre = img.mean(W / 2, H / 2, 4);
    EXPECT_TRUE(isRed(centre)) << "centre " << centre.r << "," << centre.g << "," << centre.b;

    Rgb sky = img.mean(W / 2, 2, 2);
    EXPECT_GT(sky.b, sky.r) << "top of the view should be sky blue";
    EXPECT_GT(sky.b, 150);

    // Ground a few metres ahead keeps its own green-over-blue colour: distance fog belongs to
    // distant pixels, not to a large plane whose corners are far away.
    Rgb near = img.mean(W / 2, H - 4, 2);
    EXPECT_GT(near.g - near.b, 35) << "near ground " << near.r << "," << near.g << "," << near.b;

    auto [shadow, lit] = shadowAndLitGround();
    auto [sx, sy] = project(shadow);
    auto [lx, ly] = project(lit);
    ASSERT_TRUE(sx > 2 && sx < W - 2 && sy > 2 && sy < H - 2) << "shadow off screen at " << sx << "," << sy;
    Rgb inShadow = img.mean(sx, sy, 1), inSun = img.mean(lx, ly, 1);
    EXPECT_LT(inShadow.luma(), 0.8 * inSun.luma()) << "shadow " << inShadow.luma() << " lit " << inSun.luma();
    EXPECT_TRUE(renderer->stats().hadCamera);
}

TEST_F(SceneRendererTest, WithoutShadowsTheGroundIsEvenlyLit) {
    renderer->options().shadows = false;
    PixelImage img = draw();
    auto [shadow, lit] = shadowAndLitGround();
    auto [sx, sy] = project(shadow);
    auto [lx, ly] = project(lit);
    Rgb a = img.mean(sx, sy, 1), b = img.mean(lx, ly, 1);
    EXPECT_NEAR(a.luma(), b.luma(), 0.08 * b.luma());
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
}

TEST_F(SceneRendererTest, SwitchedOffAndDestroyedObjectsAreNotDrawn) {
    GameObject& box = object("/RedBox");
    box.setActive(false);
    EXPECT_FALSE(isRed(draw().mean(W / 2, H / 2, 4)));
    box.setActive(true);
    EXPECT_TRUE(isRed(draw().mean(W / 2, H / 2, 4)));
    box.get<MeshRenderer>()->setEnabled(false);
    EXPECT_FALSE(isRed(draw().mean(W / 2, H / 2, 4)));
    box.get<MeshRenderer>()->setEnabled(true);
    rt->destroyImmediate(box);
    EXPECT_FALSE(isRed(draw().mean(W / 2, H / 2, 4)));
}

TEST_F(SceneRendererTest, MovesAndSharedMaterialColoursShowOnTheNextFrame) {
    draw();
    rt->activeScene()->findMaterial("Red")->colour = {0.1f, 0.2f, 0.95f, 1};
    Rgb c = draw().mean(W / 2, H / 2, 4);
    EXPECT_GT(c.b, 2 * c.r);

    object("/RedBox").setPosition({0, 1, -30}); // behind the camera
    Rgb moved = draw().mean(W / 2, H / 2, 4);
    EXPECT_LT(moved.b, 2 * moved.r) << "the box should have left the middle of the view";
}

TEST_F(SceneRendererTest, SeeThroughObjectsShowAtTheirOwnPlaceBlendedOverWhatIsBehind) {
    // Drawn instanced with shadows on and off: each pass has its own instance buffer, and the
    // blended pass must read its own, not the shadow map's.
    for (bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows" : "no shadows");
        renderer->options().shadows = shadows;
        rt->activeScene()->findMaterial("Red")->colour = {0.86f, 0.12f, 0.12f, 1};
        Rgb solid = draw().mean(W / 2, H / 2, 4);
        rt->activeScene()->findMaterial("Red")->colour = {0.86f, 0.12f, 0.12f, 0.5f};
        Rgb glass = draw().mean(W / 2, H / 2, 4);
        EXPECT_GT(glass.r, glass.g + 30) << "the half see-through box should still tint the middle red";
        EXPECT_GT(glass.g, solid.g + 20) << "and let the ground behind it show through";
        auto [px, py] = project({-6, 3, 4});
        EXPECT_LT(draw().mean(px, py, 1).r, 190) << "nothing red where the pillar stands";
    }
}

TEST_F(SceneRendererTest, ManyStillCopiesDrawTheSameWhenMergedAndFollowChanges) {
    // The crop grid (20 boxes) is drawn instanced while it changes and merged once it settles.
    GameObject& piece = object("/Crop/G1_2");
    const Vec3 place = piece.position();
    auto [x, y] = project(place);
    auto isGreen = [](const Rgb& c) { return c.g > 150 && c.r < 100 && c.b < 100; };
    for (int frame = 0; frame < 4; ++frame) {
        Rgb c = draw().mean(x, y, 1);
        EXPECT_TRUE(isGreen(c)) << "frame " << frame << ": " << c.r << "," << c.g << "," << c.b;
    }
    rt->destroyImmediate(piece);
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_FALSE(isGreen(draw().mean(x, y, 1))) << "frame " << frame;
    // A piece moved into the gap shows there once the batch has settled again.
    object("/Crop/G1_3").setPosition(place);
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_TRUE(isGreen(draw().mean(x, y, 1))) << "frame " << frame;
}

TEST_F(SceneRendererTest, MergedCopiesLeaveOutTheSidesTheCameraSeesFromBehind) {
    // The crop grid (x 4 to 8, z -4 to -1, 0.5 m high) seen from (0, 6, -14): of each box's five
    // faces (the one on the ground is never drawn) only the top, the -x and the -z side face the
    // camera, so the main view hands over 3 x 2 triangles per box; the shadow map takes all five
    // (drawn anew every frame here, not kept while nothing moves).
    renderer->options().keepStillShadows = false;
    auto frameTriangles = [&](int pass) {
        for (int frame = 0; frame < 4; ++frame)
            draw(); // merged from the third frame on
        return renderer->stats().triangles[pass];
    };
    const long withCrop = frameTriangles(0), shadowWithCrop = frameTriangles(1);
    std::vector<GameObject*> pieces = object("/Crop").children();
    ASSERT_EQ(pieces.size(), 20u);
    for (GameObject* p : pieces)
        rt->destroyImmediate(*p);
    EXPECT_EQ(withCrop - frameTriangles(0), 20 * 3 * 2);
    EXPECT_EQ(shadowWithCrop - frameTriangles(1), 20 * 5 * 2);
}

TEST_F(SceneRendererTest, CropCutPieceByPieceStaysMerged) {
    // Merged, each crop box shows three sides (2 triangles each) to the camera; drawn instanced
    // it hands over all six. Cutting pieces of a merged crop, after a settled spell or frame
    // after frame, builds again only the squares they stood in: the rest stays merged.
    for (int frame = 0; frame < 6; ++frame)
        draw();
    const long settled = renderer->stats().triangles[0];
    const char* cut[] = {"/Crop/G0_0", "/Crop/G0_1", "/Crop/G0_2"};
    for (int k = 0; k < 3; ++k) {
        rt->destroyImmediate(object(cut[k]));
        draw();
        EXPECT_EQ(settled - renderer->stats().triangles[0], (k + 1) * 3 * 2) << "cut " << k + 1;
    }
}

TEST_F(SceneRendererTest, ABatchChangingAllOverDrawsInstancedUntilItSettles) {
    // 32 still boxes in a row 124 m long, over many squares of ground (the fixture's red box is
    // in the same batch). Boxes taken away one a frame change a square each: it is built again at
    // once and the batch stays merged. Every box moved frame after frame changes every square:
    // the batch is drawn instanced until it has stood still again.
    Scene& scene = *rt->activeScene();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 32; ++i) {
        GameObject& o = scene.createObject("Row" + std::to_string(i));
        o.setPosition({-62 + 4.0f * float(i), 0.5f, 40});
        auto& r = o.add<MeshRenderer>();
        r.mesh = "box";
        r.material = scene.findMaterial("Red");
        boxes.push_back(&o);
    }
    RenderAssets assets;
    // The row's merged squares this frame (0: drawn instanced).
    auto frame = [&] {
        lists.refresh();
        assets.updateMerged(lists);
        const MeshRenderer* first = boxes.back()->get<MeshRenderer>();
        for (const RenderBatch& b : lists.batches())
            if (std::find(b.items.begin(), b.items.end(), first) != b.items.end())
                return assets.merged(b) ? assets.merged(b)->chunks.size() : size_t(0);
        ADD_FAILURE() << "the row has no batch";
        return size_t(0);
    };
    for (int k = 0; k < 3; ++k)
        frame();
    ASSERT_GE(frame(), 7u);
    for (int k = 0; k < 3; ++k) {
        rt->destroyImmediate(*boxes[size_t(k)]);
        EXPECT_GT(frame(), 0u) << "box " << k << " taken away";
    }
    for (int step = 1; step <= 3; ++step) {
        for (size_t i = 3; i < boxes.size(); ++i)
            boxes[i]->setPosition(boxes[i]->position() + Vec3{0, 0, 0.1f});
        EXPECT_EQ(frame(), 0u) << "step " << step;
    }
    frame();
    EXPECT_GE(frame(), 7u) << "still again";
}

TEST_F(SceneRendererTest, TheStillCastersMapIsKeptAndWhatMovesCastsItsShadowEachFrame) {
    // The pillar's shadow, drawn once while nothing moves, then following the pillar while it
    // moves (the moving casters' map), then kept again where it stopped.
    const Vec3 shadow = shadowAndLitGround().first;
    const Vec3 beyond{0, 0, 4}; // past the tip of the pillar's shadow: sunny ground
    auto shade = [&](const PixelImage& img, const Vec3& at) {
        auto [x, y] = project(at);
        return img.mean(x, y, 1).luma();
    };
    auto shadowed = [&](const PixelImage& img, const Vec3& at) {
        return shade(img, at) < 0.8 * shade(img, at + beyond);
    };
    std::vector<bool> redrawn;
    for (int frame = 0; frame < 4; ++frame) {
        PixelImage img = draw();
        EXPECT_TRUE(shadowed(img, shadow)) << "frame " << frame;
        redrawn.push_back(renderer->stats().stillShadowsRedrawn);
    }
    EXPECT_TRUE(redrawn.front());
    EXPECT_FALSE(redrawn.back()) << "nothing moved: the kept map should serve";
    EXPECT_EQ(renderer->stats().triangles[1], 0);

    // The pillar walks 12 m along x, a step a frame: its shadow goes with it at once.
    GameObject& pillar = object("/Pillar");
    const Vec3 start = pillar.position();
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        pillar.setPosition(start + Vec3{3.0f * step, 0, 0});
        PixelImage img = draw();
        const Vec3 now = shadow + Vec3{3.0f * step, 0, 0};
        EXPECT_TRUE(shadowed(img, now));
        // (From step 4 on the red box stands in front of the spot of a frame ago.)
        if (step > 1 && step < 4) {
            EXPECT_FALSE(shadowed(img, now - Vec3{3, 0, 0})) << "no shadow left where it stood a frame ago";
        }
        if (step == 4) {
            EXPECT_FALSE(shadowed(img, shadow)) << "no shadow left where the pillar stood";
        }
        EXPECT_GT(renderer->stats().triangles[1], 0) << "the moving pillar is drawn into the map";
    }
    // Standing still again, it goes back into the kept map, its shadow where it stopped.
    const Vec3 last = shadow + Vec3{12, 0, 0};
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_TRUE(shadowed(draw(), last)) << "frame " << frame;
    EXPECT_FALSE(renderer->stats().stillShadowsRedrawn);
    EXPECT_EQ(renderer->stats().triangles[1], 0);
}

TEST_F(SceneRendererTest, MergedCopiesShowNearAndFarAndThoseBehindTheCameraAreLeftOut) {
    // A row of still spheres from behind the camera to 100 m ahead: merged in squares of ground,
    // the far ones drawn coarse, the ones behind not drawn at all.
    Scene& scene = *rt->activeScene();
    std::vector<Vec3> places;
    for (int i = 0; i < 24; ++i)
        places.push_back({-10, 1.5f, -60 + i * 6.5f});
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject& o = scene.createObject("Ball" + std::to_string(i));
        o.setPosition(places[i]);
        o.setLocalScale({3, 3, 3});
        auto& r = o.add<MeshRenderer>();
        r.mesh = "sphere";
        r.material = scene.findMaterial("Green");
    }
    auto isGreen = [](const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; };
    const Vec3 nearBall{-10, 1.5f, 11.5f}, farBall{-10, 1.5f, 89.5f};
    ASSERT_NEAR(places[11].z, nearBall.z, 0.01f);
    ASSERT_NEAR(places[23].z, farBall.z, 0.01f);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        PixelImage img = draw();
        auto [nx, ny] = project(nearBall);
        auto [fx, fy] = project(farBall);
        Rgb n = img.mean(nx, ny, 1), f = img.mean(fx, fy, 0);
        EXPECT_TRUE(isGreen(n)) << "near " << n.r << "," << n.g << "," << n.b;
        EXPECT_TRUE(isGreen(f)) << "far " << f.r << "," << f.g << "," << f.b;
    }
    // Balls 0 to 6 stand behind the camera (z = -14): their squares of ground are not drawn.
    long others = 1 + 1 + 1 + 20; // the ground, the red box, the pillar, the crop grid
    EXPECT_LE(renderer->stats().instances, others + long(places.size()) - 6);
    EXPECT_GE(renderer->stats().instances, others + 12);
}

TEST_F(SceneRendererTest, CopiesDrawnOneByOneBeyondTheDetailRangeDrawTheCoarseMesh) {
    // Two spheres, too few to merge: one 20 m ahead, one that goes from 40 m to 100 m.
    Scene& scene = *rt->activeScene();
    GameObject* balls[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& o = scene.createObject("Ball" + std::to_string(i));
        o.setLocalScale({3, 3, 3});
        auto& r = o.add<MeshRenderer>();
        r.mesh = "sphere";
        r.material = scene.findMaterial("Green");
        balls[i] = &o;
    }
    balls[0]->setPosition({-4, 1.5f, 6});
    auto isGreen = [](const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; };
    auto drawWithFarBallAt = [&](float z) {
        balls[1]->setPosition({4, 1.5f, z});
        for (int frame = 0; frame < 4; ++frame) // till the crop grid has settled and merged
            draw();
        const PixelImage img = draw();
        for (GameObject* b : balls) {
            auto [x, y] = project(b->position());
            EXPECT_TRUE(isGreen(img.mean(x, y, 0))) << b->name() << " with the far one at z " << z;
        }
        return std::pair{renderer->stats().triangles[0], renderer->stats().instances};
    };
    const auto [nearTriangles, nearInstances] = drawWithFarBallAt(26);
    const auto [farTriangles, farInstances] = drawWithFarBallAt(106);
    EXPECT_EQ(farInstances, nearInstances);
    EXPECT_LT(farTriangles, nearTriangles) << "the far sphere drawn coarse";
}

TEST_F(SceneRendererTest, MergedCropFromTheMiddleDistanceOnDrawsHalfItsClumps) {
    // Twenty still crop slices about 35 m ahead, merged: from middleRange on they draw the
    // stand-in with half the clumps, half the triangles of the full slices drawn nearer; the crop
    // shows there either way.
    Scene& scene = *rt->activeScene();
    std::vector<GameObject*> slices;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = scene.createObject("Slice" + std::to_string(i));
        o.setPosition({3 + 0.5f * float(i), 0.5f, 21});
        o.setLocalScale({0.5f, 1, 1});
        auto& r = o.add<MeshRenderer>();
        r.mesh = "crop";
        r.material = scene.findMaterial("Green");
        slices.push_back(&o);
    }
    const std::pair<int, int> at = project({8, 0.5f, 21}); // (a lambda below cannot capture a binding)
    // How much greener than red the slices' place is, and the triangles of the main view.
    auto settled = [&](float middleRange) {
        renderer->options().middleRange = middleRange;
        PixelImage img;
        for (int frame = 0; frame < 4; ++frame)
            img = draw(); // merged from the third frame on
        const Rgb c = img.mean(at.first, at.second, 2);
        return std::pair{c.g - c.r, renderer->stats().triangles[0]};
    };
    const auto [middleGreen, middle] = settled(20);
    const auto [fullGreen, full] = settled(1000);
    for (GameObject* o : slices)
        rt->destroyImmediate(*o);
    const auto [groundGreen, without] = settled(20);
    EXPECT_GT(middle, without);
    EXPECT_EQ(full - without, 2 * (middle - without));
    EXPECT_GT(middleGreen, groundGreen + 20);
    EXPECT_GT(fullGreen, groundGreen + 20);
}

TEST_F(SceneRendererTest, ParticlesShowWhileTheEmitterPlaysAndFadeAfterItStops) {
    auto [px, py] = project({0, 7.5f, 4});
    Rgb before = draw().mean(px, py, 3);
    auto* emitter = object("/Dust").get<ParticleEmitter>();
    emitter->play();
    for (int i = 0; i < 60; ++i)
        renderer->updateParticles(lists, 1.0 / 60);
    Rgb during = draw().mean(px, py, 3);
    EXPECT_GT(renderer->stats().particles, 100u);
    EXPECT_LT(during.g, before.g - 30) << "the blue dust should cover the sky there";

    emitter->stop();
    for (int i = 0; i < 150; ++i)
        renderer->updateParticles(lists, 1.0 / 60);
    Rgb after = draw().mean(px, py, 3);
    EXPECT_EQ(renderer->stats().particles, 0u);
    EXPECT_NEAR(after.g, before.g, 3);
}

TEST_F(SceneRendererTest, MiniMapShowsInTheTopRightCornerAroundItsTarget) {
    // At 320 x 180 the 180 px map of the 720 px canvas is 45 px, 4 px from the right edge and
    // 21 px (84 canvas px, below the top bar's buttons) from the top.
    const int cx = W - 4 - 23, cy = 21 + 22;
    Rgb without = draw().mean(cx, cy, 2);
    object("/Map").setActive(true);
    PixelImage img = draw();
    Rgb marker = img.mean(cx, cy, 0);
    EXPECT_GT(marker.r, 150);
    EXPECT_LT(marker.g, 80);
    EXPECT_GT(std::abs(marker.r - without.r) + std::abs(marker.b - without.b), 60);
    Rgb border = img.mean(W - 4 - 45 - 1, cy, 0);
    EXPECT_GT(border.luma(), 200) << "light frame around the map";
    EXPECT_GT(renderer->stats().miniMapDrawCalls, 0);
}

} // namespace

namespace {

TEST_F(SceneRendererTest, ViewBelowFullSizeIsStretchedOverTheTargetAndTheMiniMapStaysSharp) {
    object("/Map").setActive(true);
    const PixelImage full = draw();
    EXPECT_EQ(renderer->stats().viewWidth, W);
    renderer->options().renderScale = 0.5f;
    const PixelImage half = draw();
    EXPECT_EQ(renderer->stats().viewWidth, W / 2);
    EXPECT_EQ(renderer->stats().viewHeight, H / 2);

    // The whole target is covered, with the same things in the same places.
    EXPECT_TRUE(isRed(half.mean(W / 2, H / 2, 4)));
    Rgb sky = half.mean(W / 2, 2, 2), corner = half.mean(2, H - 3, 1);
    EXPECT_GT(sky.b, 150);
    Rgb fullCorner = full.mean(2, H - 3, 1);
    EXPECT_NEAR(corner.luma(), fullCorner.luma(), 12) << "bottom left corner drawn";
    auto [shadow, lit] = shadowAndLitGround();
    auto [sx, sy] = project(shadow);
    auto [lx, ly] = project(lit);
    EXPECT_LT(half.mean(sx, sy, 1).luma(), 0.8 * half.mean(lx, ly, 1).luma()) << "shadow kept";

    // The map is drawn at full size afterwards: its frame is as crisp as at full scale, pixel
    // for pixel (a stretched one would blur into the view beside it).
    const int frameX = W - 4 - 45 - 1, cy = 21 + 22;
    for (int x : {frameX - 2, frameX - 1, frameX, frameX + 1}) {
        Rgb a = half.mean(x, cy, 0), b = full.mean(x, cy, 0);
        EXPECT_NEAR(a.luma(), b.luma(), 4) << "column " << x;
    }
    EXPECT_GT(renderer->stats().miniMapDrawCalls, 0);

    renderer->options().renderScale = 1;
    draw();
    EXPECT_EQ(renderer->stats().viewWidth, W) << "back to full size";
}

} // namespace
