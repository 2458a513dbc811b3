// Keyboard, gamepad and sensor input of the UI layer: focus movement, presses and the vehicle
// controls fed to the physics module's input layer.
#include "engine/core/object.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/ui/ui_layer.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::ui {

namespace {
#ifdef __EMSCRIPTEN__
// The page's roll to the right in degrees from the device's orientation, NaN until the browser
// gives a reading (it gives none without the sensor, and on some systems only once the player
// allowed it: asked at the first touch). The angle is taken about the screen as it is turned.
// clang-format off
EM_JS(double, vellaria_device_roll, (), {
    if (!Module.vellariaRoll) {
        Module.vellariaRoll = { degrees: NaN };
        window.addEventListener("deviceorientation", function (e) {
            if (e.beta === null || e.gamma === null) return;
            const turn = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
            const a = ((turn % 360) + 360) % 360;
            Module.vellariaRoll.degrees = a === 90 ? -e.beta : a === 270 ? e.beta : a === 180 ? -e.gamma : e.gamma;
        });
        const ask = function () {
            window.removeEventListener("touchend", ask);
            if (typeof DeviceOrientationEvent !== "undefined" && DeviceOrientationEvent.requestPermission)
                DeviceOrientationEvent.requestPermission().catch(function () {});
        };
        window.addEventListener("touchend", ask);
    }
    return Module.vellariaRoll.degrees;
});
// clang-format on
#endif

// The controls' keys beside the arrow keys, as the settings name them.
constexpr const char* kDriveBindings[] = {"keys.throttle", "keys.reverse", "keys.left", "keys.right",
                                          "keys.brake"};

bool isArrow(SDL_Scancode s) {
    return s == SDL_SCANCODE_UP || s == SDL_SCANCODE_DOWN || s == SDL_SCANCODE_LEFT ||
           s == SDL_SCANCODE_RIGHT;
}
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

bool UiLayer::keysDrive() const {
    return !m_quit.isOpen() && !m_settingsScreen.isOpen() && m_rt.time().timeScale > 0 && driving();
}

int UiLayer::boundKey(const char* setting) const {
    return SDL_GetScancodeFromName(m_rt.settings().getText(setting).c_str());
}

bool UiLayer::settingsKey(const SDL_Event& e) {
    SDL_Keycode key = e.key.keysym.sym;
    SettingsScreen& ss = m_settingsScreen;
    if (ss.takingKey()) {
        if (e.key.repeat) return true;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            ss.takeKey("");
            return true;
        }
        ss.takeKey(SDL_GetScancodeName(e.key.keysym.scancode));
        if (!ss.fault().empty()) showToast(ss.fault(), 6, NoticeKind::Warning);
        return true;
    }
    const int rows = static_cast<int>(ss.pages()[static_cast<size_t>(ss.page)].rows.size());
    switch (key) {
    case SDLK_UP:
        ss.row = std::max(-1, ss.row - 1);
        break;
    case SDLK_DOWN:
        ss.row = std::min(rows - 1, ss.row + 1);
        break;
    case SDLK_LEFT:
        ss.step(-1);
        break;
    case SDLK_RIGHT:
        ss.step(1);
        break;
    case SDLK_TAB:
        ss.row = -1;
        ss.step((e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
        break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        if (!e.key.repeat) ss.close();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        if (!e.key.repeat) ss.activate();
        break;
    default:
        break;
    }
    return true; // the screen holds the keyboard while it shows
}

bool UiLayer::settingsPad(int button) {
    SettingsScreen& ss = m_settingsScreen;
    const int rows = static_cast<int>(ss.pages()[static_cast<size_t>(ss.page)].rows.size());
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        ss.row = std::max(-1, ss.row - 1);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        ss.row = std::min(rows - 1, ss.row + 1);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        ss.step(-1);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        ss.step(1);
        break;
    case SDL_CONTROLLER_BUTTON_A:
        if (!ss.takingKey()) ss.activate();
        break;
    case SDL_CONTROLLER_BUTTON_B:
        if (ss.takingKey())
            ss.takeKey("");
        else
            ss.close();
        break;
    default:
        break;
    }
    return true;
}

bool UiLayer::keyDown(const SDL_Event& e) {
    SDL_Scancode sc = e.key.keysym.scancode;
    SDL_Keycode key = e.key.keysym.sym;
    bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2;
    if (m_quit.isOpen()) {
        switch (key) {
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_TAB:
            m_quit.focus = 1 - m_quit.focus;
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!e.key.repeat) answerQuit(QuitDialog::No);
            break;
        default:
            if ((enter || key == SDLK_SPACE) && !e.key.repeat) answerQuit(m_quit.focus);
        }
        return true; // the question holds the keyboard while it shows
    }
    if (m_settingsScreen.isOpen()) return settingsKey(e);
    if (keysDrive()) {
        if (!e.key.repeat && sc == boundKey("keys.camera")) {
            cycleCameraView();
            return true;
        }
        if (!e.key.repeat && sc == boundKey("keys.cruise")) {
            physics::vehicleInput().toggleCruise();
            return true;
        }
        bool drive = isArrow(sc);
        for (const char* b : kDriveBindings)
            drive = drive || sc == boundKey(b);
        if (drive) {
            m_keys.insert(sc);
            return true;
        }
    }
    refresh();
    switch (key) {
    case SDLK_TAB:
        tabFocus((e.key.keysym.mod & KMOD_SHIFT) != 0);
        return true;
    case SDLK_LEFT:
        moveFocus(-1, 0);
        return true;
    case SDLK_RIGHT:
        moveFocus(1, 0);
        return true;
    case SDLK_UP:
        moveFocus(0, -1);
        return true;
    case SDLK_DOWN:
        moveFocus(0, 1);
        return true;
    default:
        break;
    }
    if ((enter || key == SDLK_SPACE) && m_focus) {
        if (!e.key.repeat) pressFocused();
        return true;
    }
    // Enter with nothing focused answers the panel on top (its main button: OK, Resume, ...).
    if (enter && !e.key.repeat) {
        int main = m_layout.mainButton();
        if (main >= 0) {
            pressButton(m_layout.elements()[main].object);
            return true;
        }
    }
    return false;
}

