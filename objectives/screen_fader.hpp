#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The veil of the screen fade. The spots switch the fade object on and off; the veil, on an image
// that covers the view, darkens over `Seconds` while that object is on and clears over `Seconds`
// once it is off. It counts scaled time, so a paused game holds it where it is.
// Object /Canvas/FadeVeil in level1/ui.json (level/tools/make_ui.py, through
// objectives/tools/hauling.py); tests/scenarios/objectives/spot_cases.scn
class ScreenFader : public engine::Behaviour {
public:
    engine::ObjectRef Fade; // the object the spots switch
    float Seconds = 0.6f;   // from clear to dark and back
    float Darkest = 1;      // opacity of the veil at its darkest

    void start() override;
    void lateUpdate() override;

    VEL_BEHAVIOUR(ScreenFader)

private:
    float m_level = 0; // 0 clear, 1 at its darkest
};
