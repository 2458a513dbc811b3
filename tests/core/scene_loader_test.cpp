/*
 * Loads JSON scenes from the test assets and checks the object trees, component values, references
 * and error messages that come out. The good scene is loaded once and shared by its tests, which
 * only read it, so they do not depend on the order they run in. Expected references are compared
 * as pointers, so a field must hold the very object or component that a path lookup finds in the
 * same scene. The grid test loads one file into two scenes and compares the places. The error
 * tests load faulty files, each into a fresh scene, and match the start of the message exactly and
 * the description by a part of it.
 */
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

// A behaviour with a field of every kind, for wiring checks.
class LoaderProbe : public engine::Behaviour {
public:
    engine::ObjectRef Target;
    engine::PlacementRef Spot;
    engine::ObjectList Items;
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    engine::SliderRef Bar;
    engine::TextLabelRef Label;
    engine::ImageRef Pic;
    engine::AnimatorRef Anim;
    engine::AnimatorList Anims;
    engine::EmitterRef Fx;
    engine::MaterialRef Paint;
    engine::MaterialList Paints;
    engine::RendererRef Body;
    // Referring to its own class lets one probe stand on both ends of a link: the Manager's probe
    // points at the crate's probe, and its list also points back at itself.
    engine::BehaviourRef<LoaderProbe> Peer;
    engine::BehaviourList<LoaderProbe> Peers;
    // Starts at -1 because Ping stores 0, so a call to Ping can be told from no call at all.
    int picked = -1;
    void Ping() { picked = 0; }
    void Pick(int i) { picked = i; }
    VEL_BEHAVIOUR(LoaderProbe)
};

// Scene files address fields and handlers by the names listed here, as in
// /behaviours/0/fields/Target, so renaming a member means changing the JSON and the expected
// messages too. The picked member is not listed, as it only records what the handlers did.
VEL_CLASS_TABLE(LoaderProbe, VEL_FIELD(Target), VEL_FIELD(Spot), VEL_FIELD(Items), VEL_FIELD(count),
                VEL_FIELD(speed), VEL_FIELD(on), VEL_FIELD(label), VEL_FIELD(Bar), VEL_FIELD(Label),
                VEL_FIELD(Pic), VEL_FIELD(Anim), VEL_FIELD(Anims), VEL_FIELD(Fx), VEL_FIELD(Paint),
                VEL_FIELD(Paints), VEL_FIELD(Body), VEL_FIELD(Peer), VEL_FIELD(Peers), VEL_HANDLER(Ping),
                VEL_HANDLER(Pick))

