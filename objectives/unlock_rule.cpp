/*
 * Two helpers for level endings: one writes the progress value, the other stops a vehicle and
 * throws if a needed component is missing.
 */
#include "objectives/unlock_rule.hpp"

#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "state/game_keys.hpp"

void applyUnlockRule(int levelNumber, int levelToBe) {
    // With 5 as levelToBe, completing 5 or 7 writes that number and completing 3 writes nothing.
    if (levelNumber >= levelToBe) engine::rt().prefs().setInt(prefkey::kLevelUnlocked, levelNumber);
}

void freezeVehicle(engine::GameObject& vehicle, const char* cls, const char* field) {
    auto* controller = vehicle.get<engine::VehicleController>();
    if (!controller)
        throw engine::GameError(std::string(cls) + "." + field + ": '" + vehicle.path() +
                                "' has no VehicleController");
    controller->setEnabled(false);
    auto* body = vehicle.get<engine::RigidBody>();
    if (!body)
        throw engine::GameError(std::string(cls) + "." + field + ": '" + vehicle.path() +
                                "' has no RigidBody");
    // With only the controller off, the body would still answer to forces and could roll on.
    body->setKinematic(true);
}
