/*
 * Keeps a level between 0 and 1 that chases the fade object's on or off state, and writes it,
 * scaled by Darkest, to the image's alpha.
 */
#include "objectives/screen_fader.hpp"

#include "engine/core/components.hpp"
#include "engine/core/runtime.hpp"

#include <algorithm>

VEL_CLASS_TABLE(ScreenFader, VEL_FIELD(Fade), VEL_FIELD(Seconds), VEL_FIELD(Darkest))

namespace {
engine::Image& veilOf(engine::GameObject& o) {
    auto* img = o.get<engine::Image>();
    if (!img) throw engine::GameError("ScreenFader: '" + o.path() + "' needs an Image to darken");
    return *img;
}
} // namespace

void ScreenFader::start() {
    // Takes the fade object's present state at once, so the veil does not fade at load.
    m_level = Fade->activeSelf() ? 1.0f : 0.0f;
    veilOf(owner()).colour.a = m_level * Darkest;
}

void ScreenFader::lateUpdate() {
    const float target = Fade->activeSelf() ? 1.0f : 0.0f;
    // With 0.6 s and a 0.03 s frame the step is 0.05, so a full fade takes 20 frames. Zero or
    // negative Seconds gives a step of 1, the whole range in one frame.
    const float step =
        Seconds > 0 ? static_cast<float>(engine::Runtime::current().time().deltaTime()) / Seconds : 1;
    m_level = target > m_level ? std::min(target, m_level + step) : std::max(target, m_level - step);
    veilOf(owner()).colour.a = m_level * Darkest;
}
