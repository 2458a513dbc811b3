#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/fields.hpp"

// A camera that swings in: each time it comes on it starts where the camera that rendered the
// frame before stood (place, direction, field of view) and eases to its own placement over
// `Seconds` of scaled time (smoothstep). With no camera before, or `Seconds` 0, it is there at once.
// Objects in level1/completion.json, level1/wheat.json, level1/harvest.json (objectives/tools/
// make_completion.py, objectives/tools/hauling.py, fieldwork/tools/make_wheat.py,
// fieldwork/tools/make_harvest.py); tests/scenarios/level/camera_swing/
class CameraSwing : public engine::Behaviour {
public:
    float Seconds = 1.5f;

    void create() override;
    void switchedOn() override;
    void lateUpdate() override;
    void switchedOff() override;

    VEL_BEHAVIOUR(CameraSwing)

private:
    engine::Camera& camera();
    // Places the camera `s` (0..1) of the way from the pose it started at to its own.
    void place(float s);
    void goHome();

    engine::Vec3 m_homePosition; // local, as the scene placed it
    engine::Quat m_homeRotation;
    float m_homeFov = 60;
    engine::Vec3 m_fromPosition; // world
    engine::Quat m_fromRotation;
    float m_fromFov = 60;
    double m_elapsed = 0;
    bool m_swinging = false;
};
