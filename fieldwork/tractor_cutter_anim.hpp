#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The cutter mounted on the tractor's front hitch. Its button lowers it, once and for good; from
// then on every piece of wheat of the open region that enters the cutter's volume is cut and the
// harvest slider moves on by 0.02. Passing a region's band moves the region marker on and lays
// the straw row of the finished region. At the end of the field the progress is stored at once,
// the farmers come out and the tractor's controller lets go (its body stays free under physics);
// 4 s later the completion panel shows and the host is asked for an advertisement.
// Objects in level1/vehicles.json (level/tools/make_vehicles.py, parts from
// fieldwork/tools/harvest_parts.py); tests/scenarios/fieldwork/cutter_counts.scn, region_windows.scn
class TractorCutterAnim : public engine::Behaviour {
public:
    engine::AnimatorRef anim; // "TractorCutterDown" lowers the cutter
    engine::SliderRef WheatSlider;
    engine::ObjectList FarmIndicators; // region markers 1, 2, 3
    engine::ObjectList StrawDrops;     // the straw rows left behind regions 1 and 2
    engine::ObjectRef LevelComplete;
    engine::ObjectRef ButtonActivator; // the lower-cutter button
    engine::ObjectRef Tractor;
    engine::ObjectRef TractorCam;
    engine::ObjectRef Farmer;

    void start() override;
    void update() override;
    void triggerEnter(engine::BoxCollider& other) override;

    void TractorCutterDown();

    VEL_BEHAVIOUR(TractorCutterAnim)

private:
    engine::Sequence Delay();

    bool lowered = false;
    int LevelNumber = 0; // "LevelNumber" when the scene started
    int LevelToBe = 0;   // "LevelUnlocked" when the scene started
};