namespace {

// The loader looks for scenes/<name>.json below this folder, and its messages begin with this same
// path, which the error tests rely on when they build the expected start of a message.
const std::string kAssets = std::string(VELLARIA_TESTS_DIR) + "/core/assets";

// Throws instead of returning null, so a wrong path ends the test with the path in its message
// rather than with a null dereference. The reference points into the scene and is good only while
// the scene lives.
engine::GameObject& at(engine::Scene& s, const std::string& path) {
    engine::GameObject* o = s.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// Fails in two distinct ways: at() throws when the path finds no object, and the check here throws
// when the object is there but lacks a T.
template <class T> T& comp(engine::Scene& s, const std::string& path) {
    T* c = at(s, path).get<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
}

// Compares each axis with an absolute tolerance. At the largest value used here, 111.5,
// neighbouring floats are about 7.6e-6 apart, so 1e-5 allows roughly one rounding step and leaves
// little room for larger coordinates.
void expectNear(const engine::Vec3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_NEAR(v.z, z, 1e-5);
}

class GoodScene : public ::testing::Test {
protected:
    // Runs once before the first test of this suite, not before each one. A test that changed the
    // scene would therefore change it for the tests after it.
    static void SetUpTestSuite() {
        scene = new engine::Scene("Good", 0);
        // The loader fills a scene that the caller has made and owns; it does not return one.
        engine::loadSceneFile(kAssets, "Good", *scene);
    }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
    }
    // Static because GoogleTest makes a new fixture object for each test, while the loaded scene
    // has to outlast them all.
    static engine::Scene* scene;
};
engine::Scene* GoodScene::scene = nullptr;

TEST_F(GoodScene, IncludeStandsInPlaceAndGridCopiesComeRowByRow) {
    std::vector<std::string> names;
    for (auto* o : scene->sceneOrder())
        names.push_back(o->name());
    // An ASSERT, since the code below copies the first eight names and reads index 14, which would
    // run past the end of a shorter list.
    ASSERT_GE(names.size(), 16u);
    std::vector<std::string> head(names.begin(), names.begin() + 8);
    EXPECT_EQ(head,
              (std::vector<std::string>{"Ground", "Field", "W0_0", "W0_1", "W0_2", "W1_0", "W1_1", "W1_2"}));
    // The order goes depth first and the grid begins at index 2, after Ground and Field. With 3
    // columns, row 3 column 2 is at 2 + 3 * 3 + 2 = 13, and Pause follows once Field's 12 children
    // are done.
    EXPECT_EQ(names[13], "W3_2");
    EXPECT_EQ(names[14], "Pause");
    EXPECT_EQ(at(*scene, "/Field").children().size(), 12u);
}

TEST_F(GoodScene, GridPlacesCopiesAndTagsRowRanges) {
    // origin + (col * 1.5, 0, row * 2), under a parent at x = 100
    expectNear(at(*scene, "/Field/W0_0").local().position, 10, 0, 50);
    // Names are row then column, so W2_1 is row 2, column 1: x = 10 + 1 * 1.5 = 11.5 and z = 50 +
    // 2 * 2 = 54.
    expectNear(at(*scene, "/Field/W2_1").local().position, 11.5f, 0, 54);
    // position() is in world space, so the parent's x of 100 is added to the local 11.5.
    expectNear(at(*scene, "/Field/W2_1").position(), 111.5f, 0, 54);
    // The prefab's own placement and components come along.
    expectNear(at(*scene, "/Field/W2_1").local().scale, 1, 2, 1);
    EXPECT_TRUE(comp<engine::BoxCollider>(*scene, "/Field/W1_1").trigger);
    // Compares pointers: the copies share the scene's one Wheat material instead of each holding
    // its own.
    EXPECT_EQ(comp<engine::MeshRenderer>(*scene, "/Field/W1_1").material, scene->findMaterial("Wheat"));

    // Rows 0 and 1 are Wheat and rows 2 and 3 are Wheat2, except that W3_2 is Wheat3 while its
    // neighbour W3_1 is not, so a tag can also apply to just part of a row.
    struct Case {
        const char* path;
        const char* tag;
    } cases[] = {{"/Field/W0_0", "Wheat"},  {"/Field/W1_2", "Wheat"},  {"/Field/W2_0", "Wheat2"},
                 {"/Field/W3_1", "Wheat2"}, {"/Field/W3_2", "Wheat3"}, {"/Field/W2_2", "Wheat2"}};
    for (auto& c : cases)
        EXPECT_EQ(at(*scene, c.path).tag(), c.tag) << c.path;
}

TEST_F(GoodScene, PrefabOverridesReplaceMergeAndAppend) {
    auto& pause = at(*scene, "/Pause");
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_EQ(pause.tag(), "Ui"); // kept from the prefab
    EXPECT_FLOAT_EQ(comp<engine::UiRect>(*scene, "/Pause").size[0], 200);
    auto& img = comp<engine::Image>(*scene, "/Pause");
    // Colours are written as 0 to 255 in the file and held as 0 to 1, so 10 becomes about 0.039.
    EXPECT_NEAR(img.colour.r, 10 / 255.f, 1e-6);
    EXPECT_NEAR(img.colour.a, 1.f, 1e-6); // the override gives [r, g, b]: alpha is not the prefab's 200
    // Children given by the override are added after the prefab's own and do not replace them, so
    // Title stays first and Extra comes second.
    ASSERT_EQ(pause.children().size(), 2u);
    EXPECT_EQ(pause.children()[0]->name(), "Title");
    EXPECT_EQ(pause.children()[1]->name(), "Extra");
    EXPECT_EQ(comp<engine::TextLabel>(*scene, "/Pause/Title").text, "Base");

    // A prefab built on another prefab, with a field override on top.
    auto& crate = at(*scene, "/Crate1");
    expectNear(crate.local().position, 5, 0, 5);
    EXPECT_EQ(comp<engine::MeshRenderer>(*scene, "/Crate1").mesh, "box");
    auto* probe = crate.get<LoaderProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 4);
}

