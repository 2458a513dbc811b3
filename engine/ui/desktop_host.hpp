// What the host activity's calls do on the desktop. "exit" asks "Quit Vellaria?" (Yes quits,
// No goes back to the game; another "exit" while it asks counts as No); "moregame" and
// "privacy" open the pages set under "page.moregame" and "page.privacy"; the advertisement and
// video calls show nothing. The platform journals every call before it gets here.
#pragma once

#include "engine/ui/ui_layout.hpp"

#include <functional>
#include <string>

struct ImDrawList;
struct ImFont;

namespace engine {
class Runtime;
}

namespace engine::ui {

constexpr const char* kMoreGamesPage = "https://example.com/vellaria/more-games";
// The same privacy page the main menu opens (it shares the setting and its default).
constexpr const char* kPrivacyPage = "https://www.example.com/privacy-policy/";

// Adds the page defaults and sets Platform::onHostCall; `askQuit` shows the quit question.
void installDesktopHost(Runtime& rt, std::function<void()> askQuit);

// The modal quit question, drawn over everything.
class QuitDialog {
public:
    static constexpr const char* kQuestion = "Quit Vellaria?";
    static constexpr const char* kYes = "Yes";
    static constexpr const char* kNo = "No";
    enum { Yes = 0, No = 1 };

    void open() {
        if (!m_open) focus = No;
        m_open = true;
    }
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }
    void layout(float width, float height, float scale);
    // Yes, No, or -1.
    int buttonAt(float x, float y) const;
    void draw(ImDrawList& dl, ImFont* font, float width, float height, int held) const;

    Rect panel, yes, no;
    int focus = No;

private:
    bool m_open = false;
    float m_scale = 1;
};

} // namespace engine::ui
