// Placement by anchors, draw order and which element takes a press.
#include "engine/ui/ui_layout.hpp"

#include "tests/ui/ui_fixture.hpp"

using engine::ui::HitKind;
using engine::ui::UiLayout;

namespace uitest {
namespace {

// Checks how UiLayout turns anchors, pivots and offsets into window pixels, orders elements and
// picks the one a press goes to. The tests build a scene, activate it and then call update with a
// window size; boxes, order and hit results are read from that update. A table of corner
// placements comes first, followed by nesting, layers with hidden objects, and covered or disabled
// buttons.
struct CornerCase {
    const char* what;
    float anchor[2], pivot[2], offset[2];
    float winW, winH;
    float x0, y0, x1, y1;
};

class LayoutTest : public UiTest {};

// An edge is the anchor's share of the window, plus the scaled offset, minus the pivot's share of
// the scaled size. At 640 x 480 the scale is min(0.5, 0.667) = 0.5, so the right edge is 640 - 10
// = 630 and the left 630 - 100 = 530; the bottom is 480 - 5 = 475 and the top 475 - 40 = 435.
TEST_F(LayoutTest, CornerAnchoredElementsFollowTheWindow) {
    // A 200 x 80 element; the canvas scales by the smaller of w/1280 and h/720.
    const CornerCase cases[] = {
        {"bottom right, reference size", {1, 1}, {1, 1}, {-20, -10}, 1280, 720, 1060, 630, 1260, 710},
        {"bottom right, half scale (640x480 -> 0.5)",
         {1, 1},
         {1, 1},
         {-20, -10},
         640,
         480,
         530,
         435,
         630,
         475},
        {"bottom right, wide window keeps scale 1",
         {1, 1},
         {1, 1},
         {-20, -10},
         1920,
         720,
         1700,
         630,
         1900,
         710},
        {"top left, reference size", {0, 0}, {0, 0}, {30, 20}, 1280, 720, 30, 20, 230, 100},
        {"top left, double scale", {0, 0}, {0, 0}, {30, 20}, 2560, 1440, 60, 40, 460, 200},
        {"top right, tall window (720x1280 -> 0.5625)",
         {1, 0},
         {1, 0},
         {-16, 16},
         720,
         1280,
         598.5f,
         9,
         711,
         54},
    };
    for (const auto& c : cases) {
        // Each row gets a scene of its own, so no earlier Corner is left in the layout.
        beginScene();
        Placement p;
        for (int i = 0; i < 2; ++i) {
            p.anchor[i] = c.anchor[i];
            p.pivot[i] = c.pivot[i];
            p.offset[i] = c.offset[i];
        }
        p.size[0] = 200;
        p.size[1] = 80;
        engine::GameObject& o = ui("Corner", p);
        activate();
        UiLayout layout;
        layout.update(rt->activeScene(), c.winW, c.winH);
        int i = layout.indexOf(&o);
        // indexOf gives -1 for an object that was not placed, so this must stop the test before
        // the index is used.
        ASSERT_GE(i, 0) << c.what;
        const auto& b = layout.elements()[i].box;
        EXPECT_NEAR(b.x0, c.x0, 0.01) << c.what;
        EXPECT_NEAR(b.y0, c.y0, 0.01) << c.what;
        EXPECT_NEAR(b.x1, c.x1, 0.01) << c.what;
        EXPECT_NEAR(b.y1, c.y1, 0.01) << c.what;
    }
}

TEST_F(LayoutTest, ChildrenArePlacedInTheirParentsRectangle) {
    Placement centre;
    centre.size[0] = 400;
    centre.size[1] = 200;
    engine::GameObject& box = ui("Box", centre);
    // A plain object without a UiRect in between passes its parent's rectangle through.
    engine::GameObject& group = pending->createObject("Group", &box);
    Placement corner;
    corner.anchor[0] = corner.anchor[1] = 0;
    corner.pivot[0] = corner.pivot[1] = 0;
    corner.offset[0] = 10;
    corner.offset[1] = 5;
    corner.size[0] = 50;
    corner.size[1] = 20;
    engine::GameObject& child = ui("Child", corner, &group);
    activate();
    UiLayout layout;
    layout.update(rt->activeScene(), 640, 360); // scale 0.5: box 200 x 100 centred at (320, 180)
    // Box starts at (320 - 100, 180 - 50) = (220, 130). The child's offset and size are halved
    // too: 10 by 5 becomes 5 by 2.5, and 50 by 20 becomes 25 by 10.
    const auto& b = layout.elements()[layout.indexOf(&child)].box;
    EXPECT_FLOAT_EQ(b.x0, 220 + 5);
    EXPECT_FLOAT_EQ(b.y0, 130 + 2.5f);
    EXPECT_FLOAT_EQ(b.w(), 25);
    EXPECT_FLOAT_EQ(b.h(), 10);
}

TEST_F(LayoutTest, LayerOrdersSiblingsAndHiddenObjectsAreLeftOut) {
    Placement p;
    engine::GameObject& a = ui("A", p);
    engine::GameObject& b = ui("B", p);
    engine::GameObject& c = ui("C", p);
    engine::GameObject& hidden = ui("Hidden", p);
    // Active itself, but its parent is switched off below, which must keep it out as well.
    engine::GameObject& under = ui("UnderHidden", p, &hidden);
    a.get<engine::UiRect>()->layer = 2; // first in the file, but on top
    hidden.setActive(false);
    activate();
    UiLayout layout;
    layout.update(rt->activeScene(), 1280, 720);
    std::vector<std::string> order;
    for (const auto& e : layout.elements())
        order.push_back(e.object->name());
    // The canvas is an element too and comes before its children. B and C share a layer and keep
    // the order they were created in; A's higher layer puts it last, which is on top.
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "B", "C", "A"}));
    EXPECT_EQ(layout.indexOf(&under), -1);
    (void)b;
    (void)c;
}

