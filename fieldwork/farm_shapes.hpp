#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// One segment of the ploughing field of levels 1 to 3. The mounted implement driving into the
// segment turns it to the stage's surface (rows, straight lines, seed), raises the work counter
// and closes the segment. Segments are grouped in regions by their own tag ("Part1", "Part2",
// "Part3"); a region accepts work only inside its window of the counter, so the field is worked
// region by region.
// Objects in level1/field.json (fieldwork/tools/make_field.py); tests/scenarios/fieldwork/
class FarmShapes : public engine::Behaviour {
public:
    engine::ObjectRef PlaneRow;
    engine::ObjectRef PlaneStraight;
    engine::ObjectRef PlaneSeed;
    // Not used here: completion belongs to LevelCompleteManager.
    engine::ObjectRef LevelCompletePanel;
    engine::AnimatorList Anim;
    // Set once the plough has been lowered; kept for the rest of the run.
    static bool RowerDown;

    void start() override;
    void update() override {}
    void triggerEnter(engine::BoxCollider& other) override;
    // Bound to the plough's control: 1 lowers the plough.
    void AnimTriggers(int i);

    VEL_BEHAVIOUR(FarmShapes)
};
