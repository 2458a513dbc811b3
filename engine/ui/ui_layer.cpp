/*
 * Runs the UI over a game: it turns SDL events into presses, slider drags, focus moves and vehicle
 * controls, and draws the result in an ImGui context of its own. handleEvent returns true when the
 * UI took the event. A taken press is kept in m_pointers under its pointer's id until it is let
 * go. refresh() brings layout, focus, controls and dialogs up to date before a hit test or a
 * frame. draw needs a current GL context and sets up the renderer on its first pass. The focus and
 * the presses hold plain object pointers, so forget() drops them when the scene changes.
 */
#include "engine/ui/ui_layer.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/ui/ui_draw.hpp"

#include <SDL.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <glad/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace engine::ui {

UiLayer::UiLayer(Runtime& rt, const char* glslVersion)
    : m_rt(rt), m_glsl(glslVersion ? glslVersion : ""), m_settingsScreen(rt.settings()) {
    m_settingsScreen.changed = [this](const std::string& key) { settingChanged(key); };
    // The chase camera's view as the player last chose it.
    VehicleCamera::View view = VehicleCamera::View::Near;
    // A stored name that viewByName does not accept leaves the current view alone.
    if (VehicleCamera::viewByName(rt.settings().getText("camera.view"), view)) VehicleCamera::view() = view;
    // The host may have an ImGui context of its own, so the one found current is put back once
    // this layer's context is set up.
    ImGuiContext* prev = ImGui::GetCurrentContext();
    m_ctx = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_ctx);
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui writes neither a settings file nor a log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (prev) ImGui::SetCurrentContext(prev);
    m_rt.addSystem(this);
    // A scene that is already active when the layer is made is taken in by a direct call.
    if (Scene* s = m_rt.activeScene()) sceneActivated(*s);
    // A second back key while the question shows answers No.
    installDesktopHost(m_rt, [this] {
        if (m_quit.isOpen())
            m_quit.close();
        else
            m_quit.open();
    });
    m_rt.platform().onOpenFailed = [this](const std::string& url, const std::string& why) {
        showToast("Could not open " + url + ": " + why, 6, NoticeKind::Error);
    };
    // Sharing: the text goes to the clipboard (in a browser the page has put it there, and
    // offers the share sheet too), and the player is told so.
    m_rt.platform().onShare = [this](const std::string&, const std::string& text) {
#ifdef __EMSCRIPTEN__
        const bool copied = true;
#else
        const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
#endif
        if (copied)
            showToast(std::string(kSharedNotice) + "\n" + text, 4, NoticeKind::Info);
        else
            showToast(std::string("Could not copy to the clipboard: ") + SDL_GetError(), 6,
                      NoticeKind::Error);
    };
    // No social platform answers on the desktop beyond the stand-in: say so rather than nothing.
    m_rt.platform().onSocialScreen = [this](const std::string& screen) {
        showToast("The " + screen +
                      " screen comes from the social platform, which is not connected on this computer.",
                  4, NoticeKind::Info);
    };
    // SDL counts the users of a subsystem, so the destructor must give this back exactly when it
    // was obtained here. Sensors can be opened only after it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0) m_ownsSubsystems = true;
    openSensors();
}

// Undoes the constructor. The runtime is touched only while it still exists and is the current
// one, and its callbacks are cleared because they capture this layer. The pad and the sensor must
// be closed before their subsystems are given up.
UiLayer::~UiLayer() {
    if (Runtime::exists() && &Runtime::current() == &m_rt) {
        m_rt.removeSystem(this);
        m_rt.platform().onHostCall = nullptr;
        m_rt.platform().onOpenFailed = nullptr;
        m_rt.platform().onShare = nullptr;
        m_rt.platform().onSocialScreen = nullptr;
    }
    closeController();
    if (m_accel) SDL_SensorClose(m_accel);
    ImGuiContext* prev = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_ctx);
    // The renderer's shutdown deletes GL objects and works on the current ImGui context, so it
    // needs m_ctx current and a live GL context. Without GL it is skipped and only the ImGui
    // context goes.
    if (m_glReady && SDL_GL_GetCurrentContext()) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(m_ctx);
    // If this layer's context was the current one it no longer exists and must not be set again.
    if (prev != m_ctx) ImGui::SetCurrentContext(prev);
    if (m_ownsSubsystems) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void UiLayer::sceneActivated(Scene& s) {
    forget();
    // Every text of the scene, shown or not, goes into the atlas at once, so panels that show
    // later need no rebuild.
    for (auto& obj : s.allObjects()) {
        if (obj->destroyed()) continue;
        if (auto* l = obj->get<TextLabel>()) m_fonts.addText(l->text);
        if (auto* b = obj->get<Button>()) m_fonts.addText(b->label);
    }
}

