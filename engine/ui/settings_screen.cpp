/*
 * Presents settings as pages of rows and edits them. Rows hold a key and how to step its value,
 * never the value itself, which is read from Settings whenever it is needed. Focus is the public
 * pair page and row, with row -1 for the tabs; step, activate and takeKey act on it, and press
 * sets it first. Changes of value pass through set, which checks, applies, saves and reports them.
 * layout must run again after a change of page or window size, since press and draw use its boxes.
 */
#include "engine/ui/settings_screen.hpp"

#include "engine/core/settings.hpp"
#include "engine/ui/ui_draw.hpp"

#include <algorithm>
#include <cstdlib>
#include <imgui.h>

namespace engine::ui {

namespace {

using Kind = SettingsScreen::Kind;
using Row = SettingsScreen::Row;

Row toggle(const char* label, const char* key) {
    Row r;
    r.label = label;
    r.key = key;
    r.kind = Kind::Toggle;
    return r;
}
// choices holds the values as stored and shown the words for them, index by index. shown may be
// shorter or empty; valueText then falls back to the stored value.
Row choice(const char* label, const char* key, std::vector<std::string> choices,
           std::vector<std::string> shown = {}) {
    Row r;
    r.label = label;
    r.key = key;
    r.kind = Kind::Choice;
    r.choices = std::move(choices);
    r.shown = std::move(shown);
    return r;
}
// SettingsScreen::step divides by step, so it must not be 0. It lands on multiples of step and
// then clamps, so limits that are multiples too, such as 25..200 by 25, keep the steps even.
Row number(const char* label, const char* key, int lo, int hi, int step, const char* unit) {
    Row r;
    r.label = label;
    r.key = key;
    r.kind = Kind::Number;
    r.lo = lo;
    r.hi = hi;
    r.step = step;
    r.unit = unit;
    return r;
}
Row binding(const char* label, const char* key) {
    Row r;
    r.label = label;
    r.key = key;
    r.kind = Kind::Key;
    return r;
}

// The key bindings, in the order the Controls page lists them.
const char* const kBindings[] = {"keys.throttle", "keys.reverse", "keys.left",  "keys.right",
                                 "keys.brake",    "keys.cruise",  "keys.camera"};

} // namespace

SettingsScreen::SettingsScreen(Settings& settings) : m_settings(settings) {
    // The Reset keys row is filled by position, so the order of the fields in Row matters here.
    // The bindings are also listed in kBindings, which the reset and the trade in takeKey walk, so
    // a new one belongs in both places.
    m_pages = {
        {"Display",
         {toggle("Full screen", "window.fullscreen"),
          choice("Vsync", "vsync", {"off", "on", "adaptive"}, {"Off", "On", "Adaptive"}),
          choice("Shadows", "render.shadows", {"off", "low", "high"}, {"Off", "Low", "High"}),
          choice("Frame-rate cap", "display.fpsCap", {"0", "30", "60", "90", "120", "144"},
                 {"None", "30", "60", "90", "120", "144"}),
          number("Render scale", "render.scale", 50, 100, 10, " %"),
          toggle("Frame times", "render.frameTime")}},
        {"Sound",
         {number("Master volume", "audio.master", 0, 100, 10, " %"),
          number("Effects volume", "audio.effects", 0, 100, 10, " %")}},
        {"Controls",
         {binding("Throttle", "keys.throttle"), binding("Reverse", "keys.reverse"),
          binding("Steer left", "keys.left"), binding("Steer right", "keys.right"),
          binding("Brake", "keys.brake"), binding("Cruise control", "keys.cruise"),
          binding("Camera view", "keys.camera"), Row{"Reset keys", "", Kind::ResetKeys, {}, {}, 0, 0, 0, ""},
          number("Key steering", "controls.keySteering", 25, 200, 25, " %"),
          number("Pad dead zone", "controls.padDeadZone", 0, 50, 5, " %"),
          choice("Camera", "camera.view", {"near", "far", "cab", "above"}, {"Near", "Far", "Cab", "Above"})}},
        {"Interface",
         {number("Text size", "ui.textScale", 80, 150, 10, " %"),
          toggle("Colour-blind-safe markers", "ui.colourBlind")}},
    };
}

// The page from last time stays; focus returns to the tab row and an old fault is dropped.
void SettingsScreen::open() {
    m_open = true;
    m_takingKey = false;
    m_fault.clear();
    row = -1;
}

void SettingsScreen::close() {
    m_open = false;
    m_takingKey = false;
}

// Null on the tab row and for a page or row out of range, as both can be set from outside. The
// pointer stays good because m_pages is filled only in the constructor.
Row* SettingsScreen::focused() {
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return nullptr;
    auto& rows = m_pages[page].rows;
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[row] : nullptr;
}

std::string SettingsScreen::valueText(const Row& r) const {
    const std::string v = m_settings.getText(r.key);
    switch (r.kind) {
    case Kind::Toggle:
        return v == "true" ? "On" : "Off";
    case Kind::Choice:
        // A frame-rate cap of "0" is found at index 0 and reads "None"; a stored value outside the
        // list, such as "75", reads as itself.
        for (size_t k = 0; k < r.choices.size(); ++k)
            if (r.choices[k] == v) return k < r.shown.size() && !r.shown[k].empty() ? r.shown[k] : v;
        return v;
    case Kind::Number:
        return v + r.unit;
    case Kind::Key:
        return r.key == focusedKey() && m_takingKey ? "Press a key..." : v;
    case Kind::ResetKeys:
        return "";
    }
    return v;
}

// False means the value is as it was: either it was equal already, or the check refused it and
// m_fault says why.
bool SettingsScreen::set(const std::string& key, const std::string& value) {
    if (m_settings.getText(key) == value) return false;
    std::string fault = m_settings.check(key, value);
    if (!fault.empty()) {
        m_fault = fault;
        return false;
    }
    m_settings.change(key, value);
    std::string err;
    // A failed save does not undo the change: the new value stays in force, m_fault tells of it
    // and the result is still true. changed runs last, so a listener reads the new value and the
    // outcome of the save.
    m_fault = m_settings.save(err) ? "" : "Settings not saved: " + err;
    if (changed) changed(key);
    return true;
}

bool SettingsScreen::step(int dir) {
    if (m_takingKey) return false;
    if (row < 0) {
        const int n = static_cast<int>(m_pages.size());
        // Adding n keeps the sum from going negative: from page 0 of 4, dir -1 gives (0 - 1 + 4) %
        // 4 = 3.
        page = (page + dir + n) % n;
        return true;
    }
    Row* r = focused();
    if (!r) return false;
    switch (r->kind) {
    case Kind::Toggle:
        return set(r->key, m_settings.getBool(r->key) ? "false" : "true");
    case Kind::Choice: {
        const int n = static_cast<int>(r->choices.size());
        auto it = std::find(r->choices.begin(), r->choices.end(), m_settings.getText(r->key));
        // A stored value outside the list counts as index 0. Stepping wraps: of three choices,
        // index 2 with dir 1 gives (2 + 1 + 3) % 3 = 0.
        int at = it == r->choices.end() ? 0 : static_cast<int>(it - r->choices.begin());
        return set(r->key, r->choices[static_cast<size_t>((at + dir + n) % n)]);
    }
    case Kind::Number: {
        // With a step of 10, 65 goes up to (6 + 1) * 10 = 70 and down to (74 / 10 - 1) * 10 = 60,
        // while 60 goes down to (69 / 10 - 1) * 10 = 50.
        int v = m_settings.getInt(r->key);
        // Back onto the steps first, then along them.
        int next = dir > 0 ? (v / r->step + 1) * r->step : ((v + r->step - 1) / r->step - 1) * r->step;
        next = std::clamp(next, r->lo, r->hi);
        // At a limit the clamp gives v back, and set is not called.
        return next != v && set(r->key, std::to_string(next));
    }
    case Kind::Key:
    case Kind::ResetKeys:
        return false;
    }
    return false;
}

void SettingsScreen::activate() {
    if (row < 0) return;
    Row* r = focused();
    if (!r) return;
    switch (r->kind) {
    case Kind::Toggle:
    case Kind::Choice:
        step(1);
        break;
    case Kind::Number:
        break;
    case Kind::Key:
        m_takingKey = true;
        break;
    case Kind::ResetKeys:
        // Each binding goes through set by itself, so those already at their default are skipped
        // and each one changed is saved and reported separately.
        for (const char* k : kBindings)
            set(k, m_settings.defaultOf(k));
        break;
    }
}

std::string SettingsScreen::focusedKey() const {
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return "";
    const auto& rows = m_pages[page].rows;
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].key : "";
}