TEST_F(GoodScene, ComponentsReadEveryKey) {
    auto& t = at(*scene, "/Tractor");
    EXPECT_EQ(t.tag(), "Tractor");
    expectNear(t.local().scale, 2, 2, 2);
    // An unturned object faces +z, so a yaw of 90 degrees makes it face +x.
    expectNear(t.local().rotation.forward(), 1, 0, 0); // yaw 90
    auto& box = comp<engine::BoxCollider>(*scene, "/Tractor");
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(box.trigger);
    expectNear(box.size, 2, 1, 3);
    auto& rb = comp<engine::RigidBody>(*scene, "/Tractor");
    EXPECT_TRUE(rb.kinematic());
    EXPECT_FLOAT_EQ(rb.mass, 1500);
    auto& vc = comp<engine::VehicleController>(*scene, "/Tractor");
    EXPECT_EQ(vc.model, "harvester");
    EXPECT_FALSE(vc.enabled());
    EXPECT_EQ(vc.hitch, &at(*scene, "/Tractor/Hitch"));
    auto& mr = comp<engine::MeshRenderer>(*scene, "/Tractor");
    EXPECT_EQ(mr.mesh, "cylinder");
    EXPECT_FALSE(mr.castShadows);
    EXPECT_EQ(mr.material->name, "Red");
    auto& an = comp<engine::Animator>(*scene, "/Tractor");
    // Checked first because at() throws when the clip is absent, which would hide the plainer
    // message of this check.
    ASSERT_EQ(an.clips.count("Lift"), 1u);
    const auto& clip = an.clips.at("Lift");
    EXPECT_TRUE(clip.loop);
    ASSERT_EQ(clip.tracks.size(), 1u);
    // The track's target is a path relative to the object that holds the Animator, so Hitch here
    // means /Tractor/Hitch.
    EXPECT_EQ(clip.tracks[0].target, "Hitch");
    ASSERT_EQ(clip.tracks[0].keys.size(), 2u);
    // A key may give a position, a rotation or both. The flags record which were given, so that a
    // value left out is not taken for a zero one.
    EXPECT_TRUE(clip.tracks[0].keys[0].hasPosition);
    EXPECT_FALSE(clip.tracks[0].keys[0].hasRotation);
    EXPECT_TRUE(clip.tracks[0].keys[1].hasRotation);
    auto& fx = comp<engine::ParticleEmitter>(*scene, "/Tractor");
    EXPECT_TRUE(fx.playOnStart);
    EXPECT_FLOAT_EQ(fx.colour.b, 0);

    auto& cam = comp<engine::Camera>(*scene, "/Camera");
    EXPECT_FLOAT_EQ(cam.fovDeg, 50);
    EXPECT_EQ(cam.depth, 2);
    EXPECT_EQ(comp<engine::VehicleCamera>(*scene, "/Camera").follow, &t);
    auto& mm = comp<engine::MiniMap>(*scene, "/Camera");
    EXPECT_EQ(mm.truck1, &t);
    // A reference that is not set stays null without making the load fail, unlike a path that
    // leads to no object.
    EXPECT_EQ(mm.truck2, nullptr);
    EXPECT_EQ(mm.target, &at(*scene, "/Field/W0_0"));

    auto& bar = comp<engine::Slider>(*scene, "/Canvas/Bar");
    EXPECT_FLOAT_EQ(bar.max, 20);
    EXPECT_FLOAT_EQ(bar.value(), 5.5f);
    EXPECT_TRUE(comp<engine::UiRect>(*scene, "/Canvas").stretch);
    // Covers text outside ASCII and escaped quotes together; both must arrive unchanged as UTF-8.
    EXPECT_EQ(comp<engine::TextLabel>(*scene, "/Canvas/Time").text, "时间 \"0\"");
    EXPECT_EQ(comp<engine::TextLabel>(*scene, "/Canvas/Time").align, -1);

    auto* soil = scene->findMaterial("Soil");
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->texture, "rows");
    EXPECT_NEAR(soil->colour.a, 128 / 255.f, 1e-6);
}

