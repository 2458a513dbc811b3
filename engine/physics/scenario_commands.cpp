// The scenario runner's driving commands:
//   drive THROTTLE STEER SECONDS
//   drive-to X Z [reverse] [within METRES] [through] [timeout SECONDS]
#include "engine/core/runtime.hpp"
#include "engine/physics/autopilot.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/scenario/runner.hpp"
#include "engine/scenario/script.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine::physics {

namespace {
// Throws unless the whole text is one finite number: "12abc" fails on the count of characters
// used, "nan" and "inf" on the finite test. Exceptions from stof, for empty text or a value out of
// range, are swallowed so that all of these end in the same message.
float number(const std::string& cmd, const std::string& what, const std::string& text) {
    try {
        size_t used = 0;
        float v = std::stof(text, &used);
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    throw std::runtime_error(cmd + ": " + what + " must be a number, got '" + text + "'");
}

// Rounds up, so a wait is not cut short: at 1/60 s, 0.51 s is 30.6 frames and becomes 31.
long framesFor(double seconds, double frameTime) {
    // 1 s at 1/60 s is exactly 60 frames, whatever the rounding of the division.
    const double frames = std::ceil(seconds / frameTime - 1e-9);
    // Written as a negated comparison so that NaN is refused too, before the cast to long, which
    // is undefined for values that do not fit.
    if (!(frames <= double(scenario::kMaxFrames)))
        throw std::runtime_error(std::to_string(seconds) + " s is more than " +
                                 std::to_string(scenario::kMaxFrames) + " frames");
    return static_cast<long>(frames);
}

VehicleController& driven(ScenarioContext& ctx, const std::string& cmd) {
    // A vehicle that came live since the last step is still pending; flushing lets a command drive
    // it straight away.
    if (PhysicsWorld* w = world()) w->flush();
    VehicleController* v = drivenVehicle(ctx.runtime);
    if (!v) throw std::runtime_error(cmd + ": no driven vehicle (no live vehicle controller)");
    return *v;
}

// The vehicle is still simulated (not switched off, its scene not unloaded by the game meanwhile).
bool stillThere(const VehicleController* v) {
    PhysicsWorld* w = world();
    if (!w) return false;
    // Compares addresses without following `v`, which may point to a controller that has been
    // destroyed.
    for (auto& veh : w->vehicles())
        if (&veh->controller() == v) return true;
    return false;
}

std::string metres(float m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", m);
    return buf;
}

void driveCommand(ScenarioContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 3) throw std::runtime_error("drive: expected THROTTLE STEER SECONDS");
    float throttle = number("drive", "THROTTLE", args[0]);
    float steer = number("drive", "STEER", args[1]);
    float seconds = number("drive", "SECONDS", args[2]);
    if (throttle < -1 || throttle > 1 || steer < -1 || steer > 1)
        throw std::runtime_error("drive: THROTTLE and STEER must be between -1 and 1");
    if (seconds < 0) throw std::runtime_error("drive: SECONDS must not be negative");
    VehicleController& v = driven(ctx, "drive");
    long frames = framesFor(seconds, ctx.runtime.time().frameTime);
    // The game may freeze the vehicle or switch it off meanwhile: the frames run all the same.
    for (long i = 0; i < frames; ++i) {
        if (stillThere(&v)) {
            world()->claimControls();
            v.throttle = throttle;
            v.steer = steer;
            v.brake = 0;
        }
        ctx.step();
    }
    // Checked again, because the last step may have removed the vehicle. Throttle and steering
    // would otherwise keep their last values.
    if (stillThere(&v)) {
        v.throttle = 0;
        v.steer = 0;
    }
}

void driveToCommand(ScenarioContext& ctx, const std::vector<std::string>& args) {
    const char* usage = "drive-to: expected X Z [reverse] [within METRES] [through] [timeout SECONDS]";
    if (args.size() < 2) throw std::runtime_error(usage);
    Autopilot::Goal goal;
    goal.x = number("drive-to", "X", args[0]);
    goal.z = number("drive-to", "Z", args[1]);
    double timeout = 120;
    // Options may come in any order. Those with a value consume it through ++i; "within" or
    // "timeout" as the last word has no value and falls through to the usage error.
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "reverse") {
            goal.reverse = true;
        } else if (args[i] == "within" && i + 1 < args.size()) {
            goal.within = number("drive-to", "within", args[++i]);
            if (goal.within <= 0) throw std::runtime_error("drive-to: within must be positive");
        } else if (args[i] == "through") {
            goal.through = true;
        } else if (args[i] == "timeout" && i + 1 < args.size()) {
            timeout = number("drive-to", "timeout", args[++i]);
        } else {
            throw std::runtime_error(std::string(usage) + "; unexpected '" + args[i] + "'");
        }
    }
    VehicleController& v = driven(ctx, "drive-to");
    Autopilot pilot(goal);
    long limit = framesFor(timeout, ctx.runtime.time().frameTime);
    // The presence check comes first, as drive() needs a valid controller. Arrival is tested
    // before the limit, so reaching the goal in the last permitted step still succeeds. The
    // default of 120 s at 1/60 s allows 7200 steps, and a timeout of 0 allows one drive() call and
    // no step.
    for (long frame = 0;; ++frame) {
        if (!stillThere(&v))
            throw std::runtime_error("drive-to " + args[0] + " " + args[1] +
                                     ": the vehicle is gone (switched off or unloaded)");
        if (pilot.drive(v)) return;
        if (frame >= limit)
            throw std::runtime_error("drive-to " + args[0] + " " + args[1] + ": timed out after " +
                                     metres(float(timeout)) + " s, " + metres(pilot.distanceLeft(v)) +
                                     " m left");
        ctx.step();
    }
}
} // namespace

void registerScenarioCommands() {
    registerScenarioCommand("drive", driveCommand);
    registerScenarioCommand("drive-to", driveToCommand);
}

} // namespace engine::physics
