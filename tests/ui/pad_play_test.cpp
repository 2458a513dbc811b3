// A player with a game controller only: from the main menu into level 1 and the plough, through the
// real scenes, with a virtual controller of SDL's own (its buttons and axes set as a pad's would
// be), its events taken from SDL's queue as the window loop takes them.
#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/prefs.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/ui/ui_layer.hpp"

#include "tests/ui/ui_fixture.hpp"

#include <filesystem>

namespace uitest {
namespace {

class PadPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vellaria-ui-pad-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        rt = gameRuntime((dir / "prefs.json").string());
        engine::physics::install(*rt);
        rt->prefs().setString("isFirstPlay", "false");
        rt->loadNow("Main");
        rt->frame();
        layer = std::make_unique<engine::ui::UiLayer>(*rt);
        layer->setSize(1280, 720);
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
        if (joystick)
            for (auto t : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
                axis(t, kReleased);
        pump();
    }
    void TearDown() override {
        layer.reset();
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        rt.reset();
        engine::VehicleCamera::view() = engine::VehicleCamera::View::Near;
        std::filesystem::remove_all(dir);
    }
    // SDL's queue to the layer, as the window loop hands it over.
    void pump() {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            layer->handleEvent(e);
        layer->setSize(1280, 720);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pump();
            layer->beforeFrame();
            rt->frame();
        }
        pump();
    }
    void press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick, b, 1);
        pump();
        SDL_JoystickSetVirtualButton(joystick, b, 0);
        frames(2);
    }
    // A virtual trigger's raw axis runs -32768 (let go) to 32767 (pressed in full).
    static constexpr int16_t kReleased = -32768;
    void axis(SDL_GameControllerAxis a, int16_t v) { SDL_JoystickSetVirtualAxis(joystick, a, v); }
    std::string scene() const { return rt->activeScene()->name(); }
    float speed() { return rt->findObject("/Tractor")->get<engine::VehicleController>()->speedKmh; }

    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::ui::UiLayer> layer;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(PadPlayTest, FromTheMenuToAWorkingPloughWithThePadAlone) {
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // A answers each screen's main button: PLAY.
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(scene(), "LevelSelection");
    // The level grid has no main button: the d-pad takes the focus to level 1, A opens it; then
    // A selects the tractor and starts (the focus moves on to each step's main button).
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_NE(layer->focused(), nullptr);
    EXPECT_EQ(layer->focused()->name(), "Level1");
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(rt->prefs().getInt("LevelNumber"), 1);
    frames(320); // the loading panel's 5 s
    ASSERT_EQ(scene(), "Level1");
    frames(2);
    EXPECT_TRUE(rt->findObject("/Canvas/Instructions/Panel0")->activeSelf());
    press(SDL_CONTROLLER_BUTTON_A); // OK
    EXPECT_FALSE(rt->findObject("/Canvas/Instructions/Panel0")->activeSelf());

    // Y cycles the camera view.
    press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(engine::VehicleCamera::view(), engine::VehicleCamera::View::Far);

    // The left trigger backs the tractor up to the plough behind; A couples it.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000); // two thirds of the way
    for (int i = 0; i < 600 && !rt->findObject("/Canvas/AttachButtons/AttachBtn0")->activeSelf(); ++i)
        frames(1);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kReleased);
    ASSERT_TRUE(rt->findObject("/Canvas/AttachButtons/AttachBtn0")->activeSelf())
        << "never reached the plough";
    frames(30);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(rt->findObject("/Tractor/Plough")->activeSelf());

    // The right trigger drives on; X holds the speed once the trigger is let go.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frames(120);
    const float driving = speed();
    EXPECT_GT(driving, 5);
    press(SDL_CONTROLLER_BUTTON_X);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kReleased);
    frames(120);
    EXPECT_TRUE(engine::physics::vehicleInput().cruising());
    EXPECT_NEAR(speed(), driving, 2.5);
    // The left stick steers.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(5);
    EXPECT_GT(rt->findObject("/Tractor")->get<engine::VehicleController>()->steer, 0.5f);
}

} // namespace
} // namespace uitest
