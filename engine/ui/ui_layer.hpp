// The UI layer of the desktop program: draws the scene's UI objects, the on-screen driving
// controls and the quit question over the 3D view, and turns mouse, touch, keyboard and gamepad
// input into button presses, slider drags and vehicle controls.
//
// Pointers: a press goes to the topmost visible element under it; a button is pressed when the
// pointer is let go over the button it went down on; an input-blocking image swallows presses
// meant for what lies below; a press on no UI element may take a driving control.
// Keyboard and gamepad: Tab / Shift+Tab and the arrow keys (gamepad d-pad) move the focus between
// the buttons that can be pressed, Enter (gamepad A) presses the focused one. While a vehicle is
// driven and the game runs (time scale above 0), arrows, WASD and Space drive instead
// (Space brakes); Tab and Enter still work.
#pragma once

#include "engine/core/runtime.hpp"
#include "engine/render/desktop_layer.hpp"
#include "engine/ui/desktop_host.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/font_atlas.hpp"
#include "engine/ui/settings_screen.hpp"
#include "engine/ui/ui_layout.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

struct ImGuiContext;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine::ui {

class UiLayer final : public DesktopLayer, public System {
public:
    // `glslVersion` ("#version 330 core", "#version 300 es"); null: taken from the GL context.
    explicit UiLayer(Runtime& rt, const char* glslVersion = nullptr);
    ~UiLayer() override;

    // ---- DesktopLayer
    bool handleEvent(const SDL_Event& e) override;
    void draw(int width, int height) override;
    void beforeFrame() override;

    // ---- System: scene changes drop the cached UI objects
    void sceneActivated(Scene&) override;
    void sceneUnloading(Scene&) override;

    // ---- state, for the window loop and tests
    const UiLayout& layout() const { return m_layout; }
    GameObject* focused() const { return m_focus; }
    QuitDialog& quitDialog() { return m_quit; }
    DriveControls& driveControls() { return m_controls; }
    SettingsScreen& settingsScreen() { return m_settingsScreen; }
    bool takesEscape() const override { return m_settingsScreen.isOpen(); }
    FontAtlas& fonts() { return m_fonts; }
    // True while a vehicle is driven, so the on-screen controls show.
    bool driving() const;
    // A line shown centred over everything on a dimmed screen (the window loop's "paused"
    // notice); empty: none.
    void setNotice(const std::string& text) override { m_notice = text; }
    const std::string& notice() const { return m_notice; }
    void setFrameTimes(const std::string& text) override { m_frameTimes = text; }
    // A line shown for `seconds` at the top of the screen without stopping anything (a page
    // that could not be opened), in the style of its kind; the text while it shows, else empty.
    void showToast(const std::string& text, double seconds, NoticeKind kind);
    std::string toast() const;
    NoticeKind toastKind() const { return m_toastKind; }
    // Above the shared text in the toast of a share.
    static constexpr const char* kSharedNotice = "Copied to the clipboard: paste it to share Vellaria.";
    // Drawable size used for events before the first draw().
    void setSize(int width, int height);

private:
    struct Pointer {
        enum Kind { Button, Slider, Control, Dialog, Settings, Blocked } kind = Blocked;
        GameObject* object = nullptr;
        int dialogButton = -1;
    };
    void refresh();
    void forget();
    void initGl();
    void toPixels(uint32_t windowId, float& x, float& y) const;
    bool pointerDown(int64_t id, float x, float y);
    void pointerMove(int64_t id, float x, float y);
    bool pointerUp(int64_t id, float x, float y);
    void dragSlider(GameObject* obj, float x);
    void pressButton(GameObject* obj);
    void answerQuit(int button);

    bool keyDown(const SDL_Event& e);
    bool keyUp(const SDL_Event& e);
    bool padButton(const SDL_Event& e);
    void moveFocus(int dx, int dy);
    void tabFocus(bool back);
    void pressFocused();
    void keepFocusInSight();
    bool keysDrive() const;
    // The scancode bound to a control ("keys.throttle", ...), SDL_SCANCODE_UNKNOWN when none.
    int boundKey(const char* setting) const;
    bool settingsKey(const SDL_Event& e);
    bool settingsPad(int button);
    void cycleCameraView();
    void settingChanged(const std::string& key);
    void openSensors();
    void closeController();

    Runtime& m_rt;
    ImGuiContext* m_ctx = nullptr;
    bool m_glReady = false;
    std::string m_glsl;
    bool m_es = false;
    uint64_t m_lastTicks = 0;
    UiLayout m_layout;
    FontAtlas m_fonts;
    DriveControls m_controls;
    QuitDialog m_quit;
    SettingsScreen m_settingsScreen;
    std::string m_notice;
    std::string m_frameTimes;
    std::string m_toast;
    uint64_t m_toastUntil = 0; // SDL ticks
    NoticeKind m_toastKind = NoticeKind::Info;
    std::map<int64_t, Pointer> m_pointers;
    GameObject* m_focus = nullptr;
    int m_width = 0, m_height = 0;
    std::set<int> m_keys; // held driving keys (SDL scancodes)
    _SDL_GameController* m_pad = nullptr;
    int32_t m_padId = -1;
    _SDL_Sensor* m_accel = nullptr;
    bool m_padAccel = false;
    float m_mouseX = -1;      // drawable pixels; < 0 outside the window
    bool m_mouseTilt = false; // a mouse button held away from the UI: the mouse steers by tilt
    bool m_ownsSubsystems = false;
};

std::unique_ptr<DesktopLayer> makeUiLayer(Runtime& rt);
std::unique_ptr<DesktopLayer> makeUiLayer(const DesktopContext& ctx);

} // namespace engine::ui