bool SettingsScreen::takeKey(const std::string& name) {
    if (!m_takingKey) return false;
    // Cleared before anything can fail, so one call ends the wait whether the key is kept, refused
    // or empty.
    m_takingKey = false;
    Row* r = focused();
    if (!r || name.empty()) return false;
    // A key bound to another control trades places with this one's.
    const std::string old = m_settings.getText(r->key);
    for (const char* k : kBindings)
        if (r->key != k && m_settings.getText(k) == name) {
            // The check comes before the trade, so a refused name does not move the other
            // control's key; the set below then records the fault. If throttle has W and camera
            // has C, taking C for throttle gives camera W first and then throttle C.
            if (!m_settings.check(r->key, name).empty()) break;
            set(k, old);
        }
    return set(r->key, name);
}

// ---- pointer and drawing ---------------------------------------------------------------------

void SettingsScreen::layout(float width, float height, float scale) {
    m_scale = scale;
    const float w = 900 * scale, h = 640 * scale;
    panel = Rect{(width - w) * 0.5f, (height - h) * 0.5f, (width + w) * 0.5f, (height + h) * 0.5f};
    tabs.clear();
    const float tw = 190 * scale, th = 56 * scale, gap = 14 * scale;
    // Centred for four tabs and three gaps, 802 units in a panel 900 wide. A fifth tab would need
    // 1006, so these sizes depend on the number of pages.
    const float tx = panel.cx() - (tw * 4 + gap * 3) * 0.5f;
    for (int k = 0; k < static_cast<int>(m_pages.size()); ++k) {
        float x = tx + static_cast<float>(k) * (tw + gap);
        tabs.push_back(Rect{x, panel.y0 + 24 * scale, x + tw, panel.y0 + 24 * scale + th});
    }
    rowBoxes.clear();
    // page is public and may be out of range, so it is clamped before indexing.
    const auto& rows =
        m_pages[static_cast<size_t>(std::clamp(page, 0, static_cast<int>(m_pages.size()) - 1))].rows;
    const float rh = 40 * scale, top = panel.y0 + 100 * scale;
    for (size_t k = 0; k < rows.size(); ++k) {
        float y = top + static_cast<float>(k) * (rh + 4 * scale);
        RowBoxes b;
        // In a 1280 x 720 window at scale 1 the label spans x 230..700, less 730..770, value
        // 776..1004 and more 1010..1050.
        b.label = Rect{panel.x0 + 40 * scale, y, panel.cx() + 60 * scale, y + rh};
        b.less = Rect{panel.cx() + 90 * scale, y, panel.cx() + 90 * scale + rh, y + rh};
        b.more = Rect{panel.x1 - 40 * scale - rh, y, panel.x1 - 40 * scale, y + rh};
        b.value = Rect{b.less.x1 + 6 * scale, y, b.more.x0 - 6 * scale, y + rh};
        rowBoxes.push_back(b);
    }
    const float dw = 220 * scale, dh = 60 * scale;
    done = Rect{panel.cx() - dw * 0.5f, panel.y1 - 24 * scale - dh, panel.cx() + dw * 0.5f,
                panel.y1 - 24 * scale};
}

