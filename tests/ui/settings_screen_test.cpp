// The settings screen in the UI layer: opened by a button's request, worked by keyboard, pad and
// mouse, its changes applied, told and kept; key bindings, the camera key and cruise while driving.
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/ui/ui_layer.hpp"

#include "tests/ui/ui_fixture.hpp"

#include <vector>

namespace uitest {
namespace {

class SettingsScreenTest : public UiTest {
protected:
    engine::ui::UiLayer& layer() {
        if (!m_layer) {
            m_layer = std::make_unique<engine::ui::UiLayer>(*rt);
            m_layer->onSettingChanged = [this](const std::string& k) { told.push_back(k); };
            m_layer->setSize(1280, 720);
        }
        return *m_layer;
    }
    bool tap(SDL_Keycode k, uint16_t mod = KMOD_NONE) {
        bool used = layer().handleEvent(key(true, k, mod));
        layer().handleEvent(key(false, k, mod));
        return used;
    }
    void openScreen() {
        rt->requestSettingsScreen();
        layer().setSize(1280, 720); // the next layout takes the request
        ASSERT_TRUE(layer().settingsScreen().isOpen());
    }
    engine::ui::SettingsScreen& screen() { return layer().settingsScreen(); }
    void TearDown() override {
        m_layer.reset();
        engine::VehicleCamera::view() = engine::VehicleCamera::View::Near;
        UiTest::TearDown();
    }
    std::unique_ptr<engine::ui::UiLayer> m_layer;
    std::vector<std::string> told;
};

TEST_F(SettingsScreenTest, KeyboardStepsThroughPagesAndValuesAndEscapeCloses) {
    button("Below", {}, 1);
    activate();
    EXPECT_FALSE(layer().settingsScreen().isOpen());
    openScreen();
    EXPECT_TRUE(layer().takesEscape());
    // The tab row first: Right shows the next page.
    EXPECT_EQ(screen().page, 0);
    tap(SDLK_RIGHT);
    EXPECT_EQ(screen().pages()[screen().page].name, "Sound");
    tap(SDLK_DOWN); // Master volume, 70 %
    EXPECT_EQ(screen().valueText(screen().pages()[1].rows[0]), "70 %");
    tap(SDLK_RIGHT);
    EXPECT_EQ(rt->settings().getInt("audio.master"), 80);
    for (int i = 0; i < 5; ++i)
        tap(SDLK_RIGHT);
    EXPECT_EQ(rt->settings().getInt("audio.master"), 100) << "stops at the end";
    EXPECT_EQ(told, std::vector<std::string>({"audio.master", "audio.master", "audio.master"}));
    // Enter toggles; the Display page's first row is the full screen.
    tap(SDLK_TAB, KMOD_SHIFT);
    EXPECT_EQ(screen().page, 0);
    tap(SDLK_DOWN);
    tap(SDLK_RETURN);
    EXPECT_TRUE(rt->settings().getBool("window.fullscreen"));
    EXPECT_EQ(told.back(), "window.fullscreen");
    // Nothing below takes the keys while it shows; Escape closes it.
    EXPECT_EQ(hits(1), 0);
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(screen().isOpen());
    EXPECT_FALSE(layer().takesEscape());
}

TEST_F(SettingsScreenTest, ThePointerStepsTheRowItPressesAndDoneCloses) {
    activate();
    openScreen();
    auto click = [&](const engine::ui::Rect& r) {
        layer().handleEvent(mouseButton(true, static_cast<int>(r.cx()), static_cast<int>(r.cy())));
        layer().handleEvent(mouseButton(false, static_cast<int>(r.cx()), static_cast<int>(r.cy())));
    };
    click(screen().tabs[3]); // Interface
    layer().setSize(1280, 720);
    ASSERT_EQ(screen().pages()[screen().page].name, "Interface");
    click(screen().rowBoxes[0].more); // Text size
    EXPECT_EQ(rt->settings().getInt("ui.textScale"), 110);
    click(screen().rowBoxes[0].less);
    click(screen().rowBoxes[0].less);
    EXPECT_EQ(rt->settings().getInt("ui.textScale"), 90);
    click(screen().rowBoxes[1].value); // colour-blind markers: a press on the value toggles
    EXPECT_TRUE(rt->settings().getBool("ui.colourBlind"));
    click(screen().done);
    EXPECT_FALSE(screen().isOpen());
}

TEST_F(SettingsScreenTest, AKeyBindingTakesTheNextKeyTradesWithATakenOneAndResets) {
    activate();
    openScreen();
    tap(SDLK_RIGHT);
    tap(SDLK_RIGHT); // Controls
    ASSERT_EQ(screen().pages()[screen().page].name, "Controls");
    tap(SDLK_DOWN); // Throttle, W
    tap(SDLK_RETURN);
    EXPECT_TRUE(screen().takingKey());
    tap(SDLK_q);
    EXPECT_FALSE(screen().takingKey());
    EXPECT_EQ(rt->settings().getText("keys.throttle"), "Q");
    // The reverse key's S, given to the throttle: the two trade.
    tap(SDLK_RETURN);
    tap(SDLK_s);
    EXPECT_EQ(rt->settings().getText("keys.throttle"), "S");
    EXPECT_EQ(rt->settings().getText("keys.reverse"), "Q");
    // Escape while taking a key cancels, and the screen stays.
    tap(SDLK_RETURN);
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(screen().isOpen());
    EXPECT_EQ(rt->settings().getText("keys.throttle"), "S");
    // A key no control can take is refused, with the reason.
    tap(SDLK_RETURN);
    tap(SDLK_TAB);
    EXPECT_EQ(rt->settings().getText("keys.throttle"), "S");
    EXPECT_NE(screen().fault().find("is not a key a control can take"), std::string::npos)
        << screen().fault();
    // Reset puts every binding back.
    for (int i = 0; i < 7; ++i)
        tap(SDLK_DOWN);
    ASSERT_EQ(screen().pages()[screen().page].rows[static_cast<size_t>(screen().row)].label, "Reset keys");
    tap(SDLK_RETURN);
    EXPECT_EQ(rt->settings().getText("keys.throttle"), "W");
    EXPECT_EQ(rt->settings().getText("keys.reverse"), "S");
}

class DrivingSettingsTest : public SettingsScreenTest {
protected:
    engine::VehicleController* addTractor() {
        engine::GameObject& t = pending->createObject("Tractor");
        t.setLocalPosition({0, 1, 0});
        t.add<engine::RigidBody>().mass = 2000;
        t.add<engine::BoxCollider>().size = {2, 1.5f, 3.5f};
        return &t.add<engine::VehicleController>();
    }
};

TEST_F(DrivingSettingsTest, BoundKeysDriveTheCameraKeyCyclesTheViewAndTheCruiseKeyHolds) {
    engine::physics::install(*rt);
    addTractor();
    activate();
    ASSERT_TRUE(layer().driving());
    rt->settings().change("keys.throttle", "Q");
    auto& in = engine::physics::vehicleInput();
    layer().handleEvent(key(true, SDLK_q));
    layer().beforeFrame();
    EXPECT_FLOAT_EQ(in.update(1.0 / 60, 0, engine::VehicleSettings::Scheme::Buttons).throttle, 1);
    layer().handleEvent(key(false, SDLK_q));
    // W is no control any more; the arrow keys always are.
    EXPECT_FALSE(layer().handleEvent(key(true, SDLK_w)));
    layer().handleEvent(key(false, SDLK_w));
    layer().handleEvent(key(true, SDLK_UP));
    layer().beforeFrame();
    EXPECT_FLOAT_EQ(in.update(1.0 / 60, 0, engine::VehicleSettings::Scheme::Buttons).throttle, 1);
    layer().handleEvent(key(false, SDLK_UP));

    // C cycles the view, and the choice is kept in the settings.
    EXPECT_TRUE(tap(SDLK_c));
    EXPECT_EQ(engine::VehicleCamera::view(), engine::VehicleCamera::View::Far);
    EXPECT_EQ(rt->settings().getText("camera.view"), "far");
    EXPECT_EQ(told.back(), "camera.view");
    // A new layer (the next run) starts in the kept view.
    engine::VehicleCamera::view() = engine::VehicleCamera::View::Near;
    m_layer.reset();
    layer();
    EXPECT_EQ(engine::VehicleCamera::view(), engine::VehicleCamera::View::Far);

    // The cruise key asks the input layer to hold the speed.
    EXPECT_TRUE(tap(SDLK_e));
    in.update(1.0 / 60, 10, engine::VehicleSettings::Scheme::Buttons);
    EXPECT_TRUE(in.cruising());

    // Paused, C is no camera key: it does nothing to the view.
    rt->time().timeScale = 0;
    tap(SDLK_c);
    EXPECT_EQ(engine::VehicleCamera::view(), engine::VehicleCamera::View::Far);
}

} // namespace
} // namespace uitest