void UiLayer::sceneUnloading(Scene&) {
    forget();
}

// Passes a changed setting on: the camera view takes effect here, a fault reported by the settings
// screen becomes a toast, and then the owner's callback, if there is one, hears of the key.
void UiLayer::settingChanged(const std::string& key) {
    if (key == "camera.view") {
        VehicleCamera::View view = VehicleCamera::View::Near;
        if (VehicleCamera::viewByName(m_rt.settings().getText(key), view)) VehicleCamera::view() = view;
    }
    if (!m_settingsScreen.fault().empty()) showToast(m_settingsScreen.fault(), 6, NoticeKind::Warning);
    if (onSettingChanged) onSettingChanged(key);
}

void UiLayer::cycleCameraView() {
    VehicleCamera::View next = VehicleCamera::nextView(VehicleCamera::view());
    // Through the screen's own path: checked, applied, saved.
    if (!m_settingsScreen.set("camera.view", VehicleCamera::viewName(next))) VehicleCamera::view() = next;
}

// Drops what refers to the scene's objects: the layout, the tracked presses and the focus. The
// driving controls are released too, since the pointers holding them are no longer tracked and
// their release would not be passed on.
void UiLayer::forget() {
    m_layout.invalidate();
    m_pointers.clear();
    m_controls.releaseAll();
    m_focus = nullptr;
}

void UiLayer::setSize(int width, int height) {
    m_width = width;
    m_height = height;
    refresh();
}

bool UiLayer::driving() const {
    // The world is tested first, so the vehicle is looked up only when physics is running.
    return physics::world() && physics::drivenVehicle(m_rt);
}

// The order matters. The layout comes first because the focus check reads its elements and the
// later layouts use its scale. A pending request opens the settings screen just before that screen
// is laid out, so it has its places in the same pass.
void UiLayer::refresh() {
    if (m_width <= 0 || m_height <= 0) {
        // Events can arrive before the first draw has given a size; the drawable size of the
        // current GL window then stands in.
        if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &m_width, &m_height);
    }
    float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    m_layout.update(m_rt.activeScene(), w, h);
    keepFocusInSight();
    m_controls.layout(VehicleSettings::global().scheme(), w, h, m_layout.scale());
    m_quit.layout(w, h, m_layout.scale());
    if (m_rt.takeSettingsScreenRequest()) m_settingsScreen.open();
    m_settingsScreen.layout(w, h, m_layout.scale());
}

namespace {
// Does nothing; it fills the empty glPolygonMode pointer on GLES so that the renderer's call does
// not jump to null.
void GLAD_API_PTR noPolygonMode(GLenum, GLenum) {}
} // namespace

// Called from draw rather than the constructor, because the version string and the renderer both
// need a current GL context. A GLSL version given by the caller wins over the one chosen here.
void UiLayer::initGl() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    m_es = version && std::strstr(version, "OpenGL ES");
    if (m_glsl.empty()) m_glsl = m_es ? "#version 300 es" : "#version 330 core";
    if (m_es) {
        // The ImGui renderer is built for desktop GL and decides by version number at run time;
        // on GLES it still sets the polygon mode (absent there), and from GLES 3.2 it draws with a
        // base vertex, which a GLES 3.0 loader leaves unloaded.
        if (!glad_glPolygonMode) glad_glPolygonMode = &noPolygonMode;
        if (!glad_glDrawElementsBaseVertex)
            glad_glDrawElementsBaseVertex = reinterpret_cast<PFNGLDRAWELEMENTSBASEVERTEXPROC>(
                SDL_GL_GetProcAddress("glDrawElementsBaseVertex"));
    }
    ImGui_ImplOpenGL3_Init(m_glsl.c_str());
    m_glReady = true;
}

// ---- pointers ---------------------------------------------------------------------------------

