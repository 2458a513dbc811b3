#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A segment of the small side plot: rows after ploughing in level 5, lines in level 9, seed in
// level 13, with no regions. Later levels show the surface the earlier stage left.
// Objects in level1/field.json (fieldwork/tools/make_field.py); tests/scenarios/fieldwork/
class Farm2 : public engine::Behaviour {
public:
    engine::ObjectRef PlaneRow;
    engine::ObjectRef PlaneStraight;
    engine::ObjectRef PlaneSeed;

    void start() override;
    void update() override {}
    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(Farm2)
};