bool UiLayer::keyUp(const SDL_Event& e) {
    return m_keys.erase(e.key.keysym.scancode) != 0;
}

bool UiLayer::padButton(const SDL_Event& e) {
    auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
    if (m_quit.isOpen()) {
        if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT || b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ||
            b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_DOWN)
            m_quit.focus = 1 - m_quit.focus;
        else if (b == SDL_CONTROLLER_BUTTON_A)
            answerQuit(m_quit.focus);
        else if (b == SDL_CONTROLLER_BUTTON_B)
            answerQuit(QuitDialog::No);
        return true;
    }
    if (m_settingsScreen.isOpen()) return settingsPad(b);
    if (keysDrive() && b == SDL_CONTROLLER_BUTTON_Y) {
        cycleCameraView();
        return true;
    }
    if (keysDrive() && b == SDL_CONTROLLER_BUTTON_X) {
        physics::vehicleInput().toggleCruise();
        return true;
    }
    refresh();
    switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        moveFocus(-1, 0);
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        moveFocus(1, 0);
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        moveFocus(0, -1);
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        moveFocus(0, 1);
        return true;
    case SDL_CONTROLLER_BUTTON_A:
        // With nothing focused, A answers the panel on top, as Enter does.
        if (!m_focus && m_layout.mainButton() >= 0)
            pressButton(m_layout.elements()[m_layout.mainButton()].object);
        else
            pressFocused();
        return true;
    default:
        return false;
    }
}

void UiLayer::tabFocus(bool back) {
    std::vector<int> order = m_layout.focusOrder();
    if (order.empty()) {
        m_focus = nullptr;
        return;
    }
    int cur = m_focus ? m_layout.indexOf(m_focus) : -1;
    auto it = std::find(order.begin(), order.end(), cur);
    int n = static_cast<int>(order.size());
    int pos;
    if (it == order.end() && !back && m_layout.mainButton() >= 0) {
        // The first Tab goes to the main button of the panel on top.
        m_focus = m_layout.elements()[m_layout.mainButton()].object;
        return;
    }
    if (it == order.end())
        pos = back ? n - 1 : 0;
    else
        pos = (static_cast<int>(it - order.begin()) + (back ? n - 1 : 1)) % n;
    m_focus = m_layout.elements()[order[pos]].object;
}

void UiLayer::moveFocus(int dx, int dy) {
    std::vector<int> order = m_layout.focusOrder();
    int cur = m_focus ? m_layout.indexOf(m_focus) : -1;
    if (cur < 0 || std::find(order.begin(), order.end(), cur) == order.end()) {
        m_focus = order.empty() ? nullptr : m_layout.elements()[order.front()].object;
        return;
    }
    // The nearest button whose centre lies that way; straying sideways costs double.
    const Rect& from = m_layout.elements()[cur].box;
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i : order) {
        if (i == cur) continue;
        const Rect& r = m_layout.elements()[i].box;
        float ex = r.cx() - from.cx(), ey = r.cy() - from.cy();
        float along = ex * static_cast<float>(dx) + ey * static_cast<float>(dy);
        float across = std::fabs(dx != 0 ? ey : ex);
        if (along <= 0.5f) continue;
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best >= 0) m_focus = m_layout.elements()[best].object;
}