void UiLayer::toPixels(uint32_t windowId, float& x, float& y) const {
    // Window coordinates and drawable pixels differ on high-density screens: in a window 800 wide
    // with a drawable 1600 wide, x = 100 becomes 200. An id of 0 or of an unknown window falls
    // back to the current GL window.
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = SDL_GL_GetCurrentWindow();
    if (!w) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0 && m_width > 0 && m_height > 0) {
        x *= static_cast<float>(m_width) / static_cast<float>(ww);
        y *= static_cast<float>(m_height) / static_cast<float>(wh);
    }
}

// Decides once what a press belongs to; later moves and the release follow that choice even if the
// pointer leaves the spot. Returning false records nothing, so the rest of that press is ignored
// here as well.
bool UiLayer::pointerDown(int64_t id, float x, float y) {
    refresh();
    Pointer p;
    // The quit question is drawn over the settings screen, so it takes the press when both are
    // open.
    if (m_settingsScreen.isOpen() && !m_quit.isOpen()) {
        p.kind = Pointer::Settings;
        m_pointers[id] = p;
        return true; // modal, answered when let go
    }
    if (m_quit.isOpen()) {
        p.kind = Pointer::Dialog;
        p.dialogButton = m_quit.buttonAt(x, y);
        m_pointers[id] = p;
        return true; // modal: nothing below sees presses
    }
    m_focus = nullptr; // a pointer press ends keyboard focus
    Hit h = m_layout.hitTest(x, y);
    switch (h.kind) {
    case HitKind::Button:
        p.kind = Pointer::Button;
        p.object = m_layout.elements()[h.index].object;
        break;
    case HitKind::Slider:
        p.kind = Pointer::Slider;
        p.object = m_layout.elements()[h.index].object;
        // The slider jumps to the pressed point at once, before any movement.
        dragSlider(p.object, x);
        break;
    case HitKind::Blocked:
        p.kind = Pointer::Blocked;
        break;
    case HitKind::None:
        // The on-screen driving controls come last: they get a press only when no UI element was
        // hit and a vehicle is being driven.
        if (!driving() || !m_controls.pointerDown(id, x, y)) return false;
        p.kind = Pointer::Control;
        break;
    }
    m_pointers[id] = p;
    return true;
}

// Only sliders and driving controls follow the pointer. A button is judged again when let go, so
// dragging off it and back still presses it.
void UiLayer::pointerMove(int64_t id, float x, float y) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return;
    if (it->second.kind == Pointer::Slider) dragSlider(it->second.object, x);
    if (it->second.kind == Pointer::Control) m_controls.pointerMove(id, x, y);
}

bool UiLayer::pointerUp(int64_t id, float x, float y) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return false;
    // The entry is copied and removed before anything is done with it. A press can lead to
    // forget(), which clears the map and would leave the iterator invalid.
    Pointer p = it->second;
    m_pointers.erase(it);
    // The layout may have changed since the press, so the release is tested against the current
    // one.
    refresh();
    switch (p.kind) {
    case Pointer::Settings:
        if (m_settingsScreen.isOpen()) {
            audio::playSound("click");
            m_settingsScreen.press(x, y);
        }
        break;
    case Pointer::Dialog:
        // The answer counts only if press and release fall on the same button; a press beside the
        // buttons has a negative index and answers nothing.
        if (m_quit.isOpen() && p.dialogButton >= 0 && m_quit.buttonAt(x, y) == p.dialogButton)
            answerQuit(p.dialogButton);
        break;
    case Pointer::Button: {
        // Pressed only when let go over the same, still pressable button.
        if (m_quit.isOpen()) break;
        Hit h = m_layout.hitTest(x, y);
        // Compared by object, not by index, because an element's index can differ after the
        // refresh.
        if (h.kind == HitKind::Button && m_layout.elements()[h.index].object == p.object)
            pressButton(p.object);
        break;
    }
    case Pointer::Slider:
        dragSlider(p.object, x);
        break;
    case Pointer::Control:
        m_controls.pointerUp(id);
        break;
    case Pointer::Blocked:
        break;
    }
    return true;
}

