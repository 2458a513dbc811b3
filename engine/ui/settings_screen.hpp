// The settings screen, drawn over everything like the quit question and as modal: four pages
// (Display, Sound, Controls, Interface) of rows, each a setting of engine::Settings with its value.
// A change is checked as the settings file's reading checks it, applied at once (`changed` tells
// the window loop which key changed) and written to the settings file.
//
// Mouse and touch: the page tabs; a row's arrows (or its value) step the value; Done closes.
// Keyboard and gamepad: Up and Down move between the tab row and the rows, Left and Right step the
// value (on the tab row: the page), Enter (A) steps a choice on, toggles, or takes the next key
// pressed for a key binding; Escape (B) closes, or cancels a key being taken.
#pragma once

#include "engine/ui/ui_layout.hpp"

#include <functional>
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace engine {
class Settings;
}

namespace engine::ui {

class SettingsScreen {
public:
    enum class Kind { Toggle, Choice, Number, Key, ResetKeys };
    struct Row {
        std::string label;
        std::string key; // the setting ("" for ResetKeys)
        Kind kind = Kind::Toggle;
        std::vector<std::string> choices; // Choice: the values in order
        std::vector<std::string> shown;   // Choice: how each reads ("" = the value itself)
        int lo = 0, hi = 100, step = 10;  // Number
        std::string unit;                 // Number: " %"
    };
    struct Page {
        std::string name;
        std::vector<Row> rows;
    };

    explicit SettingsScreen(Settings& settings);

    void open();
    void close();
    bool isOpen() const { return m_open; }
    const std::vector<Page>& pages() const { return m_pages; }

    // Focus: the page shown, and the row (-1: the tab row).
    int page = 0, row = -1;
    bool takingKey() const { return m_takingKey; }

    // What a row shows now ("On", "60 %", "W", ...).
    std::string valueText(const Row& r) const;
    // Steps the focused row's value by dir (-1, +1); on the tab row, the page. False when nothing
    // changed (a number at its end, a refused value).
    bool step(int dir);
    // Enter on the focused row: toggles, steps a choice on, starts taking a key, resets the keys.
    void activate();
    // While a key is being taken: the key's name as the settings hold it ("W", "Space",
    // "Left Shift"); "" cancels. True when the binding changed.
    bool takeKey(const std::string& name);
    // Sets a setting as the screen does (checked, applied, told, saved). False when refused.
    bool set(const std::string& key, const std::string& value);
    // The fault of the last change that could not be kept or saved, "" when none.
    const std::string& fault() const { return m_fault; }

    // Told the key of every change kept.
    std::function<void(const std::string&)> changed;

    // ---- pointer and drawing
    void layout(float width, float height, float scale);
    // Handles a press at (x, y) (press and release on the same spot); always true while open.
    bool press(float x, float y);
    void draw(ImDrawList& dl, ImFont* font, float width, float height) const;

    Rect panel, done;
    std::vector<Rect> tabs;
    struct RowBoxes {
        Rect label, value, less, more;
    };
    std::vector<RowBoxes> rowBoxes; // of the page shown

private:
    Row* focused();
    std::string focusedKey() const;
    Settings& m_settings;
    std::vector<Page> m_pages;
    bool m_open = false;
    bool m_takingKey = false;
    std::string m_fault;
    float m_scale = 1;
};

} // namespace engine::ui
