// Placement: rotations, world and local placement through parents.
#include "tests/core/core_fixture.hpp"

#include <gmock/gmock.h>

using namespace engine;
using coretest::CoreTest;

namespace {
// Compares axis by axis, so a failure names the component that is off. The tolerance absorbs the
// rounding of float sines and cosines.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};
// Different angle triples can describe one rotation, such as a yaw of 200 and one of -160, so the
// angles that come back are turned into a quaternion again and the two rotations are compared.
TEST_P(EulerRoundTrip, ToEulerGivesBackTheSameRotation) {
    Vec3 e = GetParam();
    Quat q = Quat::euler(e.x, e.y, e.z);
    Vec3 back = q.toEuler();
    Quat q2 = Quat::euler(back.x, back.y, back.z);
    EXPECT_LT(angleBetween(q, q2), 1e-3f) << back.x << " " << back.y << " " << back.z;
}
// Pitches of 89.9 and -90 are the hard ones: looking straight up or down, yaw and roll turn about
// the same axis and can no longer be told apart.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{0, 90, 0}, Vec3{30, 0, 0}, Vec3{0, 0, 45},
                                           Vec3{10, 200, -30}, Vec3{89.9f, 10, 0}, Vec3{-90, 45, 0},
                                           Vec3{0, -179, 5}));

TEST(Rotation, YawTurnsForwardTowardsPlusX) {
    // y up, forward +z: a yaw of 90 degrees looks along +x.
    expectNear(Quat::euler(0, 90, 0).forward(), {1, 0, 0});
    // A negative pitch looks up.
    expectNear(Quat::euler(-90, 0, 0).forward(), {0, 1, 0});
    // The direction has length 5, so lookRotation has to cope with vectors that are not of unit
    // length.
    expectNear(Quat::lookRotation({0, 0, -5}).forward(), {0, 0, -1});
    expectNear(Quat::lookRotation({0, 3, 0}).forward(), {0, 1, 0}); // straight up still works
    Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(angleBetween(slerp(a, b, 0.5f), Quat::euler(0, 45, 0)), 0, 1e-3f);
}

TEST_F(CoreTest, WorldPlacementComposesParentsAndSurvivesReparenting) {
    auto s = newScene();
    GameObject& parent = s->createObject("Parent");
    GameObject& child = s->createObject("Child", &parent);
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(Quat::euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0), then
    // moved by the parent's (10, 0, 0), which gives (12, 0, 0).
    expectNear(child.position(), {12, 0, 0});
    EXPECT_LT(angleBetween(child.rotation(), Quat::euler(0, 90, 0)), 1e-4f);
    expectNear(child.lossyScale(), {2, 2, 2});
    // Moving the parent moves the child (the cached world matrix follows).
    uint64_t v = child.placementVersion();
    parent.setLocalPosition({0, 0, 0});
    // Nothing was set on the child itself; its version has to rise because an ancestor moved.
    EXPECT_GT(child.placementVersion(), v);
    expectNear(child.position(), {2, 0, 0});
    // World setters write the local placement through the parent.
    child.setPosition({0, 5, 0});
    expectNear(child.position(), {0, 5, 0});
    // The parent stands at the origin and its yaw leaves y alone, so only the scale of 2 is
    // undone: 5 / 2 = 2.5.
    expectNear(child.local().position, {0, 2.5f, 0});
    child.setRotation(Quat{});
    EXPECT_LT(angleBetween(child.rotation(), Quat{}), 1e-4f);
    // Reparenting keeps the world placement.
    child.setParent(nullptr);
    expectNear(child.position(), {0, 5, 0});
    // With no parent left, the factor 2 has to come from the child's own local scale.
    expectNear(child.lossyScale(), {2, 2, 2});
    EXPECT_EQ(child.path(), "/Child");
    child.setParent(&parent);
    expectNear(child.position(), {0, 5, 0});
    EXPECT_EQ(child.path(), "/Parent/Child");
    // No cycles.
    parent.setParent(&child);
    // The request to hang the parent under its own child is ignored, and the parent stays at the
    // root.
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(CoreTest, LookAtFacesThePoint) {
    auto s = newScene();
    GameObject& cam = s->createObject("Cam");
    cam.setPosition({0, 0, 0});
    cam.lookAt({0, 0, -10});
    expectNear(cam.rotation().forward(), {0, 0, -1});
    // The object still faces -z from the call before, so the result must depend on the target
    // alone and not on the earlier turn.
    cam.lookAt({5, 0, 0});
    expectNear(cam.rotation().forward(), {1, 0, 0});
}

TEST_F(CoreTest, ReparentingUnderASwitchedOffParentSwitchesTheObjectOff) {
    auto s = newScene();
    GameObject& off = s->createObject("Off");
    GameObject& obj = s->createObject("Obj");
    off.setActive(false);
    addRecorder(obj, "o");
    activate(std::move(s));
    obj.setParent(&off);
    EXPECT_FALSE(obj.activeInHierarchy());
    // obj goes active with the scene and is switched off by the reparenting alone, so exactly one
    // off call is expected: none would mean it was not told, two that it was told twice.
    EXPECT_EQ(coretest::countOf("o:off"), 1);
}