// Maps x across the element's box to the slider's range. With a box from 100 to 300 and a range of
// 0 to 10, x = 150 gives 2.5; beyond the ends the value stays at min or max. An object no longer
// in the layout is ignored.
void UiLayer::dragSlider(GameObject* obj, float x) {
    int i = m_layout.indexOf(obj);
    if (i < 0) return;
    const UiElement& e = m_layout.elements()[i];
    if (!e.slider || !e.slider->interactable || e.box.w() <= 0) return;
    float f = std::clamp((x - e.box.x0) / e.box.w(), 0.0f, 1.0f);
    e.slider->setValue(e.slider->min + f * (e.slider->max - e.slider->min));
}

void UiLayer::pressButton(GameObject* obj) {
    Button* b = obj->get<Button>();
    if (!b) return;
    audio::playSound(b->sound);
    // Kept last: the button's action may change the scene, so neither b nor obj is used after it.
    b->press();
}

// Closes the question whichever button was chosen; any answer other than Yes just returns to the
// game.
void UiLayer::answerQuit(int button) {
    audio::playSound("click");
    m_quit.close();
    if (button == QuitDialog::Yes) m_rt.requestQuit();
}

// ---- events -----------------------------------------------------------------------------------

bool UiLayer::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports touches as mouse events. Fingers have their own cases below, so without
        // this test one touch would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
        toPixels(e.button.windowID, x, y);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button != SDL_BUTTON_LEFT) {
            // The right button held anywhere steers by tilt (the mouse stands for the device).
            if (e.button.button == SDL_BUTTON_RIGHT) m_mouseTilt = down;
            return false;
        }
        if (!down) {
            m_mouseTilt = false;
            return pointerUp(-1, x, y);
        }
        // Stored before the press is judged, so a tilt that starts here steers from this point and
        // not from an older position.
        m_mouseX = x;
        bool taken = pointerDown(-1, x, y);
        // A press on no UI element and no control holds the tilt: only then does the mouse
        // steer, so moving it to a button and clicking does not turn the wheels.
        m_mouseTilt = !taken;
        return taken;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        float x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
        toPixels(e.motion.windowID, x, y);
        m_mouseX = x;
        // Read for the result: a motion counts as taken only while the left button's press is
        // being tracked.
        bool held = m_pointers.count(-1) != 0;
        pointerMove(-1, x, y);
        return held;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions are fractions of the window, so the pixel size must be known first: 0.5
        // across a width of 1920 is 960.
        if (m_width <= 0) refresh();
        float x = e.tfinger.x * static_cast<float>(m_width), y = e.tfinger.y * static_cast<float>(m_height);
        // Clearing the top bit keeps finger ids at zero or above, so none can meet the mouse's id
        // of -1.
        int64_t id = static_cast<int64_t>(e.tfinger.fingerId) & 0x7fffffffffffffffLL;
        if (e.type == SDL_FINGERDOWN) return pointerDown(id, x, y);
        if (e.type == SDL_FINGERUP) return pointerUp(id, x, y);
        bool held = m_pointers.count(id) != 0;
        pointerMove(id, x, y);
        return held;
    }
    case SDL_WINDOWEVENT:
        // Key and button releases that happen while another window has the focus do not arrive
        // here. Everything held is let go now, or the vehicle would keep its throttle on. Presses
        // are dropped without pressing their buttons.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            m_keys.clear();
            m_controls.releaseAll();
            m_pointers.clear();
            m_mouseTilt = false;
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
            // A negative position means the mouse is outside the window; beforeFrame then takes no
            // tilt from it.
            m_mouseX = -1;
        }
        return false;
    case SDL_KEYDOWN:
        return keyDown(e);
    case SDL_KEYUP:
        return keyUp(e);
    case SDL_CONTROLLERDEVICEADDED:
        // One pad is used at a time; others are passed over while it is open.
        if (!m_pad) {
            m_pad = SDL_GameControllerOpen(e.cdevice.which);
            if (m_pad) {
                // SDL's added event carries a device index but its removed event an instance id,
                // so the id is kept to recognise this pad when it is unplugged.
                m_padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_pad));
                // The pad's accelerometer is switched on only when the device has none of its own
                // open.
                m_padAccel = !m_accel && SDL_GameControllerHasSensor(m_pad, SDL_SENSOR_ACCEL) &&
                             SDL_GameControllerSetSensorEnabled(m_pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
            }
        }
        return false;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (m_pad && e.cdevice.which == m_padId) closeController();
        return false;
    case SDL_CONTROLLERBUTTONDOWN:
        return padButton(e);
    default:
        return false;
    }
}

