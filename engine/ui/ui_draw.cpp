/*
 * Draws text, sprites, notices and whole UI elements straight into a Dear ImGui draw list, where y
 * grows downwards. Colours go through packColour, wrapped text through drawText and image shapes
 * through drawSprite; drawElement combines them for one element and drawNoticeBox for a message
 * box. Nothing is remembered between calls, so order matters only as paint order: what is added
 * later covers what came before. Boxes arrive in pixels, while authored sizes such as font height
 * and rounding are multiplied by the caller's scale.
 */
#include "engine/ui/ui_draw.hpp"

#include "engine/core/object.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <imgui.h>
#include <vector>

namespace engine::ui {

unsigned packColour(const Colour& c, float alphaScale) {
    auto lvl = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(lvl(c.r), lvl(c.g), lvl(c.b), lvl(c.a * alphaScale));
}

void drawText(ImDrawList& dl, ImFont* font, const std::string& text, float size, unsigned colour,
              const Rect& box, int align) {
    if (!font || text.empty() || size <= 0 || (colour & IM_COL32_A_MASK) == 0) return;
    // CalcWordWrapPositionA takes a factor relative to the font's baked height, not a pixel size:
    // text of size 24 from a font baked at 48 gives 0.5.
    const float k = size / font->FontSize;
    struct Line {
        const char* b;
        const char* e;
        float w;
    };
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = p + text.size();
    const float wrap = std::max(box.w(), size);
    // The test is <= so that text ending in a newline still gets its last, empty line, which
    // counts towards the height when the block is centred.
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        const char* s = p;
        while (true) {
            const char* cut = nl;
            if (font->CalcTextSizeA(size, FLT_MAX, 0, s, nl).x > wrap) {
                cut = font->CalcWordWrapPositionA(k, s, nl, wrap);
                if (cut == s) cut = s + 1; // one glyph wider than the box
            }
            lines.push_back({s, cut, font->CalcTextSizeA(size, FLT_MAX, 0, s, cut).x});
            s = cut;
            // Spaces at a wrap point are dropped, so the next line starts at a word and trailing
            // spaces make no line of their own.
            while (s < nl && *s == ' ')
                ++s;
            if (s >= nl) break;
        }
        if (nl == end) break;
        p = nl + 1;
    }
    // The block is centred as a whole: three lines of size 20 about a centre at 100 start at 70,
    // 90 and 110.
    float y = box.cy() - size * static_cast<float>(lines.size()) * 0.5f;
    for (const Line& l : lines) {
        float x = align < 0 ? box.x0 : align > 0 ? box.x1 - l.w : box.cx() - l.w * 0.5f;
        dl.AddText(font, size, ImVec2(std::floor(x), std::floor(y)), colour, l.b, l.e);
        y += size;
    }
}

namespace {
// Rotates p about c, given the sine and cosine of the angle. As y grows downwards, a positive
// angle turns clockwise on screen: a point 10 to the right of c lands 10 below it after a quarter
// turn.
ImVec2 turn(ImVec2 p, ImVec2 c, float s, float co) {
    float dx = p.x - c.x, dy = p.y - c.y;
    return ImVec2(c.x + dx * co - dy * s, c.y + dx * s + dy * co);
}
} // namespace