// The Manager's probe points at objects elsewhere in the tree, some of them built later, so paths
// can be looked up only when all objects and components exist. Each kind of reference field is
// checked against a separate lookup.
TEST_F(GoodScene, ReferencesResolveAfterTheWholeTree) {
    auto* p = at(*scene, "/Manager").get<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    // A disabled behaviour still has its fields filled and its references resolved.
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(p->Target.raw(), &at(*scene, "/Tractor/Hitch")); // absolute
    EXPECT_EQ(p->Spot.raw(), &at(*scene, "/Manager/Spot"));    // relative
    ASSERT_EQ(p->Items.size(), 3);
    EXPECT_EQ(p->Items.items()[0], &at(*scene, "/Tractor"));
    EXPECT_EQ(p->Items.items()[1], nullptr);                   // null leaves the entry unset
    EXPECT_EQ(p->Items.items()[2], &at(*scene, "/Canvas/Go")); // an object built after this one
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->on);
    EXPECT_EQ(p->label, "说 \"hi\"");
    // For component fields the file names only an object; the loader takes from it the component
    // that fits the field's type, and fails if the object has none.
    EXPECT_EQ(p->Bar.raw(), &comp<engine::Slider>(*scene, "/Canvas/Bar"));
    EXPECT_EQ(p->Label.raw(), &comp<engine::TextLabel>(*scene, "/Canvas/Time"));
    EXPECT_EQ(p->Pic.raw(), &comp<engine::Image>(*scene, "/Pause"));
    EXPECT_EQ(p->Anim.raw(), &comp<engine::Animator>(*scene, "/Tractor"));
    ASSERT_EQ(p->Anims.size(), 1);
    EXPECT_EQ(p->Anims.items()[0], &comp<engine::Animator>(*scene, "/Tractor"));
    EXPECT_EQ(p->Fx.raw(), &comp<engine::ParticleEmitter>(*scene, "/Tractor"));
    EXPECT_EQ(p->Body.raw(), &comp<engine::MeshRenderer>(*scene, "/Tractor"));
    // Materials are given by name, not by path, and resolve to the scene's shared material.
    EXPECT_EQ(p->Paint.raw(), scene->findMaterial("Soil"));
    ASSERT_EQ(p->Paints.size(), 2);
    EXPECT_EQ(p->Paints.items()[0], scene->findMaterial("Red"));
    // Behaviour references: the behaviour of that class on the object at the path.
    auto* crate = at(*scene, "/Crate1").get<LoaderProbe>();
    EXPECT_EQ(p->Peer.raw(), crate);
    ASSERT_EQ(p->Peers.size(), 3);
    EXPECT_EQ(p->Peers.items()[0], crate);
    EXPECT_EQ(p->Peers.items()[1], nullptr);
    // The list's operator[] yields the behaviour itself, so its address is taken to compare it
    // with p. The entry leads back to the behaviour that holds it, which is allowed.
    EXPECT_EQ(&p->Peers[2], p);
    // quat [w, x, y, z] = a half turn about y
    expectNear(at(*scene, "/Manager/Spot").local().rotation.forward(), 0, 0, -1);
}