bool SettingsScreen::press(float x, float y) {
    if (!m_open) return false;
    if (done.contains(x, y)) {
        close();
        return true;
    }
    for (int k = 0; k < static_cast<int>(tabs.size()); ++k)
        if (tabs[static_cast<size_t>(k)].contains(x, y)) {
            page = k;
            row = -1;
            m_takingKey = false;
            return true;
        }
    for (int k = 0; k < static_cast<int>(rowBoxes.size()); ++k) {
        const RowBoxes& b = rowBoxes[static_cast<size_t>(k)];
        if (!(b.less.contains(x, y) || b.more.contains(x, y) || b.value.contains(x, y) ||
              b.label.contains(x, y)))
            continue;
        // step and activate work on the focused row, so focus moves before they are called.
        row = k;
        if (b.less.contains(x, y))
            step(-1);
        else if (b.more.contains(x, y))
            step(1);
        else
            activate();
        return true;
    }
    return true; // modal: a press anywhere else is swallowed
}

void SettingsScreen::draw(ImDrawList& dl, ImFont* font, float width, float height) const {
    if (!m_open) return;
    const float s = m_scale;
    const unsigned white = IM_COL32(255, 255, 255, 255), gold = IM_COL32(255, 210, 40, 255);
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 150));
    dl.AddRectFilled(ImVec2(panel.x0, panel.y0), ImVec2(panel.x1, panel.y1), IM_COL32(28, 48, 28, 248),
                     18 * s);
    dl.AddRect(ImVec2(panel.x0, panel.y0), ImVec2(panel.x1, panel.y1), IM_COL32(255, 255, 255, 190), 18 * s,
               0, 3 * s);
    auto frame = [&](const Rect& r, bool on) {
        if (!on) return;
        float t = 3 * s;
        dl.AddRect(ImVec2(r.x0 - t, r.y0 - t), ImVec2(r.x1 + t, r.y1 + t), gold, 10 * s + t, 0, t);
    };
    for (size_t k = 0; k < tabs.size(); ++k) {
        const Rect& t = tabs[k];
        const bool shown = static_cast<int>(k) == page;
        dl.AddRectFilled(ImVec2(t.x0, t.y0), ImVec2(t.x1, t.y1),
                         shown ? IM_COL32(70, 140, 60, 255) : IM_COL32(60, 70, 62, 255), 10 * s);
        drawText(dl, font, m_pages[k].name, 26 * s, white, t, 0);
        frame(t, shown && row < 0);
    }
    const auto& rows =
        m_pages[static_cast<size_t>(std::clamp(page, 0, static_cast<int>(m_pages.size()) - 1))].rows;
    // page may have changed since the last layout, so both sizes bound the loop.
    for (size_t k = 0; k < rows.size() && k < rowBoxes.size(); ++k) {
        const Row& r = rows[k];
        const RowBoxes& b = rowBoxes[k];
        const bool focus = static_cast<int>(k) == row;
        if (focus)
            dl.AddRectFilled(ImVec2(b.label.x0 - 10 * s, b.label.y0), ImVec2(b.more.x1 + 10 * s, b.more.y1),
                             IM_COL32(255, 255, 255, 28), 8 * s);
        drawText(dl, font, r.label, 24 * s, white, b.label, -1);
        if (r.kind == Kind::ResetKeys) {
            Rect btn{b.less.x0, b.value.y0, b.more.x1, b.value.y1};
            dl.AddRectFilled(ImVec2(btn.x0, btn.y0), ImVec2(btn.x1, btn.y1), IM_COL32(150, 70, 50, 255),
                             8 * s);
            drawText(dl, font, "Reset to W A S D", 22 * s, white, btn, 0);
            frame(btn, focus);
            continue;
        }
        dl.AddRectFilled(ImVec2(b.value.x0, b.value.y0), ImVec2(b.value.x1, b.value.y1),
                         IM_COL32(15, 25, 15, 230), 8 * s);
        const bool taking = focus && m_takingKey;
        drawText(dl, font, taking ? "Press a key..." : valueText(r), 24 * s, taking ? gold : white, b.value,
                 0);
        frame(b.value, focus);
        // step does nothing on a Key row, so no arrows are drawn there.
        if (r.kind != Kind::Key) {
            for (const Rect* a : {&b.less, &b.more}) {
                dl.AddRectFilled(ImVec2(a->x0, a->y0), ImVec2(a->x1, a->y1), IM_COL32(80, 96, 82, 255),
                                 8 * s);
                Rect in{a->cx() - 9 * s, a->cy() - 9 * s, a->cx() + 9 * s, a->cy() + 9 * s};
                drawSprite(dl, "arrow", in, white, 0, a == &b.less ? 3.14159265f : 0);
            }
        }
    }
    // A fault stays on show until a change is kept and saved, or the screen is opened anew.
    if (!m_fault.empty()) {
        Rect f{panel.x0 + 30 * s, done.y0 - 46 * s, panel.x1 - 30 * s, done.y0 - 6 * s};
        drawText(dl, font, m_fault, 20 * s, IM_COL32(255, 150, 120, 255), f, 0);
    }
    dl.AddRectFilled(ImVec2(done.x0, done.y0), ImVec2(done.x1, done.y1), IM_COL32(70, 140, 60, 255), 12 * s);
    drawText(dl, font, "Done", 30 * s, white, done, 0);
}

} // namespace engine::ui
