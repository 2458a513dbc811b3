// The UI layer on a real GL context: presses through SDL's event queue, Chinese glyphs, focus
// highlight.
#include "engine/core/platform.hpp"
#include "engine/render/gl_window.hpp"
#include "engine/ui/ui_layer.hpp"

#include "tests/ui/ui_fixture.hpp"

#include <glad/gl.h>
#include <imgui.h>

namespace uitest {
namespace {

// Draws the UI layer into a real GL window and judges the outcome by pixels read back, by the
// font's glyphs and by the layer's own state. A test starts with REQUIRE_GL, builds its objects
// with the fixture's helpers, activates them, and only then makes a layer and draws a frame.
// Events go to the layer after a first frame, and a second frame shows their effect. The fixture
// owns the layers, so that a test can drop them early and teardown can drop them before the base
// class cleans up.
class DrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string why;
        window = glWindow(why);
    }
    void TearDown() override {
        // The layers were built on *rt, so they go before the base class tears down.
        m_layers.clear();
        UiTest::TearDown();
    }
    // The reference stays good when more layers are added, since the vector holds pointers, but it
    // dangles once m_layers is cleared.
    engine::ui::UiLayer& newLayer() {
        m_layers.push_back(std::make_unique<engine::ui::UiLayer>(*rt));
        return *m_layers.back();
    }
    // Clears to black and draws the layer at the window's size.
    void drawFrame(engine::ui::UiLayer& l) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        l.draw(1280, 720);
        glFinish();
    }
    // Runs synthetic mouse events through SDL's queue to the layer, as the window loop does.
    void clickThroughQueue(engine::ui::UiLayer& l, int x, int y) {
        uint32_t id = SDL_GetWindowID(window->sdl());
        // Pumping first brings waiting system events into the queue, so that the flush drops them
        // along with older ones and they do not mix with the click.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event down = mouseButton(true, x, y, id), up = mouseButton(false, x, y, id);
        // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
        ASSERT_EQ(SDL_PushEvent(&up), 1) << SDL_GetError();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            l.handleEvent(e);
    }
    // Pixels in box that differ from black.
    static int ink(const Pixels& p, const engine::ui::Rect& r) {
        int n = 0;
        // The box is clipped to the image, so one that reaches outside it is counted only where
        // there are pixels.
        for (int y = std::max(0, int(r.y0)); y < std::min(p.h, int(r.y1)); ++y)
            for (int x = std::max(0, int(r.x0)); x < std::min(p.w, int(r.x1)); ++x) {
                const uint8_t* px = p.at(x, y);
                // The three channels are summed: a grey of 20, 20, 20 gives exactly 60 and still
                // counts as black, 21, 21, 21 does not.
                n += (px[0] + px[1] + px[2]) > 60;
            }
        return n;
    }
    engine::GlWindow* window = nullptr;
    std::vector<std::unique_ptr<engine::ui::UiLayer>> m_layers;
};

// Sets only the offset and size and leaves the rest of Placement at its defaults. The tests count
// the offset from the middle of the 1280 by 720 view, so dx = -300 puts the centre at x = 640 -
// 300 = 340.
Placement centred(float dx, float dy, float w, float h) {
    Placement p;
    p.offset[0] = dx;
    p.offset[1] = dy;
    p.size[0] = w;
    p.size[1] = h;
    return p;
}

TEST_F(DrawTest, MouseEventsFromTheQueuePressOnlyUncoveredButtons) {
    REQUIRE_GL();
    button("Start", centred(-300, 0, 240, 120), 1);
    button("Covered", centred(300, 0, 240, 120), 2);
    // Ten pixels larger than the button on every side, and added after it, so a press at the
    // button's centre meets the panel first.
    panel("Lock", centred(300, 0, 260, 140), /*blocks*/ true);
    activate();
    auto& l = newLayer();
    drawFrame(l);
    clickThroughQueue(l, 640 - 300, 360);
    EXPECT_EQ(hits(1), 1);
    clickThroughQueue(l, 640 + 300, 360);
    EXPECT_EQ(hits(2), 0);
    // The button is drawn where it is pressed: its blue fill at the centre.
    Pixels p = readBack();
    ASSERT_EQ(p.w, 1280);
    const uint8_t* c = p.at(340, 360);
    EXPECT_GT(c[2], 180);
    EXPECT_LT(c[0], 80);
}