TEST_F(GoodScene, ButtonBindingsCarryTargetHandlerAndArgument) {
    auto& b = comp<engine::Button>(*scene, "/Canvas/Go");
    ASSERT_EQ(b.bindings.size(), 2u);
    EXPECT_EQ(b.bindings[0].target, &at(*scene, "/Manager"));
    // A binding keeps its class and method as text next to a resolved target. The loader still
    // checks both names on loading, as the unknown_handler and binding_class_absent cases below
    // show.
    EXPECT_EQ(b.bindings[0].cls, "LoaderProbe");
    EXPECT_EQ(b.bindings[0].method, "Pick");
    EXPECT_TRUE(b.bindings[0].hasArg);
    EXPECT_EQ(b.bindings[0].arg, 3);
    EXPECT_EQ(b.bindings[1].method, "Ping");
    // Ping takes no argument, so the binding has none. A binding to Pick without one is refused,
    // as in the binding_missing_arg case.
    EXPECT_FALSE(b.bindings[1].hasArg);
}

TEST(SceneGrid, JitterIsDeterministicAndBoundedAndOverridesReachEveryCopy) {
    engine::Scene a("Jitter", 0), b("Jitter", 0);
    engine::loadSceneFile(kAssets, "Jitter", a);
    engine::loadSceneFile(kAssets, "Jitter", b);
    // 5 rows of 6 copies, which is why the last one is Stalk_4_5.
    ASSERT_EQ(a.roots().size(), 30u);
    EXPECT_EQ(a.roots().back()->name(), "Stalk_4_5"); // the default name pattern
    float largest = 0;
    for (size_t i = 0; i < a.roots().size(); ++i) {
        const engine::GameObject& o = *a.roots()[i];
        // Roots come row by row, so the index gives the cell back: copy 8 is row 1, column 2, with
        // its unshifted place at x = 4, z = 3.
        int row = static_cast<int>(i) / 6, col = static_cast<int>(i) % 6;
        engine::Vec3 p = o.local().position;
        // Compared exactly, without a tolerance: the jitter has to depend on nothing that differs
        // between two loads.
        EXPECT_EQ(p, b.roots()[i]->local().position) << o.name() << ": the same file gives the same places";
        float dx = p.x - col * 2.f, dz = p.z - row * 3.f;
        EXPECT_LE(std::fabs(dx), 0.25f) << o.name();
        EXPECT_LE(std::fabs(dz), 0.25f) << o.name();
        EXPECT_EQ(p.y, 0.f) << o.name() << ": the grid places copies, the prefab's own position is replaced";
        // Keeps the largest shift on either axis over all copies. The bounds above would also hold
        // with no jitter at all, so the check after the loop needs this value.
        largest = std::max({largest, std::fabs(dx), std::fabs(dz)});
        ASSERT_NE(o.get<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(o.get<engine::MeshRenderer>()->material, a.findMaterial("Red")) << o.name();
    }
    EXPECT_GT(largest, 0.05f) << "jitter moves copies off the grid";
}

// Every kind of fault names the file, the JSON pointer and the fault.
TEST(SceneErrors, NameFilePlaceAndFault) {
    // The scene and the file differ when the fault sits in an included file: loading cycle_a
    // reports cycle_b.json, where the include that closes the circle stands.
    struct Case {
        const char* scene; // under scenes/bad/
        const char* file;  // the file the fault is in, under scenes/
        const char* place; // JSON pointer, or the line and column of a parse error
        const char* fault; // part of the message
    } cases[] = {
        {"parse", "bad/parse.json", "line 3, column 31", "syntax error"},
        {"version", "bad/version.json", "/version", "unknown version 2"},
        {"unknown_class", "bad/unknown_class.json", "/objects/0/behaviours/0/class",
         "unknown behaviour class 'NoSuchClass'"},
        {"unknown_component", "bad/unknown_component.json", "/objects/0/components/0/type",
         "unknown component type 'Wobble'"},
        {"behaviour_as_component", "bad/behaviour_as_component.json", "/objects/0/components/0/type",
         "behaviours go under"},
        {"unknown_field", "bad/unknown_field.json", "/objects/0/behaviours/0/fields/nope",
         "class LoaderProbe has no field 'nope'"},
        {"int_not_whole", "bad/int_not_whole.json", "/objects/0/behaviours/0/fields/count",
         "expected a whole number"},
        {"bool_as_text", "bad/bool_as_text.json", "/objects/0/behaviours/0/fields/on",
         "expected true or false"},
        {"ref_not_path", "bad/ref_not_path.json", "/objects/1/behaviours/0/fields/Target", "expected a path"},
        {"list_entry_wrong", "bad/list_entry_wrong.json", "/objects/1/behaviours/0/fields/Items/1",
         "expected a path"},
        {"missing_object", "bad/missing_object.json", "/objects/0/behaviours/0/fields/Target",
         "no object at '/Nowhere'"},
        {"missing_in_list", "bad/missing_in_list.json", "/objects/1/behaviours/0/fields/Items/1",
         "no object at '/Ad2'"},
        {"missing_relative", "bad/missing_relative.json", "/objects/0/behaviours/0/fields/Spot",
         "no object at '/M/Child'"},
        {"path_without_root", "bad/path_without_root.json", "/objects/1/behaviours/0/fields/Target",
         "'A' is not a path"},
        {"no_such_component", "bad/no_such_component.json", "/objects/1/behaviours/0/fields/Bar",
         "object '/A' has no Slider"},
        {"behaviour_wrong_class", "bad/behaviour_wrong_class.json", "/objects/1/behaviours/0/fields/Peer",
         "object '/A' has no behaviour of class LoaderProbe"},
        {"behaviour_list_wrong_class", "bad/behaviour_list_wrong_class.json",
         "/objects/1/behaviours/0/fields/Peers/1", "object '/A' has no behaviour of class LoaderProbe"},
        {"behaviour_list_missing", "bad/behaviour_list_missing.json",
         "/objects/1/behaviours/0/fields/Peers/0", "no object at '/Gone'"},
        {"behaviour_list_not_array", "bad/behaviour_list_not_array.json",
         "/objects/0/behaviours/0/fields/Peers",
         "expected an array of paths to objects with a behaviour of class LoaderProbe, got a text \"/M\" "
         "(field Peers of LoaderProbe is behaviour list of class LoaderProbe)"},
        {"unknown_material", "bad/unknown_material.json", "/objects/0/behaviours/0/fields/Paint",
         "unknown material 'Blue'"},
        {"unknown_handler", "bad/unknown_handler.json", "/objects/1/components/0/onClick/0/method",
         "has no handler 'Nope'"},
        {"binding_class_absent", "bad/binding_class_absent.json", "/objects/1/components/0/onClick/0/class",
         "has no behaviour of class LoaderProbe"},
        {"binding_missing_arg", "bad/binding_missing_arg.json", "/objects/1/components/0/onClick/0",
         "takes an int"},
        {"binding_target_missing", "bad/binding_target_missing.json",
         "/objects/0/components/0/onClick/0/target", "no object at '/Gone'"},
        {"component_key", "bad/component_key.json", "/objects/0/components/0/sise",
         "unknown key 'sise' for BoxCollider"},
        {"object_key", "bad/object_key.json", "/objects/0/positon", "unknown key 'positon' for an object"},
        {"vector_short", "bad/vector_short.json", "/objects/0/position", "expected [x, y, z]"},
        {"duplicate_sibling", "bad/duplicate_sibling.json", "/objects/0/children/1/name",
         "already named 'X'"},
        {"no_name", "bad/no_name.json", "/objects/0", "needs a \"name\""},
        {"missing_include", "bad/missing_include.json", "/objects/0/include",
         "cannot read 'bad/parts/absent.json'"},
        {"cycle_a", "bad/cycle_b.json", "/objects/0/include",
         "include cycle: bad/cycle_a.json -> bad/cycle_b.json -> bad/cycle_a.json"},
        {"include_of_bad", "bad/parts/broken.json", "/objects/0/behaviours/0/class",
         "unknown behaviour class 'Nope'"},
        {"unknown_prefab", "bad/unknown_prefab.json", "/objects/0/prefab", "unknown prefab 'Ghost'"},
        {"bad_in_prefab", "bad/bad_in_prefab.json", "/prefabs/Thing/behaviours/0/fields/speed", "used at"},
        {"override_target", "bad/override_target.json", "/objects/0/overrides/LoaderProbe",
         "no behaviour or component 'LoaderProbe'"},
        {"grid_tag_range", "bad/grid_tag_range.json", "/objects/0/grid/tags/0/rows",
         "not within the grid's 4 rows"},
        {"grid_duplicate_names", "bad/grid_duplicate_names.json", "/objects/0/grid/name",
         "already named 'W0'"},
        {"anim_target", "bad/anim_target.json", "/objects/0/components/0/clips/Go/tracks/0/target",
         "no object at '/M/Arm'"},
        {"colour_range", "bad/colour_range.json", "/objects/0/components/0/colour/1", "0 to 255"},
        {"mesh_name", "bad/mesh_name.json", "/objects/0/components/0/mesh", "expected one of box"},
        {"material_redefined", "bad/parts/red_again.json", "/materials/Red", "defined again"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that whatever a failed load has already built cannot
        // affect the next one.
        engine::Scene scene(c.scene, 0);
        try {
            engine::loadSceneFile(kAssets, std::string("bad/") + c.scene, scene);
            // Reached only when nothing was thrown. It does not stop the loop, so one run reports
            // all the cases that fail.
            ADD_FAILURE() << c.scene << ": loaded without an error";
        } catch (const engine::SceneError& e) {
            std::string msg = e.what();
            // For the version case this gives the assets folder followed by
            // "/scenes/bad/version.json: /version: ".
            std::string head = kAssets + "/scenes/" + c.file + ": " + c.place + ": ";
            // rfind with position 0 can match only at the very start, so this tests for a prefix
            // without searching the rest of the message.
            EXPECT_EQ(msg.rfind(head, 0), 0u)
                << c.scene << ":\n  got:  " << msg << "\n  want: " << head << "...";
            EXPECT_NE(msg.find(c.fault), std::string::npos) << c.scene << ": " << msg;
        }
    }
}

TEST(SceneErrors, MissingSceneFileAndProjectFaults) {
    engine::Scene scene("Nope", 0);
    try {
        engine::loadSceneFile(kAssets, "NoSuchScene", scene);
        ADD_FAILURE() << "loaded a missing scene";
    } catch (const engine::SceneError& e) {
        // When the file itself cannot be read there is no place inside it to name, so the fault
        // follows the file name directly.
        EXPECT_NE(std::string(e.what()).find("scenes/NoSuchScene.json: cannot read"), std::string::npos)
            << e.what();
    }
    // Reads the game's own assets folder, not the test one, so this also fails if the first scene
    // in the real project's list stops being Main.
    EXPECT_EQ(engine::loadProjectFile(std::string(VELLARIA_ASSETS_DIR)).front(), "Main");
    EXPECT_THROW(engine::loadProjectFile(kAssets + "/no-such-folder"), engine::SceneError);
}

} // namespace
