// Drawing of UI elements into a Dear ImGui draw list (no ImGui windows or widgets).
#pragma once

#include "engine/core/components.hpp"
#include "engine/core/notice.hpp"
#include "engine/ui/ui_layout.hpp"

#include <string>

struct ImDrawList;
struct ImFont;

namespace engine::ui {

unsigned packColour(const Colour& c, float alphaScale = 1);

// Text inside `box`: lines broken at '\n' and wrapped at the box width, centred vertically,
// aligned -1 left, 0 centre, 1 right.
void drawText(ImDrawList& dl, ImFont* font, const std::string& text, float size, unsigned colour,
              const Rect& box, int align);

// Shapes of the named sprites ("", "round", "arrow", "wheel"), turned by `angleRad` about the
// centre of the box.
void drawSprite(ImDrawList& dl, const std::string& sprite, const Rect& box, unsigned colour, float rounding,
                float angleRad);

struct ElementLook {
    bool focused = false;     // keyboard or gamepad focus: a highlight frame
    bool held = false;        // a pointer holds it down: darkened
    float textScale = 1;      // the player's text size (fitted to the element's height)
    bool colourBlind = false; // reds turn orange and greens blue, which tell apart without hue
};

// A colour as the colour-blind-safe palette shows it: a clear red becomes orange, a clear green
// blue; every other colour stays.
Colour colourBlindSafe(const Colour& c);

// How a notice of each kind looks: good news on blue with a round "i" badge, a warning on amber
// with a triangle "!", an error on red with an eight-sided "!" (the badges' shapes tell the kinds
// apart without their colours).
struct NoticeLook {
    Colour box, badge;
    const char* mark;
};
NoticeLook noticeLook(NoticeKind kind);
// The notice's box with its badge at the left; returns the part of the box left for its text.
Rect drawNoticeBox(ImDrawList& dl, ImFont* font, const Rect& box, float scale, NoticeKind kind);

// One element: its image, slider, text label and button label, in that order.
void drawElement(ImDrawList& dl, ImFont* font, const UiElement& e, float scale, const ElementLook& look);

} // namespace engine::ui