TEST_F(DrawTest, ChineseLabelsRenderAsGlyphsNotMissingGlyphBoxes) {
    REQUIRE_GL();
    const std::string text = "时间 : 179";
    engine::GameObject& o = ui("Time", centred(0, 0, 600, 120));
    auto& label = o.add<engine::TextLabel>();
    label.text = text;
    label.fontSize = 80;
    activate();

    auto& merged = newLayer();
    drawFrame(merged);
    Pixels withGlyphs = readBack();
    ImFont* font = merged.fonts().font();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyphNoFallback(0x65F6), nullptr); // 时
    EXPECT_NE(font->FindGlyphNoFallback(0x95F4), nullptr); // 间
    const auto& box = merged.layout().elements()[merged.layout().indexOf(&o)].box;
    // The two ideographs take the left part of the line: compare there.
    ImFont* f = font;
    // Measured at the label's own font size of 80. The line is centred in its box, so it starts
    // half its full width left of the centre, and the ideographs reach from there to wIdeo further
    // right.
    float wIdeo = f->CalcTextSizeA(80, FLT_MAX, 0, "时间").x;
    float wAll = f->CalcTextSizeA(80, FLT_MAX, 0, text.c_str()).x;
    engine::ui::Rect ideo{box.cx() - wAll / 2, box.y0, box.cx() - wAll / 2 + wIdeo, box.y1};
    int glyphInk = ink(withGlyphs, ideo);
    EXPECT_GT(glyphInk, 800) << "the ideographs left too few pixels";
    // Destroys the first layer, so merged, font, f and box must not be used below. ideo, glyphInk
    // and withGlyphs are values of their own and stay usable for the comparison.
    m_layers.clear();

    // The same label without the Chinese font: the ideographs fall back to the missing glyph.
    auto& latinOnly = newLayer();
    // Set before this layer draws for the first time, so that its font never gets the Chinese
    // glyphs.
    latinOnly.fonts().cjkFile = "/nonexistent/font.ttc";
    drawFrame(latinOnly);
    Pixels missing = readBack();
    EXPECT_EQ(latinOnly.fonts().font()->FindGlyphNoFallback(0x65F6), nullptr);
    int differing = 0;
    for (int y = int(ideo.y0); y < int(ideo.y1); ++y)
        for (int x = int(ideo.x0); x < int(ideo.x1); ++x) {
            const uint8_t* a = withGlyphs.at(x, y);
            const uint8_t* b = missing.at(x, y);
            // Only a red difference above 64 counts, which keeps faint changes at the glyph edges
            // out of the sum.
            differing += std::abs(int(a[0]) - int(b[0])) > 64;
        }
    // The limit follows the amount of ink: with 900 inked pixels, more than 300 must differ.
    EXPECT_GT(differing, glyphInk / 3) << "glyphs look like the missing-glyph rendering";
}

TEST_F(DrawTest, TextsAppearingLaterBringTheirGlyphsIntoTheAtlas) {
    REQUIRE_GL();
    engine::GameObject& o = ui("Info", centred(0, 0, 600, 120));
    auto& label = o.add<engine::TextLabel>();
    label.text = "Level 1";
    activate();
    auto& l = newLayer();
    drawFrame(l);
    // Shows that the glyph is not there from the start; otherwise the checks after the change
    // would prove nothing.
    EXPECT_FALSE(l.fonts().hasGlyph(0x6536)); // 收
    label.text = "收割完成";
    drawFrame(l);
    EXPECT_TRUE(l.fonts().hasGlyph(0x6536));
    EXPECT_NE(l.fonts().font()->FindGlyphNoFallback(0x6536), nullptr);
    // The same draw that met the new text must also have rebuilt the font, with nothing left for a
    // later frame.
    EXPECT_FALSE(l.fonts().dirty());
}

TEST_F(DrawTest, HiddenPanelsBringTheirGlyphsWhenTheSceneStarts) {
    REQUIRE_GL();
    engine::GameObject& done = ui("Done", centred(0, 0, 600, 120));
    done.add<engine::TextLabel>().text = "完成";
    engine::GameObject& retry = ui("Retry", centred(0, 200, 200, 80));
    retry.add<engine::Button>().label = "再试";
    // Both are switched off before the scene starts, so neither text is ever on screen, yet one
    // frame must be enough to load their glyphs.
    done.setActive(false);
    retry.setActive(false);
    activate();
    auto& l = newLayer();
    drawFrame(l);
    // The four characters of the two texts, in order. hasGlyph and the font itself are both asked,
    // so a glyph that was only noted but not built is caught.
    for (uint32_t cp : {0x5B8Cu, 0x6210u, 0x518Du, 0x8BD5u}) {
        EXPECT_TRUE(l.fonts().hasGlyph(cp)) << std::hex << cp;
        EXPECT_NE(l.fonts().font()->FindGlyphNoFallback(static_cast<ImWchar>(cp)), nullptr) << std::hex << cp;
    }
}

