// References an engine component cannot do without: refused at load (and so by `vellaria check`),
// and a mini-map truck the store picks but the scene left unset is reported once at run time.
#include "engine/core/components.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/scene_loader.hpp"

#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

namespace {

using coretest::CoreTest;
using engine::GameObject;
using engine::MiniMap;
using ::testing::ElementsAre;

// Each faulty scene must be refused with a message that names the file, the place in the JSON and
// the missing reference. A reference given as null counts as missing, just like one left out.
TEST_F(CoreTest, RequiredEngineReferencesAreCheckedAtLoad) {
    struct Case {
        const char* component;
        const char* place;
        const char* fault;
    } cases[] = {
        {R"({"type": "VehicleCamera", "distance": 9})", "/objects/1/components/0",
         "a VehicleCamera needs \"follow\""},
        {R"({"type": "VehicleCamera", "follow": null})", "/objects/1/components/0",
         "a VehicleCamera needs \"follow\""},
        {R"({"type": "VehicleController", "model": "lorry"})", "/objects/1/components/0",
         "a VehicleController needs \"hitch\""},
        {R"({"type": "MiniMap", "truck1": "/Truck"})", "/objects/1/components/0",
         "a MiniMap needs \"target\""},
    };
    // Truck is object 0 and Holder object 1, so the one component under test is at
    // /objects/1/components/0.
    for (const Case& c : cases) {
        writeScene(
            "Refs",
            std::string(
                R"({"version": 1, "objects": [{"name": "Truck"}, {"name": "Holder", "components": [)") +
                c.component + "]}]}");
        boot({"Refs"});
        try {
            rt->loadNow("Refs");
            // Reached only if loadNow returns, which means that the faulty scene was accepted.
            ADD_FAILURE() << c.component << ": loaded";
        } catch (const engine::SceneError& e) {
            const std::string msg = e.what();
            // Looks for the text anywhere in the message, so whatever stands before the file name
            // does not matter.
            EXPECT_NE(msg.find(std::string("Refs.json: ") + c.place + ": " + c.fault), std::string::npos)
                << c.component << ": " << msg;
        }
    }
    // Given, they load; a tractor needs no hitch.
    writeScene("Refs", R"({"version": 1, "objects": [{"name": "Truck"}, {"name": "Holder", "components": [
        {"type": "VehicleCamera", "follow": "/Truck"}, {"type": "MiniMap", "target": "/Truck"},
        {"type": "VehicleController", "model": "tractor"}]}]})");
    boot({"Refs"});
    EXPECT_NO_THROW(rt->loadNow("Refs"));
}

TEST_F(CoreTest, AMiniMapTruckTheStorePicksButTheSceneLeftUnsetIsToldOnce) {
    auto s = newScene();
    GameObject& t1 = s->createObject("Truck1");
    GameObject& start = s->createObject("Start");
    auto& map = s->createObject("Map").add<MiniMap>();
    // truck2 is left unset on purpose, so a stored Truck of 2 picks a reference that is not there.
    map.truck1 = &t1;
    map.target = &start;
    activate(std::move(s));
    rt->prefs().setInt("Truck", 2);
    // A hundred frames with the same bad pick may add one error, not a hundred.
    for (int i = 0; i < 100; ++i)
        rt->frame();
    EXPECT_EQ(map.target, &start) << "the map keeps what it shows";
    // A good pick in between makes the map follow Truck1 and arms the report again, so the next
    // change back to 2 is told a second time. That gives the two equal errors expected below.
    rt->prefs().setInt("Truck", 1);
    rt->frame();
    EXPECT_EQ(map.target, &t1);
    rt->prefs().setInt("Truck", 2);
    rt->frame();
    EXPECT_THAT(errors(),
                ElementsAre("error: /Map: MiniMap: MiniMap.truck2: reference not set (the store's Truck "
                            "is 2); the map keeps its target",
                            "error: /Map: MiniMap: MiniMap.truck2: reference not set (the store's Truck "
                            "is 2); the map keeps its target"))
        << "once per time the store picks it, not every frame";
}

} // namespace
