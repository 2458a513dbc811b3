// Pointer, keyboard and host-call handling of the UI layer (no GL needed: events only).
#include "engine/core/log.hpp"
#include "engine/core/platform.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/ui/ui_layer.hpp"

#include "tests/ui/ui_fixture.hpp"

#include <algorithm>

namespace uitest {
namespace {

// Feeds hand-made SDL events and host calls to a UiLayer and checks which button, slider, dialog
// or pedal answers. A test puts its objects into the pending scene, activates it and then reaches
// for the layer, which is built on first use over the same runtime. Events go in through
// handleEvent, whose result tells whether the layer consumed them; effects are read from hit
// counts, the focused object, the journal or the quit request. The driving tests add a tractor
// and, after beforeFrame, read the shared vehicle input.
class InputTest : public UiTest {
protected:
    // Built on first use, so a test can finish and activate its scene beforehand. At 1280 x 720
    // the canvas scale is 1, so offsets in the scene and mouse coordinates are the same numbers.
    engine::ui::UiLayer& layer() {
        if (!m_layer) {
            m_layer = std::make_unique<engine::ui::UiLayer>(*rt);
            m_layer->setSize(1280, 720);
        }
        return *m_layer;
    }
    // Both results are stored before they are combined: a short-circuiting && would leave out the
    // release after an unconsumed press, and the button would stay down for the next event.
    bool click(int x, int y) {
        bool a = layer().handleEvent(mouseButton(true, x, y));
        bool b = layer().handleEvent(mouseButton(false, x, y));
        return a && b;
    }
    // Reports on the key-down alone. The release is sent whatever came of it, so no key stays held
    // between steps.
    bool tap(SDL_Keycode k, uint16_t mod = KMOD_NONE) {
        bool used = layer().handleEvent(key(true, k, mod));
        layer().handleEvent(key(false, k, mod));
        return used;
    }
    std::string focusName() { return layer().focused() ? layer().focused()->name() : "(none)"; }
    bool journalHas(const std::string& line) const {
        const auto& j = rt->journal().lines();
        return std::find(j.begin(), j.end(), line) != j.end();
    }
    // The layer was built on *rt, so it is dropped before the base fixture tears down.
    void TearDown() override {
        m_layer.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<engine::ui::UiLayer> m_layer;
};

// A placement measured from the canvas's top left corner. The pivot keeps its default, the centre,
// so x and y are the middle of the box: at(300, 200) covers 200 to 400 across and 150 to 250 down,
// and a click on (300, 200) hits it.
Placement at(float x, float y, float w = 200, float h = 100) {
    Placement p;
    p.anchor[0] = p.anchor[1] = 0;
    p.offset[0] = x;
    p.offset[1] = y;
    p.size[0] = w;
    p.size[1] = h;
    return p;
}

TEST_F(InputTest, AClickPressesTheButtonItWentDownAndUpOn) {
    button("Play", at(300, 200), 1);
    button("Quit", at(700, 200), 2);
    activate();
    EXPECT_TRUE(click(300, 200));
    EXPECT_EQ(hits(1), 1);
    EXPECT_EQ(hits(2), 0);

    // Down on one button, up on another (or off it): no press.
    layer().handleEvent(mouseButton(true, 300, 200));
    layer().handleEvent(mouseButton(false, 700, 200));
    layer().handleEvent(mouseButton(true, 300, 200));
    // Play ends at y 250, so a release at y 400 is off it.
    layer().handleEvent(mouseButton(false, 300, 400));
    EXPECT_EQ(hits(1), 1);
    EXPECT_EQ(hits(2), 0);
    // A press on no UI element is left to the layers below.
    EXPECT_FALSE(layer().handleEvent(mouseButton(true, 1000, 600)));
}

TEST_F(InputTest, ABlockingPanelSwallowsPressesMeantForButtonsBelow) {
    button("Below", at(640, 360), 1);
    panel("Pause", at(640, 360, 800, 500), /*blocks*/ true);
    // Resume covers 580 to 700 across, while Below starts at 540. That leaves x 560 as a spot over
    // Below and the panel but beside Resume.
    button("Resume", at(640, 360, 120, 60), 2); // on the panel
    activate();
    EXPECT_TRUE(click(560, 330)); // on the covered button, beside Resume: consumed, nothing pressed
    EXPECT_EQ(hits(1), 0);
    EXPECT_TRUE(click(640, 360));
    EXPECT_EQ(hits(2), 1);
    EXPECT_EQ(hits(1), 0);
}

TEST_F(InputTest, KeyboardFocusSkipsCoveredButtonsAndEnterPresses) {
    button("A", at(300, 200), 1);
    button("B", at(700, 200), 2);
    button("C", at(300, 500), 3);
    button("Locked", at(700, 500), 4);
    // Has the same box as Locked and is created after it, so it lies on top and covers it
    // completely.
    panel("Lock", at(700, 500), /*blocks*/ true);
    activate();

    EXPECT_FALSE(tap(SDLK_RETURN)); // nothing focused yet: Enter is not ours
    EXPECT_TRUE(tap(SDLK_TAB));
    EXPECT_EQ(focusName(), "A");
    tap(SDLK_TAB);
    EXPECT_EQ(focusName(), "B");
    tap(SDLK_TAB);
    EXPECT_EQ(focusName(), "C"); // "Locked" lies under the lock overlay
    // C is the last open button, so Tab wraps round to A; the Shift+Tab that follows wraps the
    // other way.
    tap(SDLK_TAB);
    EXPECT_EQ(focusName(), "A");
    tap(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focusName(), "C");

    tap(SDLK_UP);
    EXPECT_EQ(focusName(), "A");
    tap(SDLK_RIGHT);
    EXPECT_EQ(focusName(), "B");
    tap(SDLK_DOWN); // straight below B is locked: the nearest open button that way
    EXPECT_EQ(focusName(), "C");
    tap(SDLK_LEFT); // nothing further left: focus stays
    EXPECT_EQ(focusName(), "C");

    EXPECT_TRUE(tap(SDLK_RETURN));
    tap(SDLK_SPACE);
    // Enter and Space each pressed C once.
    EXPECT_EQ(hits(3), 2);
    EXPECT_EQ(hits(4), 0);
}

TEST_F(InputTest, GamepadDpadMovesTheFocusAndAPresses) {
    button("A", at(300, 200), 1);
    button("B", at(700, 200), 2);
    activate();
    // Sends the button-down alone, so the focus moves and A presses without waiting for a release.
    auto pad = [&](SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = SDL_PRESSED;
        return layer().handleEvent(e);
    };
    // With no focus the direction does not matter yet: this press just sets a starting point, and
    // the second one moves to the right.
    EXPECT_TRUE(pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)); // no focus yet: the first button
    EXPECT_EQ(focusName(), "A");
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focusName(), "B");
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(hits(2), 1);
    EXPECT_EQ(hits(1), 0);
}

TEST_F(InputTest, FocusOnAButtonThatGetsCoveredPressesNothing) {
    button("A", at(300, 200), 1);
    engine::Image& cover = panel("Cover", at(300, 200), /*blocks*/ true);
    // Hidden at first so that Tab can reach A; the cover comes back once A has the focus.
    cover.owner().setActive(false);
    activate();
    tap(SDLK_TAB);
    ASSERT_EQ(focusName(), "A");
    cover.owner().setActive(true);
    // The focus was taken while A was open, so Enter has to check again that A can still be
    // reached.
    tap(SDLK_RETURN);
    EXPECT_EQ(hits(1), 0);
}

TEST_F(InputTest, ThePanelsMainButtonTakesEnterAndTheFirstTabAndTheFocusNeverHides) {
    button("Pause", at(1100, 20), 1);
    // The panel covers 150 to 650 across and 50 to 350 down, so Pause at x 1100 stays uncovered.
    // The two buttons made with &tip are placed from the panel's corner and vanish with it.
    engine::GameObject& tip = panel("Instruction", at(400, 200, 500, 300), /*blocks*/ true).owner();
    button("Other", at(20, 20, 150, 60), 3, &tip);
    engine::Button& ok = button("OK", at(200, 200), 2, &tip);
    ok.primary = true;
    activate();
    // Nothing focused: Enter answers the panel through its main button.
    EXPECT_TRUE(tap(SDLK_RETURN));
    EXPECT_EQ(hits(2), 1);
    EXPECT_EQ(focusName(), "(none)");
    // The first Tab goes to the main button, whatever the reading order says.
    tap(SDLK_TAB);
    EXPECT_EQ(focusName(), "OK");
    tap(SDLK_TAB);
    // Asks just that the focus leaves OK, not where it goes; Shift+Tab then has to lead back.
    EXPECT_NE(focusName(), "OK");
    // The panel closes under the focus: the focus moves to what is left, it never hides.
    tap(SDLK_TAB, KMOD_SHIFT);
    ASSERT_EQ(focusName(), "OK");
    tip.setActive(false);
    // This one Enter both moves the focus from the hidden OK to Pause and presses Pause. The count
    // for OK stays at the 1 from the first Enter.
    tap(SDLK_RETURN);
    EXPECT_EQ(focusName(), "Pause");
    EXPECT_EQ(hits(1), 1);
    EXPECT_EQ(hits(2), 1);
    // With no main button on screen, Enter without a focus presses nothing.
    layer().handleEvent(mouseButton(true, 640, 700)); // a press on nothing ends the focus
    layer().handleEvent(mouseButton(false, 640, 700));
    EXPECT_FALSE(tap(SDLK_RETURN));
    EXPECT_EQ(hits(1), 1);
}

TEST_F(InputTest, InteractableSlidersFollowTheDragOthersDoNot) {
    // Centred on x 300 and 400 wide, the slider runs from 100 to 500. A press at 200 is (200 -
    // 100) / 400 = 0.25 of the way, which on a range of 0 to 2 gives 0.5.
    engine::GameObject& volume = ui("Volume", at(300, 100, 400, 40));
    auto& s = volume.add<engine::Slider>();
    s.min = 0;
    s.max = 2;
    s.interactable = true;
    engine::GameObject& bar = ui("Progress", at(100, 300, 400, 40));
    auto& p = bar.add<engine::Slider>();
    p.max = 10;
    p.setValue(3);
    activate();
    layer().handleEvent(mouseButton(true, 200, 100)); // a quarter along
    EXPECT_NEAR(s.value(), 0.5, 1e-4);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 700; // past the end: clamped
    move.motion.y = 100;
    layer().handleEvent(move);
    layer().handleEvent(mouseButton(false, 700, 100));
    EXPECT_FLOAT_EQ(s.value(), 2);
    click(400, 300);
    EXPECT_FLOAT_EQ(p.value(), 3);
}

TEST_F(InputTest, ExitAsksBeforeQuitting) {
    button("Play", at(640, 600), 1);
    activate();
    // The quit question belongs to the layer, so the layer has to exist before the host call is
    // made.
    layer();
    rt->platform().hostCall("exit");
    EXPECT_TRUE(journalHas("host exit"));
    ASSERT_TRUE(layer().quitDialog().isOpen());
    click(640, 600); // the question is modal
    EXPECT_EQ(hits(1), 0);

    // Kept as a reference because the yes box is read through it further down, after the question
    // has been closed and asked again.
    const auto& d = layer().quitDialog();
    click(static_cast<int>(d.no.cx()), static_cast<int>(d.no.cy()));
    EXPECT_FALSE(layer().quitDialog().isOpen());
    EXPECT_FALSE(rt->quitRequested());

    rt->platform().hostCall("exit");
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(layer().quitDialog().isOpen());
    EXPECT_FALSE(rt->quitRequested());

    rt->platform().hostCall("exit");
    rt->platform().hostCall("exit"); // a second back key while asking answers No
    EXPECT_FALSE(layer().quitDialog().isOpen());

    rt->platform().hostCall("exit");
    click(static_cast<int>(d.yes.cx()), static_cast<int>(d.yes.cy()));
    EXPECT_TRUE(rt->quitRequested());
}

TEST_F(InputTest, KeyboardAnswersTheQuitQuestion) {
    activate();
    layer();
    rt->platform().hostCall("exit");
    tap(SDLK_RETURN); // No has the focus at first
    EXPECT_FALSE(rt->quitRequested());
    rt->platform().hostCall("exit");
    // Moves from No to Yes, so the same Enter that declined before now quits.
    tap(SDLK_LEFT);
    tap(SDLK_RETURN);
    EXPECT_TRUE(rt->quitRequested());
}

TEST_F(InputTest, PageCallsOpenTheSetPagesAndAdvertisementsShowNothing) {
    activate();
    layer();
    // Set before the calls, so privacy has to open this page, while moregame opens one this test
    // never set.
    rt->settings().set("page.privacy", "https://example.org/own-privacy");
    for (const char* call : {"moregame", "privacy", "ShowAD", "ShowAD2", "ShowVideo"})
        rt->platform().hostCall(call);
    EXPECT_TRUE(journalHas("browser https://example.com/vellaria/more-games"));
    EXPECT_TRUE(journalHas("browser https://example.org/own-privacy"));
    int browser = 0;
    // rfind with position 0 matches at the start of the line alone, and each true adds 1. Five
    // calls must leave exactly two such lines.
    for (const auto& l : rt->journal().lines())
        browser += l.rfind("browser ", 0) == 0;
    EXPECT_EQ(browser, 2);
    EXPECT_FALSE(layer().quitDialog().isOpen());
}

class DrivingInputTest : public InputTest {
protected:
    // Adds to the pending scene, so it has to run before activate(). The returned pointer lets a
    // test freeze the vehicle later.
    engine::VehicleController* addTractor() {
        engine::GameObject& t = pending->createObject("Tractor");
        t.setLocalPosition({0, 1, 0});
        t.add<engine::RigidBody>().mass = 2000;
        t.add<engine::BoxCollider>().size = {2, 1.5f, 3.5f};
        return &t.add<engine::VehicleController>();
    }
};

TEST_F(DrivingInputTest, OnScreenPedalsWorkOnlyWhileAVehicleIsDriven) {
    engine::physics::install(*rt);
    engine::VehicleController* v = addTractor();
    activate();
    ASSERT_TRUE(layer().driving());
    auto& c = layer().driveControls();
    // Taken while the pedal is shown, so the last press of the test can aim at the same spot after
    // the controls are gone.
    int tx = static_cast<int>(c.throttle.cx()), ty = static_cast<int>(c.throttle.cy());
    EXPECT_GT(c.left.w(), 0); // buttons scheme: steering buttons show
    EXPECT_TRUE(layer().handleEvent(mouseButton(true, tx, ty)));
    // Stands between the event and in.update, as in a frame: the layer passes on what is held,
    // then the vehicle input works out the throttle from it.
    layer().beforeFrame();
    auto& in = engine::physics::vehicleInput();
    EXPECT_FLOAT_EQ(in.update(1.0 / 60, 0, engine::VehicleSettings::Scheme::Buttons).throttle, 1);
    layer().handleEvent(mouseButton(false, tx, ty));
    layer().beforeFrame();
    EXPECT_FLOAT_EQ(in.update(1.0 / 60, 0, engine::VehicleSettings::Scheme::Buttons).throttle, 0);

    v->setEnabled(false); // frozen: no controls
    EXPECT_FALSE(layer().driving());
    // The same point that was consumed as a pedal is now left to the layers below.
    EXPECT_FALSE(layer().handleEvent(mouseButton(true, tx, ty)));
}

TEST_F(DrivingInputTest, ArrowsDriveWhileDrivingAndMoveFocusWhenPaused) {
    engine::physics::install(*rt);
    addTractor();
    button("Pause", at(300, 200), 1);
    button("Menu", at(700, 200), 2);
    activate();
    auto& in = engine::physics::vehicleInput();
    // The key stays down across beforeFrame; a tap would already have released it by then.
    layer().handleEvent(key(true, SDLK_UP));
    layer().beforeFrame();
    EXPECT_FLOAT_EQ(in.update(1.0 / 60, 0, engine::VehicleSettings::Scheme::Buttons).throttle, 1);
    EXPECT_EQ(layer().focused(), nullptr);
    // Released before the pause, so the zero throttle checked at the end cannot be confused with a
    // key still held from driving.
    layer().handleEvent(key(false, SDLK_UP));

    rt->time().timeScale = 0; // paused: the keys serve the buttons
    tap(SDLK_RIGHT);
    EXPECT_NE(layer().focused(), nullptr);
    layer().handleEvent(key(true, SDLK_UP));
    layer().beforeFrame();
    // Up is held again, but while paused it must not reach the throttle.
    EXPECT_FLOAT_EQ(in.update(1.0 / 60, 0, engine::VehicleSettings::Scheme::Buttons).throttle, 0);
}

} // namespace
} // namespace uitest
