// The visual models the scenes build on: every name exists, is drawable and is only visual, and
// the vehicles match the shared driving conventions (wheel names, places, sizes, paint).
#include "engine/core/behaviour.hpp"
#include "engine/core/scene.hpp"

#include "tests/render/render_test_support.hpp"

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// Loads the showcase scene into a fresh runtime for every test and inspects the object trees of
// the models placed there. The name list drives a check of the whole set, while the other tests
// compare chosen vehicles with tables of expected values. Lookups go through the fixture, whose
// result may be null, so the tests assert on it before descending into parts.
const char* kModels[] = {
    "TractorModel1",  "TractorModel2",     "HarvesterModel",
    "PloughModel",    "SeedLineModel",     "SeedDropModel",
    "WaterTankModel", "PestTankModel",     "LorryModel",
    "TrailerModel",   "CutterModel",       "ThresherModel",
    "CowModel",       "BaleModel",         "LogModel",
    "SackModel",      "WheatGreenModel",   "WheatLightYellowModel",
    "WheatFullModel", "WheatSprayedModel", "FarmerModel",
    "WorkerModel",    "BarnModel",         "FenceModel",
    "TreeModel",      "ArrowModel",        "MarkerModel",
};

// Visits the start object first, then its descendants depth first, so a renderer on the model's
// own root counts too.
void walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (GameObject* c : o.children())
        walk(*c, fn);
}

class ModelsTest : public ::testing::Test {
protected:
    // Loads the real assets instead of the default fixture ones, since the showcase is under test.
    void SetUp() override {
        rt = rendertest::makeRuntime(VELLARIA_ASSETS_DIR);
        rt->loadNow("showcase");
    }
    // The model's showcase copy (crops stand in small grids: the first of the grid).
    GameObject* model(const std::string& name) {
        GameObject* o = rt->activeScene()->find("/" + name);
        // Tries the plain name, then the grid form: "CowModel" is sought as "/CowModel", then
        // "/CowModel0_0". Null when neither exists.
        return o ? o : rt->activeScene()->find("/" + name + "0_0");
    }
    std::unique_ptr<Runtime> rt;
};

TEST_F(ModelsTest, EveryModelIsDrawnByRenderersAloneOnTheGround) {
    for (const char* name : kModels) {
        SCOPED_TRACE(name);
        GameObject* m = model(name);
        ASSERT_NE(m, nullptr) << "the showcase shows every model";
        int renderers = 0, others = 0;
        // Starts far above anything drawn, so a model without renderers fails the height check as
        // well.
        float lowest = 1e9f;
        walk(*m, [&](GameObject& o) {
            for (auto& c : o.components()) {
                if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
                    ++renderers;
                    EXPECT_NE(r->material, nullptr) << o.path();
                    // Bottom of the part: its centre less half its height (upright parts).
                    lowest = std::min(lowest, o.position().y - o.lossyScale().y / 2);
                } else {
                    // Records the stray component and walks on, so one run names all the
                    // offenders.
                    ++others;
                    ADD_FAILURE() << o.path() << " carries a " << c->kindName();
                }
            }
        });
        EXPECT_GT(renderers, 0);
        EXPECT_EQ(others, 0);
        if (std::string(name) != "ArrowModel") {
            // Measured from the model's own origin, not from world zero. A part centred 0.75 above
            // it and 1.5 high has its bottom at 0 and passes.
            EXPECT_LT(lowest, m->position().y + 0.35f) << "floats above the ground";
        }
    }
}

TEST_F(ModelsTest, VehiclesHaveTheirWheelsWhereThePhysicsPutsThem) {
    struct Wheel {
        const char* model;
        const char* wheel;
        float x, y, z, radius;
    };
    // Places are local to the wheel's parent. Names ending in L have positive x, those ending in R
    // negative, and y equals the radius, so a tyre of radius 0.75 centred at 0.75 just touches the
    // model's zero height.
    const Wheel wheels[] = {
        {"TractorModel1", "WheelRL", 0.95f, 0.75f, -0.9f, 0.75f},
        {"TractorModel1", "WheelFR", -0.85f, 0.45f, 1.25f, 0.45f},
        {"TractorModel2", "WheelRR", -0.95f, 0.75f, -0.9f, 0.75f},
        {"TractorModel2", "WheelFL", 0.85f, 0.45f, 1.25f, 0.45f},
        {"HarvesterModel", "WheelFL", 1.45f, 0.9f, 1.6f, 0.9f},
        {"HarvesterModel", "WheelRR", -1.3f, 0.6f, -2.3f, 0.6f},
    };
    for (const Wheel& w : wheels) {
        SCOPED_TRACE(std::string(w.model) + "/" + w.wheel);
        ASSERT_NE(model(w.model), nullptr);
        GameObject* wheel = model(w.model)->findChild(w.wheel);
        ASSERT_NE(wheel, nullptr);
        Vec3 p = wheel->local().position;
        EXPECT_NEAR(p.x, w.x, 1e-4f);
        EXPECT_NEAR(p.y, w.y, 1e-4f);
        EXPECT_NEAR(p.z, w.z, 1e-4f);
        GameObject* tyre = wheel->findChild("Tyre");
        ASSERT_NE(tyre, nullptr);
        EXPECT_EQ(tyre->get<MeshRenderer>()->mesh, "wheel");
        // The wheel mesh has a half size of 0.5, so the scale is the diameter: 1.5 gives a radius
        // of 0.75.
        EXPECT_NEAR(tyre->local().scale.y / 2, w.radius, 1e-4f) << "tyre radius";
        // The wheel object itself is unscaled, so physics may spin and steer it freely.
        EXPECT_EQ(wheel->local().scale, (Vec3{1, 1, 1}));
    }
}

TEST_F(ModelsTest, EachTractorWearsItsOwnSharedPaint) {
    for (auto [name, paint] :
         {std::pair{"TractorModel1", "TractorPaint1"}, std::pair{"TractorModel2", "TractorPaint2"}}) {
        SCOPED_TRACE(name);
        Material* shared = rt->activeScene()->findMaterial(paint);
        ASSERT_NE(shared, nullptr);
        int painted = 0;
        ASSERT_NE(model(name), nullptr);
        // Compares material pointers, so a part with a separate material of the same colour would
        // not count as painted.
        walk(*model(name), [&](GameObject& o) {
            if (auto* r = o.get<MeshRenderer>(); r && r->material == shared) ++painted;
        });
        EXPECT_GE(painted, 5) << "hood, cab and guards take the paint";
    }
}

} // namespace
