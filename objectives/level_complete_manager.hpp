#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// Ends the counted field-work levels. Owns the class-wide work counter `i` that the field
// segments raise; shows it on the progress slider, moves the field's region marker on at 18 and
// 30, and completes the level at 48: vehicles frozen, farmers shown, the completion panel 3 s
// later and the stored progress raised.
// Objects in level1/completion.json (objectives/tools/make_completion.py); tests/scenarios/objectives/
class LevelCompleteManager : public engine::Behaviour {
public:
    engine::ObjectRef LevelCompletePanel;
    engine::ObjectRef Farmers;
    engine::ObjectRef Harvester;
    engine::ObjectRef Tractor;
    engine::ObjectRef HarvesterCam;
    engine::ObjectRef TractorCam;
    // Work counter shared by every instance and every field segment; 0 at level start.
    static int i;
    // Reset at level start; nothing else uses it.
    static int j;
    engine::SliderRef Slider;
    engine::ObjectList FarmIndicators;

    void start() override;
    void update() override;
    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(LevelCompleteManager)

private:
    engine::Sequence LC();

    int LevelNumber = 0;
    int LevelToBe = 0;
};
