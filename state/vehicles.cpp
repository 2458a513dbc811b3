/*
 * Switches a vehicle between being driven and being held, by its controller's enabled flag and its
 * body's kinematic flag. Each step looks its component up through controllerOf or bodyOf, which
 * throw when it is absent, so a step fails before it changes anything. The compositions only chain
 * two steps, and the reference forms only add the field's name.
 */
#include "state/vehicles.hpp"

#include "engine/core/components.hpp"
#include "engine/core/object.hpp"

namespace vehicles {

namespace {
// The class name becomes a std::string first, so that + joins text.
std::string nameOf(const engine::ObjectRef& ref) {
    return std::string(ref.name.cls) + "." + ref.name.field;
}

// Never returns, so callers may dereference their pointer right after the null check.
[[noreturn]] void lacks(engine::GameObject& vehicle, const std::string& who, const char* component) {
    throw engine::GameError(who + ": '" + vehicle.path() + "' has no " + component);
}
} // namespace

engine::VehicleController& controllerOf(engine::GameObject& vehicle, const std::string& who) {
    auto* c = vehicle.get<engine::VehicleController>();
    if (!c) lacks(vehicle, who, "VehicleController");
    return *c;
}

engine::RigidBody& bodyOf(engine::GameObject& vehicle, const std::string& who) {
    auto* b = vehicle.get<engine::RigidBody>();
    if (!b) lacks(vehicle, who, "RigidBody");
    return *b;
}

void enableController(engine::GameObject& vehicle, const std::string& who) {
    controllerOf(vehicle, who).setEnabled(true);
}

void disableController(engine::GameObject& vehicle, const std::string& who) {
    controllerOf(vehicle, who).setEnabled(false);
}

void makeKinematic(engine::GameObject& vehicle, const std::string& who) {
    bodyOf(vehicle, who).setKinematic(true);
}

void makeNonKinematic(engine::GameObject& vehicle, const std::string& who) {
    bodyOf(vehicle, who).setKinematic(false);
}

// Without a RigidBody the second step throws and the controller stays enabled.
void drive(engine::GameObject& vehicle, const std::string& who) {
    enableController(vehicle, who);
    makeNonKinematic(vehicle, who);
}

void freeze(engine::GameObject& vehicle, const std::string& who) {
    disableController(vehicle, who);
    makeKinematic(vehicle, who);
}

// Ends in the same state as drive; only the order differs, so without a controller the body is
// already free when the step throws.
void release(engine::GameObject& vehicle, const std::string& who) {
    makeNonKinematic(vehicle, who);
    enableController(vehicle, who);
}

void enableController(const engine::ObjectRef& vehicle) {
    enableController(*vehicle, nameOf(vehicle));
}
void disableController(const engine::ObjectRef& vehicle) {
    disableController(*vehicle, nameOf(vehicle));
}
void makeKinematic(const engine::ObjectRef& vehicle) {
    makeKinematic(*vehicle, nameOf(vehicle));
}
void makeNonKinematic(const engine::ObjectRef& vehicle) {
    makeNonKinematic(*vehicle, nameOf(vehicle));
}
void drive(const engine::ObjectRef& vehicle) {
    drive(*vehicle, nameOf(vehicle));
}
void freeze(const engine::ObjectRef& vehicle) {
    freeze(*vehicle, nameOf(vehicle));
}
void release(const engine::ObjectRef& vehicle) {
    release(*vehicle, nameOf(vehicle));
}

} // namespace vehicles
