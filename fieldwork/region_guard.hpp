#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A volume over one region of the ploughing field that tells the player where to start: the first
// time the level's implement (the plough in level 1, the seed line in 2, the seed drop in 3)
// passes over a region that does not take work yet, it shows `Hint` for `seconds`. `Told` is an
// object shared by the regions' guards, switched on once the hint has shown, so the hint shows
// once in a level. It changes nothing in the field.
// Objects in level1/guide.json (level/tools/make_guide.py); tests/scenarios/fieldwork/
class RegionGuard : public engine::Behaviour {
public:
    engine::ObjectRef Hint;
    engine::ObjectRef Told;
    int Region = 1; // 1, 2 or 3: the region "Part1", "Part2" or "Part3" under the volume
    float seconds = 5;

    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(RegionGuard)

private:
    engine::Sequence HideHint();
};
