// A fresh runtime with physics on an empty scene, and helpers to build small worlds in code.
#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/temp_folder.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"

#include <memory>
#include <string>
#include <vector>

namespace phystest {

// Records every trigger callback it gets as "SELF>OTHER" (enter) or "SELF<OTHER" (leave).
class TriggerProbe : public engine::Behaviour {
public:
    int seen = 0; // callbacks received
    void triggerEnter(engine::BoxCollider& other) override;
    void triggerLeave(engine::BoxCollider& other) override;
    VEL_BEHAVIOUR(TriggerProbe)
};

// Switches Target off when anything enters its volume (a vehicle switched off mid-drive).
class SwitchOffOnEnter : public engine::Behaviour {
public:
    engine::ObjectRef Target;
    void triggerEnter(engine::BoxCollider&) override { Target->setActive(false); }
    VEL_BEHAVIOUR(SwitchOffOnEnter)
};

std::vector<std::string>& callbacks();
int count(const std::string& entry);

class Harness {
public:
    explicit Harness(const std::string& scene = "Empty");
    ~Harness();

    engine::Runtime& rt() { return *m_rt; }
    engine::Scene& scene() { return *m_rt->activeScene(); }
    engine::physics::PhysicsWorld& world() { return *engine::physics::world(); }

    engine::GameObject& object(const std::string& name, engine::Vec3 pos = {},
                               engine::GameObject* parent = nullptr);
    engine::BoxCollider& box(engine::GameObject& obj, engine::Vec3 size, bool trigger,
                             engine::Vec3 center = {});
    engine::RigidBody& body(engine::GameObject& obj, bool kinematic, float mass = 1000);
    // A trigger box with a probe on its object.
    engine::GameObject& probeBox(const std::string& name, engine::Vec3 pos, engine::Vec3 size,
                                 bool trigger = true, engine::GameObject* parent = nullptr);
    engine::GameObject& ground(float y = 0);
    // A vehicle laid out as the game's tractor or harvester (tagged hitch bodies included).
    engine::GameObject& tractor(const std::string& name, engine::Vec3 pos, float yawDeg = 0);
    engine::GameObject& harvester(const std::string& name, engine::Vec3 pos);
    engine::GameObject& lorry(const std::string& name, engine::GameObject& hitch);
    engine::GameObject& camera(engine::GameObject* follow);

    void frames(int n = 1);
    void seconds(double s);

private:
    std::unique_ptr<engine::Runtime> m_rt;
    engine::TempFolder m_temp{"vellaria-physics-test"};
    std::string m_prefs;
};

} // namespace phystest
