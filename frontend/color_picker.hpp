#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

#include <cstdint>

// The paint step of level selection, on the preview swatch (an object with a UI image). While it
// is on, every frame tick turns the three sliders into a colour, shows it on the swatch and paints
// it into the chosen material of `matsToColor`. The materials are shared with the gameplay scene,
// so the tractor there wears the colour; nothing stores it, and it is gone when the game ends.
// Objects in levelselection/ui.json (frontend/tools/make_selection_ui.py); tests/scenarios/frontend/
class ColorPicker : public engine::Behaviour {
public:
    struct Colour32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
    };

    engine::SliderRef _red;
    engine::SliderRef _green;
    engine::SliderRef _blue;
    Colour32 newColor;
    engine::MaterialList matsToColor;
    int curObj = 0;

    // The button of each paintable part passes its index.
    void inform(int i);
    void update() override;
    void ApplyColor();
    void Main();

    // A slider's value as a channel level: truncated toward zero, the low 8 bits kept
    // (200.7 -> 200, 256 -> 0, -1 -> 255).
    static std::uint8_t channel(float value);

    VEL_BEHAVIOUR(ColorPicker)

private:
    // The index whose fault was last reported, so a bad `curObj` is logged once, not every frame.
    int m_toldIndex = -1;
    bool m_told = false;
};
