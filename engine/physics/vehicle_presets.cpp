/*
 * Holds the fixed driving data of three vehicle models and hands it out by model name. Each make
 * function starts from a default VehiclePreset and overrides just the fields it names.
 * vehiclePreset() builds all three on its first call and returns a reference to one of them.
 */
#include "engine/physics/vehicle.hpp"

namespace engine::physics {

namespace {
// Left is +x: a vehicle looks along +z with y up.
VehiclePreset makeTractor() {
    VehiclePreset p;
    p.name = "tractor";
    p.topKmh = 25;
    p.reverseKmh = 10;
    p.engineForce = 12000; // about 4 t: 3 m/s^2 from standstill
    p.maxSteerDeg = 35;
    p.maxSteerDegFast = 20;
    p.wheels = {
        {{0.95f, 0.75f, -0.9f}, 0.75f, 0.45f, false, true, "WheelRL"},
        {{-0.95f, 0.75f, -0.9f}, 0.75f, 0.45f, false, true, "WheelRR"},
        {{0.85f, 0.45f, 1.25f}, 0.45f, 0.3f, true, false, "WheelFL"},
        {{-0.85f, 0.45f, 1.25f}, 0.45f, 0.3f, true, false, "WheelFR"},
    };
    return p;
}

VehiclePreset makeHarvester() {
    VehiclePreset p;
    p.name = "harvester";
    p.topKmh = 15;
    p.reverseKmh = 6;
    // 22000 N on about 9 t gives roughly 2.4 m/s^2.
    p.engineForce = 22000; // about 9 t
    p.maxSteerDeg = 30;
    p.maxSteerDegFast = 20;
    p.steerRate = 1.2f;
    // The flag pairs are swapped against the tractor: here the front wheels carry false, true.
    p.wheels = {
        {{1.45f, 0.9f, 1.6f}, 0.9f, 0.6f, false, true, "WheelFL"},
        {{-1.45f, 0.9f, 1.6f}, 0.9f, 0.6f, false, true, "WheelFR"},
        {{1.3f, 0.6f, -2.3f}, 0.6f, 0.4f, true, false, "WheelRL"},
        {{-1.3f, 0.6f, -2.3f}, 0.6f, 0.4f, true, false, "WheelRR"},
    };
    return p;
}

VehiclePreset makeLorry() {
    VehiclePreset p;
    p.name = "lorry";
    p.towed = true;
    p.topKmh = 25;
    p.reverseKmh = 10;
    p.eyeZ = 3.0f;
    p.eyeY = 0.6f;
    p.axleZ = -0.6f;
    // Both wheels share axleZ's -0.6.
    p.wheels = {
        {{1.0f, 0.5f, -0.6f}, 0.5f, 0.35f, false, false, "WheelL"},
        {{-1.0f, 0.5f, -0.6f}, 0.5f, 0.35f, false, false, "WheelR"},
    };
    return p;
}
} // namespace

// The match is exact, so "Lorry" or an empty name yields the tractor.
const VehiclePreset& vehiclePreset(const std::string& model) {
    static const VehiclePreset tractor = makeTractor();
    static const VehiclePreset harvester = makeHarvester();
    static const VehiclePreset lorry = makeLorry();
    if (model == "harvester") return harvester;
    if (model == "lorry") return lorry;
    return tractor;
}

} // namespace engine::physics
