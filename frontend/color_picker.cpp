#include "frontend/color_picker.hpp"

#include "engine/core/components.hpp"

#include <cmath>

VEL_CLASS_TABLE(ColorPicker, VEL_FIELD(_red), VEL_FIELD(_green), VEL_FIELD(_blue), VEL_FIELD(matsToColor),
                VEL_FIELD(curObj), VEL_HANDLER(inform), VEL_HANDLER(ApplyColor), VEL_HANDLER(Main))

namespace {
engine::Colour fractions(const ColorPicker::Colour32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}
} // namespace

std::uint8_t ColorPicker::channel(float value) {
    // Sliders are clamped to their range, but a range may reach past what a long long holds.
    if (!std::isfinite(value)) return 0;
    const double v = std::trunc(std::fmax(-9.0e18, std::fmin(9.0e18, static_cast<double>(value))));
    return static_cast<std::uint8_t>(static_cast<long long>(v) & 0xff);
}

void ColorPicker::inform(int i) {
    curObj = i;
}

void ColorPicker::update() {
    newColor = Colour32{channel(_red->value()), channel(_green->value()), channel(_blue->value()), 255};
    auto* swatch = owner().get<engine::Image>();
    if (!swatch) throw engine::GameError("ColorPicker: its object has no Image to show the colour on");
    swatch->colour = fractions(newColor);
    ApplyColor();
}

void ColorPicker::ApplyColor() {
    try {
        matsToColor[curObj].colour = fractions(newColor);
        m_told = false;
    } catch (const engine::GameError&) {
        // No such entry: the swatch still follows the sliders, no material changes, and the
        // fault is reported once for this index rather than on every frame.
        if (m_told && m_toldIndex == curObj) return;
        m_told = true;
        m_toldIndex = curObj;
        throw;
    }
}

void ColorPicker::Main() {}
