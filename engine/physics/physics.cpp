#include "engine/physics/physics.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/physics/vehicle_input.hpp"

#include <algorithm>
#include <memory>

namespace engine::physics {

namespace {
std::unique_ptr<PhysicsWorld>& installed() {
    static std::unique_ptr<PhysicsWorld> w;
    return w;
}
} // namespace

void install(Runtime& rt) {
    auto& w = installed();
    if (w) {
        // Only one runtime lives at a time: the previous world belongs to a runtime that is gone,
        // or to this one.
        // Still among the live runtime's systems: installed twice on it. (A runtime that is gone
        // may have left its address to the new one, so the address alone proves nothing.)
        if (Runtime::exists()) {
            const auto& systems = Runtime::current().systems();
            if (std::find(systems.begin(), systems.end(), w.get()) != systems.end()) {
                Runtime::current().removeSystem(w.get());
                w->releaseHandles();
            }
        }
        w.reset();
    }
    w = std::make_unique<PhysicsWorld>(rt);
    rt.addSystem(w.get());
    vehicleInput().reset();
    if (Scene* s = rt.activeScene()) w->sceneActivated(*s);
}

PhysicsWorld* world() {
    auto& w = installed();
    if (!w || !Runtime::exists()) return nullptr;
    const auto& systems = Runtime::current().systems();
    return std::find(systems.begin(), systems.end(), w.get()) != systems.end() ? w.get() : nullptr;
}

VehicleInput& vehicleInput() {
    static VehicleInput input;
    return input;
}

VehicleController* drivenVehicle(Runtime& rt) {
    PhysicsWorld* w = world();
    if (!w || &w->runtime() != &rt) return nullptr;
    std::vector<VehicleController*> live;
    for (auto& v : w->vehicles())
        if (v->drivable() && v->controller().live()) live.push_back(&v->controller());
    if (live.empty()) return nullptr;
    std::sort(live.begin(), live.end(),
              [](auto* a, auto* b) { return a->owner().order() < b->owner().order(); });
    if (live.size() > 1) {
        std::vector<GameObject*> followed = w->followedVehicles();
        for (VehicleController* vc : live)
            if (std::find(followed.begin(), followed.end(), &vc->owner()) != followed.end()) return vc;
    }
    return live.front();
}

} // namespace engine::physics
