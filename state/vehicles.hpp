#pragma once

#include "engine/core/fields.hpp"

#include <string>

namespace engine {
class GameObject;
class RigidBody;
class VehicleController;
} // namespace engine

// Driving, freezing and releasing a vehicle: an object carrying a VehicleController and a
// RigidBody.
//
//     drive   = controller enabled, then the body non-kinematic (drivable, under physics)
//     freeze  = controller disabled, then the body kinematic (the player and physics let go)
//     release = the body non-kinematic, then the controller enabled
//
// Each behaviour keeps its own order of steps: where a sequence needs another shape (a level that
// enables the controller, switches a camera on and only then frees the body; a completion that
// disables the controller but leaves the body free), it uses the single steps below instead of
// the three compositions.
//
// A vehicle without the component a step needs is a wiring fault: the step throws
// engine::GameError naming the behaviour's class and field and the object's path, e.g.
// "LevelCompleteTriggers.Tractor: '/Tractor' has no VehicleController". Steps done before the
// fault stay done. The reference forms take the name from the behaviour's field; the object forms
// take it as `who` ("Class.Field", "Class.List[2]").
namespace vehicles {

engine::VehicleController& controllerOf(engine::GameObject& vehicle, const std::string& who);
engine::RigidBody& bodyOf(engine::GameObject& vehicle, const std::string& who);

void enableController(engine::GameObject& vehicle, const std::string& who);
void disableController(engine::GameObject& vehicle, const std::string& who);
void makeKinematic(engine::GameObject& vehicle, const std::string& who);
void makeNonKinematic(engine::GameObject& vehicle, const std::string& who);

void drive(engine::GameObject& vehicle, const std::string& who);
void freeze(engine::GameObject& vehicle, const std::string& who);
void release(engine::GameObject& vehicle, const std::string& who);

// The same, on a behaviour's reference field.
void enableController(const engine::ObjectRef& vehicle);
void disableController(const engine::ObjectRef& vehicle);
void makeKinematic(const engine::ObjectRef& vehicle);
void makeNonKinematic(const engine::ObjectRef& vehicle);

void drive(const engine::ObjectRef& vehicle);
void freeze(const engine::ObjectRef& vehicle);
void release(const engine::ObjectRef& vehicle);

} // namespace vehicles
