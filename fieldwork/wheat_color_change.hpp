#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The sprayer's volume on a mounted tank. Once the spray button is pressed, every piece of wheat
// of the open region that the volume touches takes the sprayed material at once and closes (its
// own box volume goes off, so it never counts twice); the spray measure and its slider move on by
// 0.02. The region markers move on in their bands. When the measure reaches the end of the field
// the tractor stops, its camera goes off and the farmers come out; 4 s later the completion panel
// shows and the progress is stored. Spraying asks nothing of the host.
// Objects in level1/vehicles.json (level/tools/make_vehicles.py, parts from
// fieldwork/tools/harvest_parts.py); tests/scenarios/fieldwork/spray_counts.scn, water_spray.scn
class WheatColorChange : public engine::Behaviour {
public:
    engine::ObjectRef LevelComplete;
    engine::ObjectRef Farmers;
    engine::ObjectRef Tractor;
    engine::ObjectRef TractorCam;
    engine::MaterialRef Mat; // the sprayed look
    engine::ObjectRef Spray; // the spray effect
    engine::ObjectRef spraybtn;
    engine::SliderRef Slider;          // shows the spray measure
    engine::ObjectList FarmIndicators; // region markers 1, 2, 3

    void start() override;
    void update() override;
    void triggerEnter(engine::BoxCollider& other) override;

    void StartSpray();

    VEL_BEHAVIOUR(WheatColorChange)

private:
    engine::Sequence Delay3();

    engine::MeshRenderer* rend = nullptr; // the piece sprayed last
    bool spray = false;
    // Completion reads the measure itself, in single precision; the regions read the slider.
    float WheatSprayed = 0;
    int LevelNumber = 0; // "LevelNumber" when the scene started
    int LevelToBe = 0;   // "LevelUnlocked" when the scene started
};