// Any name without a branch of its own ends as the plain rectangle. The angle affects just the
// arrow and the wheel, and rounding just the rectangle.
void drawSprite(ImDrawList& dl, const std::string& sprite, const Rect& box, unsigned colour, float rounding,
                float angleRad) {
    ImVec2 c(box.cx(), box.cy());
    float sn = std::sin(angleRad), cs = std::cos(angleRad);
    float r = std::min(box.w(), box.h()) * 0.5f;
    if (sprite == "round") {
        dl.AddCircleFilled(c, r, colour, 48);
    } else if (sprite == "arrow") {
        // Points right at angle 0: a shaft and a head.
        float w = box.w(), h = box.h();
        // The outline of an arrow is not convex, which AddConvexPolyFilled requires, so shaft and
        // head are two polygons that meet at half the width.
        ImVec2 shaft[4] = {{box.x0, c.y - h * 0.18f},
                           {box.x0 + w * 0.5f, c.y - h * 0.18f},
                           {box.x0 + w * 0.5f, c.y + h * 0.18f},
                           {box.x0, c.y + h * 0.18f}};
        for (auto& q : shaft)
            q = turn(q, c, sn, cs);
        dl.AddConvexPolyFilled(shaft, 4, colour);
        ImVec2 head[3] = {{box.x0 + w * 0.5f, box.y0}, {box.x1, c.y}, {box.x0 + w * 0.5f, box.y1}};
        for (auto& q : head)
            q = turn(q, c, sn, cs);
        dl.AddConvexPolyFilled(head, 3, colour);
    } else if (sprite == "wheel") {
        float th = std::max(r * 0.16f, 2.0f);
        // A stroke is centred on its radius, so pulling the radius in by half the thickness keeps
        // the rim's outer edge at r.
        dl.AddCircle(c, r - th * 0.5f, colour, 48, th);
        dl.AddCircleFilled(c, r * 0.2f, colour, 24);
        // Three spokes 120 degrees apart, at -90, 30 and 150 degrees. The first points up at angle
        // 0, and each ends at r - th, the rim's inner edge.
        for (float a : {-1.5707963f, 0.5235988f, 2.6179939f}) {
            ImVec2 tip(c.x + std::cos(a + angleRad) * (r - th), c.y + std::sin(a + angleRad) * (r - th));
            dl.AddLine(c, tip, colour, th * 0.8f);
        }
        // A mark at the top shows how far the wheel is turned.
        ImVec2 mark(c.x + std::cos(-1.5707963f + angleRad) * (r - th * 0.5f),
                    c.y + std::sin(-1.5707963f + angleRad) * (r - th * 0.5f));
        // The mark has a fixed colour but takes its alpha from the wheel's, so both fade together.
        dl.AddCircleFilled(mark, th * 0.9f, IM_COL32(255, 200, 40, (colour >> IM_COL32_A_SHIFT) & 0xFF), 16);
    } else {
        dl.AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), colour, rounding);
    }
}

NoticeLook noticeLook(NoticeKind kind) {
    switch (kind) {
    case NoticeKind::Info:
        return {{0.08f, 0.28f, 0.46f, 0.94f}, {0.45f, 0.78f, 1.0f, 1}, "i"};
    case NoticeKind::Warning:
        return {{0.45f, 0.31f, 0.04f, 0.94f}, {1.0f, 0.8f, 0.2f, 1}, "!"};
    case NoticeKind::Error:
        break;
    }
    return {{0.43f, 0.1f, 0.08f, 0.94f}, {1.0f, 0.38f, 0.3f, 1}, "!"};
}

Rect drawNoticeBox(ImDrawList& dl, ImFont* font, const Rect& box, float scale, NoticeKind kind) {
    const NoticeLook look = noticeLook(kind);
    dl.AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), packColour(look.box), 14 * scale);
    const float r = 17 * scale;
    const ImVec2 c(box.x0 + 40 * scale, (box.y0 + box.y1) / 2);
    const unsigned badge = packColour(look.badge);
    if (kind == NoticeKind::Info)
        dl.AddCircleFilled(c, r, badge, 24);
    else if (kind == NoticeKind::Warning)
        dl.AddTriangleFilled(ImVec2(c.x, c.y - r * 1.15f), ImVec2(c.x + r * 1.2f, c.y + r * 0.9f),
                             ImVec2(c.x - r * 1.2f, c.y + r * 0.9f), badge);
    else
        dl.AddNgonFilled(c, r * 1.08f, badge, 8);
    // The triangle's centre of area lies about 0.2 r below c, so its mark moves down to look
    // centred.
    const float dy = kind == NoticeKind::Warning ? 0.2f * r : 0;
    // Dividing by the box's own alpha makes the mark opaque: 0.94 * (1 / 0.94) is 1.
    drawText(dl, font, look.mark, 26 * scale, packColour(look.box, 1 / look.box.a),
             Rect{c.x - r, c.y - r + dy, c.x + r, c.y + r + dy}, 0);
    // The text stays centred on the box, clear of the badge on either side.
    return Rect{box.x0 + 70 * scale, box.y0, box.x1 - 70 * scale, box.y1};
}