// ---- drawing ----------------------------------------------------------------------------------

void UiLayer::draw(int width, int height) {
    // A frame without area, as from a minimised window, is skipped and the last size is kept.
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    refresh();
    ImGuiContext* prev = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_ctx);
    if (!m_glReady) initGl();

    // Glyphs of every text on screen (and of the quit question) go into the atlas.
    for (const UiElement& e : m_layout.elements()) {
        if (e.label) m_fonts.addText(e.label->text);
        if (e.button) m_fonts.addText(e.button->label);
    }
    if (!m_notice.empty()) m_fonts.addText(m_notice);
    for (const auto& page : m_settingsScreen.pages()) {
        m_fonts.addText(page.name);
        for (const auto& r : page.rows)
            m_fonts.addText(r.label + m_settingsScreen.valueText(r));
    }
    m_fonts.addText(m_settingsScreen.fault());
    if (!m_frameTimes.empty()) m_fonts.addText(m_frameTimes);
    // The runtime's notices (the store and its saving) show one after another in the toast line.
    if (toast().empty())
        if (Notice n = m_rt.nextNotice(); !n.text.empty()) showToast(n.text, 10, n.kind);
    // Taken once, so that the glyphs added, the box and the text agree even if the toast runs out
    // during this frame.
    const std::string toastText = toast();
    if (!toastText.empty()) m_fonts.addText(toastText + noticeLook(m_toastKind).mark);
    ImGuiIO& io = ImGui::GetIO();
    // The atlas must be rebuilt before NewFrame, as ImGui locks it during a frame; that is why all
    // the texts above are gathered first.
    if (m_fonts.dirty() || !m_fonts.font()) {
        // Noted before build, after which font() no longer tells whether this is the first time.
        bool first = !m_fonts.font();
        m_fonts.build(*io.Fonts);
        if (first && !m_fonts.warning().empty()) m_rt.log().warning(m_fonts.warning());
        if (first) {
            ImGui_ImplOpenGL3_CreateDeviceObjects(); // shaders, buffers and the font texture
        } else {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
    }

    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // DisplaySize is already in drawable pixels, so no further scaling applies.
    io.DisplayFramebufferScale = ImVec2(1, 1);
    uint64_t now = SDL_GetTicks64();
    // ImGui needs a time step above zero. The first frame, or two within one millisecond, use 1/60
    // s instead.
    io.DeltaTime =
        m_lastTicks && now > m_lastTicks ? static_cast<float>(now - m_lastTicks) / 1000.0f : 1.0f / 60;
    m_lastTicks = now;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    ImFont* font = m_fonts.font();
    float s = m_layout.scale();

    // From here on, order is depth: driving controls lie lowest, then elements, the cruise line,
    // the settings screen, the quit question, the toast, the notice and the frame times.
    if (driving()) m_controls.draw(dl);
    // Several fingers may hold buttons at once, so the held ones are collected in a set.
    std::set<GameObject*> held;
    for (auto& [id, p] : m_pointers)
        if (p.kind == Pointer::Button) held.insert(p.object);
    int focusIndex = m_focus ? m_layout.indexOf(m_focus) : -1;
    if (focusIndex >= 0 && !m_layout.focusable(focusIndex)) focusIndex = -1;
    const auto& els = m_layout.elements();
    const Settings& settings = m_rt.settings();
    // The setting is a percentage held to 80..150, so the factor stays between 0.8 and 1.5
    // whatever number is stored.
    const float textScale = std::clamp(settings.getInt("ui.textScale"), 80, 150) / 100.0f;
    const bool colourBlind = settings.getBool("ui.colourBlind");
    for (int i = 0; i < static_cast<int>(els.size()); ++i) {
        ElementLook look;
        // The highlight is hidden under the quit question and the settings screen, since keys go
        // to them and not to the focused button.
        look.focused = i == focusIndex && !m_quit.isOpen() && !m_settingsScreen.isOpen();
        look.held = held.count(els[i].object) != 0;
        look.textScale = textScale;
        look.colourBlind = colourBlind;
        drawElement(dl, font, els[i], s, look);
    }
    if (driving() && physics::vehicleInput().cruising()) {
        // Cruise control holds the speed: a line over the pedals says so.
        char line[64];
        std::snprintf(line, sizeof line, "Cruise %.0f km/h", physics::vehicleInput().cruiseKmh());
        m_fonts.addText(line);
        // Spans from the brake's left edge to the throttle's right edge, 40 scaled units high and
        // ending 10 above the throttle.
        Rect box{m_controls.brake.x0, m_controls.throttle.y0 - 50 * s, m_controls.throttle.x1,
                 m_controls.throttle.y0 - 10 * s};
        dl.AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), IM_COL32(0, 0, 0, 160), 10 * s);
        drawText(dl, font, line, 24 * s, IM_COL32(120, 230, 255, 255), box, 0);
    }
    m_settingsScreen.draw(dl, font, static_cast<float>(width), static_cast<float>(height));
    int dialogHeld = -1;
    for (auto& [id, p] : m_pointers)
        if (p.kind == Pointer::Dialog) dialogHeld = p.dialogButton;
    m_quit.draw(dl, font, static_cast<float>(width), static_cast<float>(height), dialogHeld);
    if (!toastText.empty()) {
        const float w = static_cast<float>(width);
        // Tall enough for a notice of a few lines.
        const float lines =
            font ? std::ceil(font->CalcTextSizeA(24 * s, FLT_MAX, 900 * s, toastText.c_str()).y / (24 * s))
                 : 1;
        // The box is 1040 units wide and drawNoticeBox keeps 70 free at each side, which leaves
        // the 900 used for counting lines above. Up to two lines fit the minimum height of 70 (2 *
        // 24 + 22); three need 94.
        Rect box{w / 2 - 520 * s, 92 * s, w / 2 + 520 * s, 92 * s + std::max(70.f, 24 * lines + 22) * s};
        const Rect textBox = drawNoticeBox(dl, font, box, s, m_toastKind);
        drawText(dl, font, toastText, 24 * s, IM_COL32(255, 255, 255, 255), textBox, 0);
    }
    if (!m_notice.empty()) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        dl.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(0, 0, 0, 130));
        Rect box{w / 2 - 420 * s, h / 2 - 50 * s, w / 2 + 420 * s, h / 2 + 50 * s};
        dl.AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), IM_COL32(32, 60, 30, 245), 18 * s);
        drawText(dl, font, m_notice, 38 * s, IM_COL32(255, 255, 255, 255), box, 0);
    }

    if (!m_frameTimes.empty()) {
        // Below the top bar on the left, clear of the in-level buttons and the mini-map.
        Rect box{8 * s, 88 * s, 330 * s, 116 * s};
        dl.AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), IM_COL32(0, 0, 0, 150), 6 * s);
        drawText(dl, font, m_frameTimes, 18 * s, IM_COL32(255, 255, 255, 255), box, 0);
    }

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Reads out the error flags the renderer left, so that a later glGetError elsewhere does not
    // report them as its own.
    if (m_es)
        while (glGetError() != GL_NO_ERROR) {
        } // desktop-only state queries of the renderer on GLES
    if (prev && prev != m_ctx) ImGui::SetCurrentContext(prev);
}

// Replaces any toast still showing. Six seconds become 6000 ms from now; a negative time counts as
// zero, so such a toast never appears.
void UiLayer::showToast(const std::string& text, double seconds, NoticeKind kind) {
    m_toast = text;
    m_toastKind = kind;
    m_toastUntil = SDL_GetTicks64() + uint64_t(std::max(0.0, seconds) * 1000);
}

// The text is never cleared; it just stops being returned once its time is up. draw takes an empty
// result as the sign that the runtime's next notice may be shown.
std::string UiLayer::toast() const {
    return SDL_GetTicks64() < m_toastUntil ? m_toast : std::string();
}

std::unique_ptr<DesktopLayer> makeUiLayer(Runtime& rt) {
    // No GLSL version is given here, so initGl picks one to suit the context.
    return std::make_unique<UiLayer>(rt);
}

std::unique_ptr<DesktopLayer> makeUiLayer(const DesktopContext& ctx) {
    // Without a runtime there is nothing to attach to, and the caller gets a null pointer.
    if (!ctx.runtime) return nullptr;
    return std::make_unique<UiLayer>(*ctx.runtime, ctx.glslVersion);
}

} // namespace engine::ui
