#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A place the tractor's hitch must not reach (a pond, a garden, the road beyond the yard). The
// hitch arriving shows this volume's fail panel and asks the host for an advertisement, once per
// instance; a restart arms it again. The level goes on: the count-down, the vehicles and the
// volume itself are left as they are.
// Objects in level1/triggers.json, under each hauling level's guidance trigger
// (level/tools/make_triggers.py, through objectives/tools/hauling.py); tests/scenarios/objectives/
class FailTrigger : public engine::Behaviour {
public:
    engine::ObjectRef LevelFailPanel;

    void start() override;
    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(FailTrigger)

private:
    bool once = true; // can still fire
};

// Sits on the trailer's grain load of level 14; it has no fields and does nothing.
class Level3carriageFill : public engine::Behaviour {
public:
    VEL_BEHAVIOUR(Level3carriageFill)
};
