/*
 * Answers the game's host calls on the desktop and draws the quit question. A call's name either
 * runs the given quit callback or opens a page whose address is read from the settings at that
 * moment. The question's rectangles and scale come from layout, which buttonAt and draw both rely
 * on, so layout has to run first and again after a resize.
 */
#include "engine/ui/desktop_host.hpp"

#include "engine/core/platform.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"
#include "engine/ui/ui_draw.hpp"

#include <imgui.h>

namespace engine::ui {

// Assigning onHostCall replaces a handler set before. askQuit must hold a callable, since calling
// an empty std::function throws std::bad_function_call.
void installDesktopHost(Runtime& rt, std::function<void()> askQuit) {
    rt.settings().addDefault("page.moregame", kMoreGamesPage);
    rt.settings().addDefault("page.privacy", kPrivacyPage);
    // The handler keeps this raw pointer, so the Runtime has to stay alive for as long as the
    // handler can be called.
    Runtime* r = &rt;
    rt.platform().onHostCall = [r, askQuit = std::move(askQuit)](const std::string& name) {
        if (name == "exit") {
            askQuit();
        } else if (name == "moregame") {
            r->platform().openUrl(r->settings().getText("page.moregame"));
        } else if (name == "privacy") {
            r->platform().openUrl(r->settings().getText("page.privacy"));
        }
        // "ShowAD", "ShowAD2", "ShowVideo": no advertisements on the desktop.
    };
}

void QuitDialog::layout(float width, float height, float scale) {
    m_scale = scale;
    float w = 560 * scale, h = 280 * scale;
    // In a 1280 x 720 window at scale 1 the panel spans 360..920 by 220..500. Both buttons sit at
    // y 370..460, Yes at x 420..620 and No at 660..860.
    panel = Rect{(width - w) * 0.5f, (height - h) * 0.5f, (width + w) * 0.5f, (height + h) * 0.5f};
    float bw = 200 * scale, bh = 90 * scale, gap = 40 * scale;
    float by = panel.y1 - 40 * scale - bh;
    yes = Rect{panel.cx() - gap * 0.5f - bw, by, panel.cx() - gap * 0.5f, by + bh};
    no = Rect{panel.cx() + gap * 0.5f, by, panel.cx() + gap * 0.5f + bw, by + bh};
}

int QuitDialog::buttonAt(float x, float y) const {
    if (yes.contains(x, y)) return Yes;
    if (no.contains(x, y)) return No;
    return -1;
}

void QuitDialog::draw(ImDrawList& dl, ImFont* font, float width, float height, int held) const {
    if (!m_open) return;
    float s = m_scale;
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 140));
    dl.AddRectFilled(ImVec2(panel.x0, panel.y0), ImVec2(panel.x1, panel.y1), IM_COL32(32, 60, 30, 245),
                     18 * s);
    dl.AddRect(ImVec2(panel.x0, panel.y0), ImVec2(panel.x1, panel.y1), IM_COL32(255, 255, 255, 200), 18 * s,
               0, 3 * s);
    Rect title{panel.x0, panel.y0 + 30 * s, panel.x1, panel.y0 + 110 * s};
    drawText(dl, font, kQuestion, 44 * s, IM_COL32(255, 255, 255, 255), title, 0);
    // Both arrays are indexed by the enum, Yes = 0 and No = 1, so i can be compared with held and
    // focus.
    const Rect* boxes[2] = {&yes, &no};
    const char* labels[2] = {kYes, kNo};
    for (int i = 0; i < 2; ++i) {
        const Rect& b = *boxes[i];
        unsigned fill = i == Yes ? IM_COL32(200, 70, 50, 255) : IM_COL32(70, 140, 60, 255);
        dl.AddRectFilled(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), fill, 14 * s);
        if (held == i)
            dl.AddRectFilled(ImVec2(b.x0, b.y0), ImVec2(b.x1, b.y1), IM_COL32(0, 0, 0, 70), 14 * s);
        drawText(dl, font, labels[i], 36 * s, IM_COL32(255, 255, 255, 255), b, 0);
        if (focus == i) {
            float t = 3 * s;
            dl.AddRect(ImVec2(b.x0 - t, b.y0 - t), ImVec2(b.x1 + t, b.y1 + t), IM_COL32(255, 210, 40, 255),
                       14 * s + t, 0, t);
        }
    }
}

} // namespace engine::ui