TEST_F(DrawTest, TheFocusedButtonShowsAHighlight) {
    REQUIRE_GL();
    button("A", centred(-200, 0, 200, 100), 1);
    button("B", centred(200, 0, 200, 100), 2);
    activate();
    auto& l = newLayer();
    drawFrame(l);
    // Just outside A's left edge (x = 340): nothing before focus, the yellow frame after.
    Pixels before = readBack();
    l.handleEvent(key(true, SDLK_TAB));
    drawFrame(l);
    Pixels after = readBack();
    // A is 200 wide round x = 440, so it starts at 340 and this pixel lies 2 outside. B starts at
    // 740, which makes 738 the matching place there.
    const uint8_t* b = before.at(338, 360);
    const uint8_t* a = after.at(338, 360);
    EXPECT_LT(b[0] + b[1], 60);
    EXPECT_GT(a[0], 200);
    EXPECT_GT(a[1], 150);
    EXPECT_LT(a[2], 120);
    EXPECT_LT(after.at(738, 360)[0], 60); // B is not highlighted
}

TEST_F(DrawTest, APageThatCouldNotBeOpenedIsToldAtTheTopForAWhile) {
    REQUIRE_GL();
    activate();
    const engine::ui::Rect band{240, 92, 1040, 148};
    {
        auto& l = newLayer();
        drawFrame(l);
        EXPECT_EQ(ink(readBack(), band), 0);
        // Making the layer is what sets this hook; the runtime's platform calls it when a page
        // fails to open.
        ASSERT_TRUE(rt->platform().onOpenFailed);
        rt->platform().onOpenFailed("https://example.org/more", "xdg-open was not found on PATH");
        EXPECT_EQ(l.toast(), "Could not open https://example.org/more: xdg-open was not found on PATH");
        EXPECT_EQ(l.toastKind(), engine::NoticeKind::Error);
        drawFrame(l);
        EXPECT_GT(ink(readBack(), band), 2000) << "the line and its text show below the top bar";
        // A notice with no time to show clears the one on screen at once, without waiting for it
        // to run out.
        l.showToast("gone", 0, engine::NoticeKind::Info);
        EXPECT_EQ(l.toast(), "");
    }
    // The hook refers to the layer, so the layer's end has to take it away again.
    m_layers.clear();
    EXPECT_FALSE(rt->platform().onOpenFailed) << "a closed layer leaves no hook behind";
}

// Each kind of notice in its own colours: the box (right of the text) and the badge at the left.
TEST_F(DrawTest, NoticesShowInTheColoursOfTheirKind) {
    REQUIRE_GL();
    activate();
    auto& l = newLayer();
    using K = engine::NoticeKind;
    struct Case {
        K kind;
        const char* name;
        bool (*box)(const uint8_t*);
        bool (*badge)(const uint8_t*);
    };
    const Case cases[] = {
        {K::Info, "info: blue", [](const uint8_t* c) { return c[2] > c[0] + 40 && c[2] > c[1]; },
         [](const uint8_t* c) { return c[2] > 200 && c[0] < c[2] - 60; }},
        {K::Warning, "warning: amber", [](const uint8_t* c) { return c[0] > c[2] + 60 && c[1] > c[2] + 40; },
         [](const uint8_t* c) { return c[0] > 200 && c[1] > 160 && c[2] < 100; }},
        {K::Error, "error: red", [](const uint8_t* c) { return c[0] > c[1] + 50 && c[0] > c[2] + 50; },
         [](const uint8_t* c) { return c[0] > 200 && c[1] < 140; }},
    };
    for (const Case& c : cases) {
        // Replaces the notice of the previous round at once, even though its 5 seconds are not
        // over.
        l.showToast("Something to tell", 5, c.kind);
        drawFrame(l);
        const Pixels p = readBack();
        const uint8_t* box = p.at(1120, 100);
        const uint8_t* badge = p.at(150, 135);
        EXPECT_TRUE(c.box(box)) << c.name << ": box " << int(box[0]) << " " << int(box[1]) << " "
                                << int(box[2]);
        EXPECT_TRUE(c.badge(badge)) << c.name << ": badge " << int(badge[0]) << " " << int(badge[1]) << " "
                                    << int(badge[2]);
    }
    // The runtime's notices keep their kind on the way to the screen.
    rt->notify("Your progress is being saved again.", K::Info);
    drawFrame(l);
    EXPECT_EQ(l.toastKind(), K::Error) << "the notice before still shows";
    // Ends the error notice, so the next frame can take up the waiting one. That one comes with
    // its own kind, Info, and not with the Warning passed here.
    l.showToast("", 0, K::Warning);
    drawFrame(l);
    EXPECT_EQ(l.toast(), "Your progress is being saved again.");
    EXPECT_EQ(l.toastKind(), K::Info);
}

} // namespace
} // namespace uitest
