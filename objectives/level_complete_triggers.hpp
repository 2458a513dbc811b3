#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A completion marker of the hauling levels: when the rig's "FillTrigger" body reaches it, the
// tractor stops, the marker vanishes, and 3 s later (18 s with level 14's unloading scene) the
// completion panel shows and the stored progress is raised.
// Objects in level1/completion.json (objectives/tools/make_completion.py); tests/scenarios/objectives/
class LevelCompleteTriggers : public engine::Behaviour {
public:
    engine::ObjectRef Tractor;
    engine::ObjectRef LevelComp;
    engine::ObjectRef TractorTransform;
    engine::ObjectRef Particles;
    engine::ObjectRef VehicleCam;
    engine::ObjectRef Cam;
    engine::ObjectRef WheatFloor;
    engine::ObjectRef Farmers;
    engine::AnimatorRef Anim;
    engine::AnimatorRef AnimWheat;

    void start() override;
    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(LevelCompleteTriggers)

private:
    engine::Sequence Delay();
    engine::Sequence DelayForAnim();
    engine::Sequence DelayForAnim2();
    engine::Sequence LC();

    int LevelNumber = 0;
    int LevelToBe = 0;
};
