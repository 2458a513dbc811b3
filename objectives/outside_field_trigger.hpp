#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A spot outside the field in the hauling levels: a box trigger volume that takes the rig over
// for a few seconds when the right body arrives in the right level. The tractor stops, the change
// happens behind the screen fade (or in view of a second camera at the grain spot), the tractor
// is given back, the level's completion marker is armed and the spot removes itself.
//
//   loading spots   the trailer's "FillTrigger" body: the load comes on (levels 7, 8, 10, 11, 12, 15)
//   grain spot      the same body in level 14: the harvester pours grain into the trailer
//   tractor change  the tractor's "TriggerChange" body in a spot tagged "TractorChange" (levels 7,
//                   10, 11): the player's tractor becomes the four-wheel-drive one
//
// The entry rows test the level, not the spot: in level 7 a "FillTrigger" in a change spot loads
// the cows. A spot fires once; every reference its rows use must be wired.
// Objects in level1/triggers.json (level/tools/make_triggers.py, through objectives/tools/hauling.py);
// tests/scenarios/objectives/ (objectives/tools/make_hauling_scenarios.py)
class OutsideFieldTrigger : public engine::Behaviour {
public:
    engine::AnimatorRef Anim;      // level 14: "Activate" when the rig arrives
    engine::AnimatorRef AnimWheat; // level 14: "WheatStart" when the grain starts to pour
    engine::ObjectRef Wheat;       // level 11: off when the wheat on the rig comes on
    engine::ObjectRef Bales;
    engine::ObjectRef Tractor; // frozen, released, and moved by the tractor change
    engine::ObjectRef LevelCompleteTrig;
    engine::ObjectRef LevelCompleteTrig2; // armed by the change in level 10
    engine::ObjectRef LevelCompleteTrig3; // armed by the change in level 11
    engine::ObjectRef Cows;
    engine::ObjectRef Fertilizer;
    engine::ObjectRef GrainDropBtn; // not read here
    engine::ObjectRef TractorCam;
    engine::ObjectRef Cam; // the camera that shows the pour
    engine::ObjectRef Logs;
    engine::ObjectRef Arrow1; // level 8: on with the load
    engine::ObjectRef Arrow2; // level 8: off with the load
    engine::ObjectRef Tractor4wheel;
    engine::ObjectRef TractorReplace;
    engine::ObjectRef TractorMain4Wheel;
    engine::ObjectRef TractorMainOld;
    engine::EmitterRef GrainDrop;
    engine::ObjectRef TractorWheat;  // level 14: the grain in the trailer
    engine::ObjectRef TractorWheat2; // level 11: the wheat on the rig
    engine::ObjectRef ScreenFade;
    engine::PlacementRef TractorPosition; // where the tractor change puts the tractor
    engine::ObjectList WheelsTractor1;    // switched off by the change
    engine::ObjectList WheelsTractor2;    // switched on by the change

    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(OutsideFieldTrigger)

private:
    void fadeEntry();
    void grainEntry();
    void switchOffVolume();

    engine::Sequence Delay1();
    engine::Sequence Delay2();
    engine::Sequence Delay3();
    engine::Sequence Delay5();
    engine::Sequence Delay6();
    engine::Sequence Delay7();
    engine::Sequence Delay8();
    engine::Sequence Delay9();
    engine::Sequence Delay10();
    engine::Sequence Delay11();
};