Colour colourBlindSafe(const Colour& c) {
    // A channel must lead both others by a margin to count as clear. Yellow (1, 0.9, 0.1) passes
    // neither test and stays as it is. Alpha is kept in each case.
    if (c.r > c.g + 0.25f && c.r > c.b + 0.2f) return Colour{0.95f, 0.55f, 0.1f, c.a};  // red -> orange
    if (c.g > c.r + 0.15f && c.g > c.b + 0.1f) return Colour{0.15f, 0.45f, 0.85f, c.a}; // green -> blue
    return c;
}

void drawElement(ImDrawList& dl, ImFont* font, const UiElement& e, float scale, const ElementLook& look) {
    const Rect& b = e.box;
    float roll = e.object->local().rotation.toEuler().z * 3.14159265f / 180.0f;
    float rounding = 10 * scale;
    // An image replaces the grey button background, and its rounding also shapes the slider, the
    // held shade and the focus frame below.
    if (e.image) {
        rounding = e.image->rounding * scale;
        const Colour c = look.colourBlind ? colourBlindSafe(e.image->colour) : e.image->colour;
        drawSprite(dl, e.image->sprite, b, packColour(c), rounding, roll);
    } else if (e.button) {
        dl.AddRectFilled(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), IM_COL32(40, 44, 52, 220), rounding);
    }
    if (e.slider) {
        const Slider& s = *e.slider;
        float f = s.filled();
        float inset = std::min(3 * scale, b.h() * 0.2f);
        Rect in{b.x0 + inset, b.y0 + inset, b.x1 - inset, b.y1 - inset};
        float rr = std::min(rounding, in.h() * 0.5f);
        if (!e.image) dl.AddRectFilled(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), IM_COL32(0, 0, 0, 115), rr);
        if (f > 0)
            dl.AddRectFilled(ImVec2(in.x0, in.y0), ImVec2(in.x0 + in.w() * f, in.y1), packColour(s.fill), rr);
        if (s.interactable) {
            // The knob stays inside the slider's own rectangle, so it never covers what lies beside
            // it (a caption, a value).
            float kr = std::min(std::max(b.h() * 0.5f, 6 * scale), b.w() * 0.25f);
            float kx = b.x0 + kr + (b.w() - 2 * kr) * f;
            dl.AddCircleFilled(ImVec2(kx, b.cy()), kr, IM_COL32(245, 245, 245, 255), 32);
            dl.AddCircle(ImVec2(kx, b.cy()), kr, IM_COL32(0, 0, 0, 120), 32, 1.5f * scale);
        }
    }
    if (e.label) {
        // Bigger text still fits its element: never taller than the element.
        float size = e.label->fontSize * scale * look.textScale;
        // Enlarged text stops at 0.9 of the height but never drops below its authored size. Font
        // size 20 at text scale 1.5 wants 30; in an element 30 high it gets 27.
        if (look.textScale > 1) size = std::max(e.label->fontSize * scale, std::min(size, b.h() * 0.9f));
        drawText(dl, font, e.label->text, size, packColour(e.label->colour), b, e.label->align);
    }
    if (e.button) {
        if (!e.button->label.empty()) {
            float size =
                std::min(28 * scale * look.textScale, b.h() * 0.55f * std::max(1.0f, look.textScale));
            drawText(dl, font, e.button->label, size, IM_COL32(255, 255, 255, 255), b, 0);
        }
        // Drawn after the label, so the shade darkens the text along with the button.
        if (look.held)
            dl.AddRectFilled(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), IM_COL32(0, 0, 0, 70), rounding);
        if (look.focused) {
            float t = std::max(3 * scale, 2.0f);
            dl.AddRect(ImVec2(b.x0 - t, b.y0 - t), ImVec2(b.x1 + t, b.y1 + t), IM_COL32(255, 210, 40, 255),
                       rounding + t, 0, t);
        }
    }
}

} // namespace engine::ui