TEST_F(LayoutTest, PressesGoToTheTopmostElementThatTakesThem) {
    // Three boxes of 300 x 100 in a row, centred on x 240, 640 and 1040 at y 360. The hit tests
    // below use these centres.
    Placement p;
    p.size[0] = 300;
    p.size[1] = 100;
    engine::Button& covered = button("Covered", p, 1);
    panel("Lock", p, /*blocks*/ true);
    Placement left = p;
    left.offset[0] = -400;
    engine::Button& open = button("Open", left, 2);
    panel("Tint", left, /*blocks*/ false); // decoration over a button lets presses through
    Placement right = p;
    right.offset[0] = 400;
    engine::Button& off = button("Disabled", right, 3);
    // Switches off the button component and not its object, so the element and its image stay in
    // the layout.
    off.setEnabled(false);
    activate();
    UiLayout layout;
    layout.update(rt->activeScene(), 1280, 720);

    auto h = layout.hitTest(640, 360);
    EXPECT_EQ(h.kind, HitKind::Blocked);
    // Keyboard focus follows the same covering as presses: what a click cannot reach, Tab must not
    // reach either.
    EXPECT_FALSE(layout.focusable(layout.indexOf(&covered.owner())));

    h = layout.hitTest(240, 360);
    ASSERT_EQ(h.kind, HitKind::Button);
    EXPECT_EQ(layout.elements()[h.index].object, &open.owner());
    EXPECT_TRUE(layout.focusable(h.index));

    // A disabled button takes nothing, but its image still swallows the press.
    EXPECT_EQ(layout.hitTest(1040, 360).kind, HitKind::Blocked);
    EXPECT_FALSE(layout.focusable(layout.indexOf(&off.owner())));
    // Outside everything but the stretched canvas (no image): nothing.
    EXPECT_EQ(layout.hitTest(640, 50).kind, HitKind::None);
}

} // namespace
} // namespace uitest
