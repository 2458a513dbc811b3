// Materials marked shared in a scene file belong to the runtime: every scene that names one uses
// the same material, so a colour given in one scene is the one the next shows, until the
// application ends.
#include "engine/core/components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"

#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

class SharedMaterials : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir(dir.file("scenes").c_str(), 0700);
        TempDir::write(dir.file("project.json"), R"({"version":1,"scenes":["A","B","C"]})");
        // A and B both paint a box with Paint, each defining it its own way; C has a Paint of its
        // own. Trim is shared in A only.
        scene("A", R"("Paint": {"colour": [200, 0, 0, 255], "shared": true},
                     "Trim": {"colour": [0, 0, 200, 255], "shared": true})",
              "Paint");
        scene("B", R"("Paint": {"colour": [0, 200, 0, 255], "texture": "rows", "shared": true},
                     "Trim": {"colour": [9, 9, 9, 255]})",
              "Paint");
        scene("C", R"("Paint": {"colour": [0, 0, 0, 255]})", "Paint");
        rt = start();
    }
    void scene(const std::string& name, const std::string& materials, const std::string& paint) {
        TempDir::write(dir.file("scenes/" + name + ".json"),
                       R"({"version":1,"materials":{)" + materials +
                           R"(},"objects":[{"name":"Box","components":[{"type":"MeshRenderer","material":")" +
                           paint + R"("}]}]})");
    }
    std::unique_ptr<engine::Runtime> start() {
        rt.reset();
        engine::Runtime::Options o;
        o.assetsDir = dir.path();
        o.prefsFile = dir.file("prefs.json");
        o.scenarioMode = true;
        auto r = std::make_unique<engine::Runtime>(o);
        r->log().quiet = r->journal().quiet = true;
        return r;
    }
    engine::Material* boxPaint() {
        return rt->activeScene()->find("/Box")->get<engine::MeshRenderer>()->material;
    }
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(SharedMaterials, TheColourGivenInOneSceneIsTheOneTheNextShows) {
    rt->loadNow("A");
    engine::Material* a = boxPaint();
    ASSERT_TRUE(a->shared);
    EXPECT_EQ(a->colour, (engine::Colour{200 / 255.f, 0, 0, 1}));
    a->colour = {0.5f, 0.25f, 1, 1};

    // B defines Paint otherwise: the first definition stands, with what A's scene made of it.
    rt->loadNow("B");
    EXPECT_EQ(boxPaint(), a);
    EXPECT_EQ(boxPaint()->colour, (engine::Colour{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(boxPaint()->texture, "");
    EXPECT_EQ(rt->activeScene()->findMaterial("Paint"), a);
    // Shared in A, not in B: B's Trim is B's own.
    engine::Material* trim = rt->activeScene()->findMaterial("Trim");
    ASSERT_NE(trim, nullptr);
    EXPECT_FALSE(trim->shared);
    EXPECT_EQ(trim->colour.r, 9 / 255.f);

    // A scene that does not mark its Paint shared has a Paint of its own.
    rt->loadNow("C");
    EXPECT_NE(boxPaint(), a);
    EXPECT_EQ(boxPaint()->colour, (engine::Colour{0, 0, 0, 1}));
    rt->loadNow("A");
    EXPECT_EQ(boxPaint(), a);
    EXPECT_EQ(boxPaint()->colour.g, 0.25f);
}

TEST_F(SharedMaterials, ANewRunStartsFromTheSceneFilesAgain) {
    rt->loadNow("A");
    boxPaint()->colour = {0, 1, 0, 1};
    rt = start();
    rt->loadNow("B");
    // The first scene of this run to name it is B.
    EXPECT_EQ(boxPaint()->colour, (engine::Colour{0, 200 / 255.f, 0, 1}));
    EXPECT_EQ(boxPaint()->texture, "rows");
}

TEST_F(SharedMaterials, AnObjectThatSurvivesLoadsKeepsTheSharedMaterial) {
    rt->loadNow("A");
    engine::Material* a = boxPaint();
    // C has a Box of its own: keep hold of this one.
    engine::GameObject* kept = rt->activeScene()->find("/Box");
    rt->markSurvivor(*kept);
    rt->loadNow("C");
    ASSERT_EQ(rt->survivors().size(), 1u);
    ASSERT_EQ(rt->survivors()[0], kept);
    EXPECT_EQ(kept->get<engine::MeshRenderer>()->material, a);
    a->colour = {0, 0, 1, 1};
    rt->loadNow("B");
    EXPECT_EQ(kept->get<engine::MeshRenderer>()->material->colour, (engine::Colour{0, 0, 1, 1}));
}

TEST_F(SharedMaterials, AFlagThatIsNotTrueOrFalseIsRefusedWithItsPlace) {
    scene("A", R"("Paint": {"colour": [1, 2, 3, 255], "shared": "yes"})", "Paint");
    try {
        rt->loadNow("A");
        FAIL() << "a shared flag of text loaded";
    } catch (const engine::SceneError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("A.json"), std::string::npos) << what;
        EXPECT_NE(what.find("/materials/Paint/shared"), std::string::npos) << what;
        EXPECT_NE(what.find("true or false"), std::string::npos) << what;
    }
}

} // namespace
