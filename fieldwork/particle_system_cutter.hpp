#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The harvester's cutting head. A press on the head button lowers it and the next raises it;
// while it is down every piece of wheat of the open region that enters the head's volume is cut
// (destroyed) and the harvest slider moves on by 0.02. In level 13 it also moves the region
// markers and completes the harvest: the harvester stops, the farmers come out, and 4 s later
// the progress is stored, the completion panel shows and the host is asked for an advertisement.
//
// A second button runs the grain hand-over: the harvester parks at `HarvesterTransform`, the
// dropper swings out, grain pours onto the tractor from 6 s to 16 s after the press, then the
// tractor is driven again.
// Objects in level1/vehicles.json (level/tools/make_vehicles.py, parts from
// fieldwork/tools/harvest_parts.py); tests/scenarios/fieldwork/harvester_head.scn, head_counts.scn,
// grain_hand_over.scn
class ParticleSystemCutter : public engine::Behaviour {
public:
    // [0], [1]: the head's animators ("Activate" lowers, "Stop" raises); [2]: the grain dropper's.
    engine::AnimatorList anim;
    engine::AnimatorRef WheatStart; // "WheatStart" when the grain starts to pour
    engine::EmitterRef Particles;   // not driven here
    engine::EmitterRef GrainDrop;
    engine::ObjectList FarmIndicators; // region markers 1, 2, 3
    engine::SliderRef Slider;
    engine::ObjectRef LevelCompletePanel;
    engine::ObjectRef TractorWheat; // the grain as it shows on the tractor
    engine::ObjectRef HarvesterCam;
    engine::ObjectRef TractorCam;
    engine::ObjectRef Tractor;
    engine::ObjectRef Harvester;
    engine::ObjectRef MyCamera;
    engine::ObjectRef LevelCompleteTrigger; // armed when the hand-over starts
    engine::ObjectRef Level10trigger;
    engine::ObjectRef GrainBtn;
    engine::ObjectRef ArrowTrigger; // guide marker shown when the tractor is free again
    engine::ObjectRef ThresherBtn;  // hidden by every head press
    engine::ObjectRef ArrowIndicator;
    engine::ObjectRef farmIndicator;
    engine::PlacementRef HarvesterTransform; // where the harvester parks for the hand-over
    engine::ObjectRef Farmers;

    void start() override;
    void update() override;
    void triggerEnter(engine::BoxCollider& other) override;

    void CutterAnim();
    void RotateGrainDropper();

    VEL_BEHAVIOUR(ParticleSystemCutter)

private:
    engine::Sequence Delay1();
    engine::Sequence Delay2();
    engine::Sequence Delay3();

    bool Lowered = false; // the head is down: it cuts
    bool entering = true; // the next press lowers
    bool leaving = false; // the next press raises
    int LevelNumber = 0;  // "LevelNumber" when the scene started
    int LevelToBe = 0;    // "LevelUnlocked" when the scene started
};