void UiLayer::keepFocusInSight() {
    if (!m_focus) return;
    int i = m_layout.indexOf(m_focus);
    if (i >= 0 && m_layout.focusable(i)) return;
    // The focused button went away or was covered (its panel closed, a dialog opened): the focus
    // moves to the main button of what is now on top, else the first button, rather than staying
    // on something the player cannot see.
    int main = m_layout.mainButton();
    std::vector<int> order = m_layout.focusOrder();
    if (main >= 0)
        m_focus = m_layout.elements()[main].object;
    else
        m_focus = order.empty() ? nullptr : m_layout.elements()[order.front()].object;
}

void UiLayer::pressFocused() {
    if (!m_focus) return;
    int i = m_layout.indexOf(m_focus);
    if (i >= 0 && m_layout.focusable(i)) pressButton(m_focus);
}

void UiLayer::openSensors() {
    if (!SDL_WasInit(SDL_INIT_SENSOR)) return;
    for (int i = 0; i < SDL_NumSensors() && !m_accel; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) m_accel = SDL_SensorOpen(i);
}

void UiLayer::closeController() {
    if (m_pad) SDL_GameControllerClose(m_pad);
    m_pad = nullptr;
    m_padId = -1;
    m_padAccel = false;
}

void UiLayer::beforeFrame() {
    if (!physics::world()) return;
    physics::VehicleInput& in = physics::vehicleInput();
    const bool drive = driving();
    const auto scheme = VehicleSettings::global().scheme();

    physics::KeyState k;
    if (drive && keysDrive()) {
        auto held = [&](int arrow, const char* binding) {
            return (arrow != SDL_SCANCODE_UNKNOWN && m_keys.count(arrow)) || m_keys.count(boundKey(binding));
        };
        k.up = held(SDL_SCANCODE_UP, "keys.throttle");
        k.down = held(SDL_SCANCODE_DOWN, "keys.reverse");
        k.left = held(SDL_SCANCODE_LEFT, "keys.left");
        k.right = held(SDL_SCANCODE_RIGHT, "keys.right");
        k.brake = held(SDL_SCANCODE_UNKNOWN, "keys.brake");
    }
    const Settings& settings = m_rt.settings();
    in.keySteering = std::clamp(settings.getInt("controls.keySteering"), 25, 200) / 100.0f;
    in.padDeadZone = std::clamp(settings.getInt("controls.padDeadZone"), 0, 50) / 100.0f;
    physics::GamepadState g;
    if (m_pad && drive) {
        g.connected = true;
        g.steer = axis(m_pad, SDL_CONTROLLER_AXIS_LEFTX);
        g.throttle = std::max(0.0f, axis(m_pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        g.brake = std::max(0.0f, axis(m_pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    }
    physics::TouchState t;
    if (drive) t = m_controls.touch();

    // Tilt on the desktop: the accelerometer where there is one (in a browser: the device's
    // orientation), else the gamepad's left stick, else the mouse's horizontal position in the
    // window while a button is held away from the UI.
    bool sensorTilt = false;
    float ax = 0;
    if (drive && scheme == VehicleSettings::Scheme::Tilt) {
        float data[3] = {0, 0, 0};
        if (m_accel && SDL_SensorGetData(m_accel, data, 3) == 0) {
            sensorTilt = true;
#ifdef __EMSCRIPTEN__
        } else if (const double roll = vellaria_device_roll(); std::isfinite(roll)) {
            // As the accelerometer would read it: rolled right, its +x axis points down.
            data[0] = -float(SDL_STANDARD_GRAVITY * std::sin(roll * 3.14159265358979323846 / 180));
            sensorTilt = true;
#endif
        } else if (m_padAccel && SDL_GameControllerGetSensorData(m_pad, SDL_SENSOR_ACCEL, data, 3) == 0) {
            sensorTilt = true;
        } else if (g.connected) {
            t.tilt = g.steer; // the stick stands for the roll; it does not steer twice
            g.steer = 0;
        } else if (m_mouseTilt && m_mouseX >= 0 && m_width > 0) {
            t.tilt = std::clamp(m_mouseX / static_cast<float>(m_width) * 2 - 1, -1.0f, 1.0f);
        }
        // Rolled right, the device's +x axis points down and reads negative.
        ax = -data[0];
    }
    in.setKeys(k);
    in.setGamepad(g);
    in.setTouch(t);
    if (sensorTilt) in.setTiltAccelerometer(ax);
}

} // namespace engine::ui
