// Physics, vehicles and the chase camera, on Bullet.
//
// install() adds the physics System to a Runtime: rigid bodies and solid colliders live in a
// Bullet dynamics world; trigger volumes in a structure of our own (see trigger_set.hpp); drivable
// vehicles on Bullet's raycast vehicle (vehicle.hpp); the vehicle camera rig is moved after the
// frame's late ticks. The physics step is a fixed 1/60 s of scaled time.
#pragma once

namespace engine {
class Runtime;
class GameObject;
class VehicleController;
} // namespace engine

namespace engine::physics {

class PhysicsWorld;
class VehicleInput;

// Adds the physics system to `rt` (one per runtime; installing again on a new runtime replaces the
// previous runtime's system).
void install(Runtime& rt);
// Adds `drive` and `drive-to` to the scenario runner.
void registerScenarioCommands();

// The system installed on the live runtime, or null.
PhysicsWorld* world();
// Player controls for the driven vehicle, fed by the window layer (one per process; install()
// clears it).
VehicleInput& vehicleInput();

// The vehicle the player drives: the one whose controller is live (towed trailers excepted); with
// several, the one a live vehicle camera follows, else the first in scene order. Null if none.
VehicleController* drivenVehicle(Runtime& rt);

} // namespace engine::physics
