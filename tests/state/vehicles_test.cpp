// Drive, freeze and release: the state each leaves, the steps done before a missing component
// stops it, and errors that name the calling behaviour's field.
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/scene.hpp"
#include "state/vehicles.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Stands for any behaviour with a vehicle field.
class VehicleUser : public engine::Behaviour {
public:
    // The expected errors begin with VehicleUser.Vehicle, so renaming this class or field means
    // changing those texts too.
    engine::ObjectRef Vehicle;
    VEL_BEHAVIOUR(VehicleUser)
};

} // namespace

VEL_CLASS_TABLE(VehicleUser, VEL_FIELD(Vehicle))

namespace {

using Op = void (*)(const engine::ObjectRef&);

// One operation on one rig: which components it has, their state before, and the state expected
// after. The before and after values of an absent component are never read, so their values in
// such a row carry no meaning.
struct Case {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* what;
    Op op;
    bool hasController, hasBody;
    bool controllerBefore, kinematicBefore;
    bool controllerAfter, kinematicAfter;
    const char* error; // null: no error
};

class Vehicles : public ::testing::TestWithParam<Case> {};

TEST_P(Vehicles, LeaveTheStateOfTheirStepsAndNameTheField) {
    const Case& c = GetParam();
    engine::Scene scene("Test", 0);
    engine::GameObject& yard = scene.createObject("Yard");
    // The parent matters: it makes the rig's path /Yard/Rig, which the expected errors quote.
    engine::GameObject& rig = scene.createObject("Rig", &yard);
    // Both pointers stay null when the row leaves the component out, and the state checks at the
    // end are skipped for it.
    engine::VehicleController* controller = nullptr;
    engine::RigidBody* body = nullptr;
    if (c.hasController) {
        controller = &rig.add<engine::VehicleController>();
        controller->setEnabled(c.controllerBefore);
    }
    if (c.hasBody) {
        body = &rig.add<engine::RigidBody>();
        body->setKinematic(c.kinematicBefore);
    }
    engine::GameObject& userObj = scene.createObject("User");
    auto* user = static_cast<VehicleUser*>(engine::makeBehaviour(VehicleUser::staticClassInfo()));
    // The object owns the behaviour from here on; user is only a borrowed pointer to it.
    userObj.addComponent(std::unique_ptr<engine::Component>(user));
    user->Vehicle.set(&rig);

    std::string error;
    try {
        // The error is caught rather than left to end the test, because the state left by the
        // steps before the throw is checked next.
        c.op(user->Vehicle);
    } catch (const engine::GameError& e) {
        error = e.what();
    }
    // An empty string stands for no error, so a row with a null error also fails if the operation
    // throws with a message.
    EXPECT_EQ(error, c.error ? c.error : "");
    if (controller) {
        EXPECT_EQ(controller->enabled(), c.controllerAfter) << "controller";
    }
    if (body) {
        EXPECT_EQ(body->kinematic(), c.kinematicAfter) << "kinematic";
    }
}

const char* const kNoController = "VehicleUser.Vehicle: '/Yard/Rig' has no VehicleController";
const char* const kNoBody = "VehicleUser.Vehicle: '/Yard/Rig' has no RigidBody";

// To read a failing row, take DriveWithoutBody: the controller goes from off to on, then the body
// is missed and kNoBody is the error. In ReleaseWithoutController the body goes from kinematic to
// free first, and only then is the controller missed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vehicles,
    ::testing::Values(
        // what, op, has controller, has body, before (controller, kinematic), after, error
        Case{"DriveFrees", vehicles::drive, true, true, false, true, true, false, nullptr},
        Case{"FreezeHolds", vehicles::freeze, true, true, true, false, false, true, nullptr},
        Case{"ReleaseFrees", vehicles::release, true, true, false, true, true, false, nullptr},
        // The controller comes first in drive and freeze, the body first in release: a missing
        // second component leaves the first step done.
        Case{"DriveWithoutBody", vehicles::drive, true, false, false, true, true, true, kNoBody},
        Case{"DriveWithoutController", vehicles::drive, false, true, false, true, false, true, kNoController},
        Case{"FreezeWithoutBody", vehicles::freeze, true, false, true, false, false, false, kNoBody},
        Case{"ReleaseWithoutController", vehicles::release, false, true, false, true, false, false,
             kNoController},
        Case{"ReleaseWithoutBody", vehicles::release, true, false, false, true, false, true, kNoBody},
        // Single steps touch only their component.
        Case{"EnableController", vehicles::enableController, true, true, false, true, true, true, nullptr},
        Case{"MakeNonKinematic", vehicles::makeNonKinematic, true, true, false, true, false, false, nullptr},
        Case{"DisableWithoutController", vehicles::disableController, false, true, true, false, true, false,
             kNoController},
        Case{"MakeKinematicWithoutBody", vehicles::makeKinematic, true, false, true, false, true, false,
             kNoBody}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(VehiclesByObject, NameWhatTheCallerGives) {
    engine::Scene scene("Test", 0);
    engine::GameObject& cart = scene.createObject("Cart");
    // The cart has a body but no controller. As freeze turns to the controller first, that is the
    // component the error must name. The text given by the caller takes the place of the class and
    // field.
    cart.add<engine::RigidBody>();
    try {
        vehicles::freeze(cart, "Spot.Vehicles[2]");
        // Without this a call that throws nothing would pass, because the only check sits in the
        // catch block.
        FAIL() << "no error";
    } catch (const engine::GameError& e) {
        EXPECT_STREQ(e.what(), "Spot.Vehicles[2]: '/Cart' has no VehicleController");
    }
}

TEST(VehiclesByObject, AnUnsetReferenceIsTheFieldsOwnError) {
    engine::Scene scene("Test", 0);
    engine::GameObject& userObj = scene.createObject("User");
    auto* user = static_cast<VehicleUser*>(engine::makeBehaviour(VehicleUser::staticClassInfo()));
    userObj.addComponent(std::unique_ptr<engine::Component>(user));
    // Two checks in one: the inner catch compares the text and throws the error on, and
    // EXPECT_THROW then fails if there was no error at all. Vehicle is deliberately never set
    // here.
    EXPECT_THROW(
        {
            try {
                vehicles::drive(user->Vehicle);
            } catch (const engine::GameError& e) {
                EXPECT_STREQ(e.what(), "VehicleUser.Vehicle: reference not set");
                throw;
            }
        },
        engine::GameError);
}

} // namespace
