/*
 * Builds small node trees in memory and checks where layout puts the rectangles and what pointer
 * input does to them. Tests add components to nodes under a 1080 by 1920 root, run a layout pass
 * or feed presses, moves and releases to a router, then read back world rectangles, values or logs
 * written by handlers. Time is a plain number handed to the router, so flings and double taps run
 * without waiting. World y grows upwards, so a list stacked from the top has falling y values. The
 * fixtures build on one another: the base supplies root, router and clock, and the derived ones
 * add a scroll view, a slider or an overlay.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Group.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace turf {
namespace {

struct Screen : ::testing::Test {
    Screen() {
        root.Rect().SetPivot({0, 0});
        root.Rect().SetSizeDelta({1080, 1920});
    }
    // Places a node by its world rectangle, whatever its parent is. Anchors, pivot and size go in
    // first because the position is measured through them; with the pivot at the lower-left
    // corner, the world position is that corner.
    Node& Box(Node& parent, const std::string& name, Rect world) {
        Node& n = parent.AddChild(name);
        n.Rect().SetAnchors({0, 0}, {0, 0});
        n.Rect().SetPivot({0, 0});
        n.Rect().SetSizeDelta({world.width, world.height});
        n.Rect().SetWorldPosition({world.x, world.y});
        return n;
    }
    Node root{"Root"};
    PointerRouter router{root};
    double now = 0.0;
    // Presses and releases on one spot 50 ms apart, moving the shared clock forward. A following
    // tap therefore presses at the moment the previous one was released.
    void Tap(Vec2 p) {
        router.Press(p, now);
        now += 0.05;
        router.Release(p, now);
    }
};

// The padding reads left 10, right 20, top 30, bottom 40. Row one is centred at x = 110 + (570 -
// 200) / 2 = 295, with y = 1100 - 30 - 100 = 970. The next is at 970 - 5 - 50 = 915, and the
// hidden third row adds neither length nor spacing before the last at 915 - 5 - 10 = 900.
TEST_F(Screen, VerticalLayoutStacksFromTheTopWithPaddingAndSpacing) {
    Node& list = Box(root, "List", {100, 100, 600, 1000});
    auto& layout = list.Add<LayoutGroup>(LayoutAxis::Vertical);
    layout.SetPadding({10, 20, 30, 40});
    layout.SetSpacing(5);
    layout.SetAlign(ChildAlign::Center);
    for (float h : {100.0f, 50.0f, 70.0f}) {
        Node& row = list.AddChild("Row");
        row.Rect().SetSizeDelta({200, h});
        row.Rect().SetPivot({0.5f, 0.5f}); // placement ignores the children's pivots
    }
    list.Child(2).SetActive(false); // inactive rows take no room
    Node& last = list.AddChild("Last");
    last.Rect().SetSizeDelta({570, 10});
    UiLayout::Apply(root);
    // top of the list is y = 1100; rows are centred in the padded width 570 starting at x = 110
    EXPECT_EQ(list.Child(0).Rect().WorldRect(), (Rect{295, 970, 200, 100}));
    EXPECT_EQ(list.Child(1).Rect().WorldRect(), (Rect{295, 915, 200, 50}));
    EXPECT_EQ(last.Rect().WorldRect(), (Rect{110, 900, 570, 10}));
    EXPECT_FLOAT_EQ(layout.ContentLength(), 30 + 100 + 5 + 50 + 5 + 10 + 40);

    // Fitting replaces the list's height of 1000 with its content length, 30 + 100 + 5 + 50 + 5 +
    // 10 + 40 = 240. Stretching widens the rows from 200 to the padded width of 570.
    layout.SetFitContent(true);
    layout.SetStretchAcross(true);
    UiLayout::Apply(root);
    EXPECT_FLOAT_EQ(list.Rect().Size().y, 240);
    EXPECT_FLOAT_EQ(list.Child(0).Rect().Size().x, 570);
}

// A laid-out tree is not walked again until something in it changes: every kind of change must still
// bring the layout up to date on the next pass.
TEST_F(Screen, ALaidOutListFollowsEveryLaterChange) {
    struct Case {
        const char* change;
        std::function<void(Node& list)> apply;
        float secondRowBelowTop; // from the list's top edge down to its second shown row's top edge
        float listHeight;
        float rowWidth;
    };
    // Unchanged, the rows of 100, 50 and 20 with spacing 10 put the second row at 100 + 10 = 110
    // and give a height of 190. Hiding the first row makes the 20-high row the second shown one:
    // 50 + 10 = 60, height 80. A 40-high row on top gives 40 + 10 = 50 and height 240, and spacing
    // 30 gives 130 and 230.
    const std::vector<Case> cases = {
        {"nothing", [](Node&) {}, 110, 190, 600},
        {"first row taller",
         [](Node& l) {
             l.Child(0).Rect().SetSizeDelta({200, 300});
         },
         310, 390, 600},
        {"first row hidden", [](Node& l) { l.Child(0).SetActive(false); }, 60, 80, 600},
        {"row added on top",
         [](Node& l) {
             l.AddChild(std::make_unique<Node>("New"), 0).Rect().SetSizeDelta({200, 40});
         },
         50, 240, 600},
        {"spacing widened", [](Node& l) { l.Get<LayoutGroup>()->SetSpacing(30); }, 130, 230, 600},
        {"list narrowed",
         [](Node& l) {
             l.Rect().SetSizeDelta({450, l.Rect().SizeDelta().y});
         },
         110, 190, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case gets a fresh tree, so one change cannot leak into the next and the fixture's
        // root stays out of it.
        Node tree{"Tree"};
        tree.Rect().SetPivot({0, 0});
        tree.Rect().SetSizeDelta({1080, 1920});
        Node& list = Box(tree, "List", {100, 100, 600, 1000});
        auto& layout = list.Add<LayoutGroup>(LayoutAxis::Vertical);
        layout.SetSpacing(10);
        layout.SetFitContent(true);
        layout.SetStretchAcross(true);
        for (float h : {100.0f, 50.0f, 20.0f}) {
            list.AddChild("Row").Rect().SetSizeDelta({200, h});
        }
        UiLayout::Apply(tree);
        UiLayout::Apply(tree); // settled: the next pass has nothing to move
        c.apply(list);
        UiLayout::Apply(tree);
        // Hidden rows stay among the children, so the second shown row has to be picked out by its
        // active flag and not by index.
        std::vector<const Node*> shown;
        for (const auto& row : list.Children()) {
            if (row->ActiveSelf()) {
                shown.push_back(row.get());
            }
        }
        ASSERT_GE(shown.size(), 2U);
        const Rect whole = list.Rect().WorldRect();
        const Rect second = shown[1]->Rect().WorldRect();
        EXPECT_FLOAT_EQ(whole.height, c.listHeight);
        // The distance is taken between top edges, y + height, relative to the list itself. The
        // list's pivot is at its bottom, so fitting its height moves its top edge and a fixed
        // world y would not serve for all cases.
        EXPECT_FLOAT_EQ((whole.y + whole.height) - (second.y + second.height), c.secondRowBelowTop);
        EXPECT_FLOAT_EQ(second.width, c.rowWidth);
    }
}

// A part of a screen taken out of its tree and changed there is laid out on its own.
TEST_F(Screen, ADetachedPartIsLaidOutAfresh) {
    Node& panel = Box(root, "Panel", {0, 0, 400, 400});
    auto& layout = panel.Add<LayoutGroup>(LayoutAxis::Horizontal);
    panel.AddChild("A").Rect().SetSizeDelta({100, 50});
    panel.AddChild("B").Rect().SetSizeDelta({100, 50});
    // Removing a child hands back its ownership. The node itself stays alive in the pointer, so
    // the references to the panel and its layout remain usable through both detachments.
    std::unique_ptr<Node> own = root.RemoveChild(panel);
    UiLayout::Apply(*own);
    UiLayout::Apply(*own); // settled
    EXPECT_FLOAT_EQ(own->Child(1).Rect().WorldRect().x, 100);
    root.AddChild(std::move(own));
    panel.Child(0).Rect().SetSizeDelta({150, 50}); // changed while it hangs in the screen, not laid out
    own = root.RemoveChild(panel);
    UiLayout::Apply(*own);
    // B starts where A ends, so A's new width of 150 must show up here even though the change was
    // made under another root. The spacing of 5 then moves B to 155.
    EXPECT_FLOAT_EQ(own->Child(1).Rect().WorldRect().x, 150);
    layout.SetSpacing(5);
    UiLayout::Apply(*own);
    EXPECT_FLOAT_EQ(own->Child(1).Rect().WorldRect().x, 155);
}

// The slots start after the left padding, 20, and advance by 100 + 15, so the third is at 20 + 2 *
// 115 = 250. They hang from the top edge: 200 - 10 - 50 = 140.
TEST_F(Screen, HorizontalLayoutRunsLeftToRight) {
    Node& bar = Box(root, "Bar", {0, 0, 1000, 200});
    auto& layout = bar.Add<LayoutGroup>(LayoutAxis::Horizontal);
    layout.SetPadding({20, 0, 10, 0});
    layout.SetSpacing(15);
    for (int i = 0; i < 3; ++i) {
        bar.AddChild("Slot").Rect().SetSizeDelta({100, 50});
    }
    UiLayout::Apply(root);
    EXPECT_EQ(bar.Child(0).Rect().WorldRect(), (Rect{20, 140, 100, 50}));
    EXPECT_EQ(bar.Child(2).Rect().WorldRect(), (Rect{250, 140, 100, 50}));
}

TEST_F(Screen, TapsGoToTheTopmostNodeWhoseInputIsOn) {
    std::vector<std::string> log;
    Node& screenA = Box(root, "ScreenA", {0, 0, 1080, 1920});
    Node& under = Box(screenA, "Under", {100, 100, 400, 400});
    under.Add<Button>().AddTapHandler([&] { log.push_back("under"); });
    Node& over = Box(screenA, "Over", {300, 300, 400, 400});
    over.Add<Button>().AddTapHandler([&] { log.push_back("over"); });
    Box(over, "Decoration", {300, 300, 100, 100}).Add<Picture>(); // catches nothing

    // The point (350, 350) lies in all three boxes. The later sibling wins over the earlier one,
    // and the picture drawn on top of it is passed through. The point (150, 150) lies in the lower
    // button alone.
    Tap({350, 350});
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"over", "under"}));
    EXPECT_EQ(PointerRouter::HitTest(root, {350, 350}), &over);

    log.clear();
    over.SetActive(false);
    Tap({350, 350});
    // The upper button is brought back before the group's input is switched off, so the silence of
    // the next tap comes from the group and not from a hidden node.
    over.SetActive(true);
    screenA.Add<Group>().SetInputEnabled(false);
    Tap({350, 350});
    EXPECT_EQ(log, (std::vector<std::string>{"under"}))
        << "an inactive node and a switched-off screen take no taps";

    // A non-tappable button swallows the tap instead of passing it to what lies beneath.
    log.clear();
    screenA.Get<Group>()->SetInputEnabled(true);
    over.Get<Button>()->SetTappable(false);
    Tap({350, 350});
    EXPECT_TRUE(log.empty());
}

// A press is matched by exactly one release in all three sequences, even when the finger lifts
// elsewhere or the card goes inactive in between. Only the first sequence, which starts and ends
// on the active card, adds a tap.
TEST_F(Screen, PressReleaseAndTapNotifications) {
    Node& card = Box(root, "Card", {0, 0, 200, 200});
    auto& listener = card.Add<PointerListener>();
    std::vector<std::string> log;
    auto s1 = listener.Pressed.Subscribe([&](Vec2) { log.push_back("press"); });
    auto s2 = listener.Released.Subscribe([&](Vec2) { log.push_back("release"); });
    auto s3 = listener.Tapped.Subscribe([&](Vec2) { log.push_back("tap"); });
    Tap({50, 50});
    router.Press({50, 50}, now);
    router.Release({500, 500}, now); // lifted outside: released, not tapped
    router.Press({50, 50}, now);
    card.SetActive(false); // switched away while held
    router.Release({50, 50}, now);
    EXPECT_EQ(log,
              (std::vector<std::string>{"press", "release", "tap", "press", "release", "press", "release"}));
}

TEST_F(Screen, TapHandlerMayDestroyTheTappedNode) {
    Node& card = Box(root, "Card", {0, 0, 200, 200});
    // The returned owner is dropped at once, so the node, its button and the running handler's
    // storage die inside the call. The router must not touch the tapped node afterwards.
    card.Add<Button>().AddTapHandler([&] { root.RemoveChild(card); });
    Tap({10, 10});
    EXPECT_EQ(root.ChildCount(), 0u);
    Tap({10, 10}); // nothing there any more
}

// A 1000-high viewport over 30 rows of 100, which leaves 3000 - 1000 = 2000 to scroll. The content
// hangs from the view's top edge and takes its width, so Row0 covers y 900 to 1000 at offset zero.
// A tapped row records its index.
struct ScrollScreen : Screen {
    ScrollScreen() {
        Node& view = Box(root, "View", {0, 0, 1000, 1000});
        scroll = &view.Add<ScrollView>();
        Node& content = view.AddChild("Content");
        content.Rect().SetAnchors({0, 1}, {1, 1});
        content.Rect().SetPivot({0.5f, 1});
        content.Rect().SetSizeDelta({0, 3000});
        auto& layout = content.Add<LayoutGroup>(LayoutAxis::Vertical);
        layout.SetStretchAcross(true);
        for (int i = 0; i < 30; ++i) {
            Node& row = content.AddChild("Row" + std::to_string(i));
            row.Rect().SetSizeDelta({0, 100});
            row.Add<Button>().AddTapHandler([this, i] { tapped.push_back(i); });
        }
    }
    ScrollView* scroll = nullptr;
    std::vector<int> tapped;
};

// The normalized position runs against the offset: offset = (1 - position) * 2000, so 1 is the
// top, 0.5 gives 1000 and 0 gives 2000. An offset of -50 is clamped to the top.
TEST_F(ScrollScreen, NormalizedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(scroll->ScrollableLength(), 2000.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(scroll->Offset(), 2000.0f);
    // Changing the offset is followed by a layout pass before the row's world rectangle is read.
    UiLayout::Apply(root);
    EXPECT_FLOAT_EQ(root.Find("Row29")->Rect().WorldRect().y, 0.0f) << "the last row sits at the bottom";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->Offset(), 1000.0f);
    scroll->SetOffset(-50.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "never past the top";
}

TEST_F(ScrollScreen, DragScrollsWithoutTappingAndFlingsThenStops) {
    router.Press({500, 950}, now); // on Row0
    // Ten steps of 30 units at 60 steps a second move the finger up 300 units, about 1800 a
    // second. The content follows one to one, and the release comes at the time of the last move,
    // with no pause to lose that speed.
    for (int i = 1; i <= 10; ++i) {
        now += 1.0 / 60;
        router.Move({500, 950.0f + 30.0f * i}, now);
    }
    router.Release({500, 1250}, now);
    EXPECT_TRUE(tapped.empty()) << "a drag is not a tap";
    EXPECT_FLOAT_EQ(scroll->Offset(), 300.0f);
    EXPECT_TRUE(router.IsAnimating());
    int frames = 0;
    // The frame limit keeps a fling that never settles from hanging the test; the check below then
    // reports it.
    while (router.Update(1.0 / 60) && frames < 10000) {
        ++frames;
    }
    EXPECT_GT(scroll->Offset(), 300.0f) << "the fling carried on";
    EXPECT_LT(frames, 10000) << "and came to rest";
    EXPECT_FALSE(router.IsAnimating());

    // A small wobble under the threshold is still a tap; rows outside the viewport are not hit.
    scroll->SetOffset(0);
    router.Press({500, 950}, now);
    router.Move({500, 960}, now);
    router.Release({500, 955}, now);
    EXPECT_EQ(tapped, (std::vector<int>{0}));
    EXPECT_EQ(PointerRouter::HitTest(root, {500, 1050}), nullptr);

    // With its input off the view does not move, and its rows still take taps.
    scroll->SetInputEnabled(false);
    router.Press({500, 950}, now);
    router.Move({500, 1300}, now);
    router.Release({500, 1300}, now);
    EXPECT_NEAR(scroll->Offset(), 0.0f, 0.01f);
}

// The value is the pointer's share of the track, which spans x 100 to 900: (300 - 100) / 800 =
// 0.25, while x = 1000 lies past the end and is clamped to 1. Releasing at the same place reports
// no further value. The fill has no size of its own beyond its anchors, so it covers the whole 800
// at value 1.
TEST_F(Screen, SliderFollowsThePointer) {
    Node& track = Box(root, "Track", {100, 100, 800, 50});
    Node& fill = track.AddChild("Fill");
    fill.Rect().SetAnchors({0, 0}, {1, 1});
    fill.Rect().SetSizeDelta({0, 0});
    auto& slider = track.Add<Slider>();
    slider.SetFill(&fill);
    std::vector<float> values;
    auto s = slider.ValueChanged.Subscribe([&](float v) { values.push_back(v); });
    router.Press({300, 120}, now);
    router.Move({1000, 120}, now);
    router.Release({1000, 120}, now);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(fill.Rect().WorldRect().width, 800.0f);
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(fill.Rect().WorldRect().width, 400.0f);
    EXPECT_EQ(values.size(), 2u);
}

// A track 800 wide with a 100-wide knob centred on the value, as the options sliders are built.
struct SliderScreen : Screen {
    SliderScreen() {
        Node& track = Box(root, "Track", {100, 100, 800, 50});
        knob = &track.AddChild("Handle");
        knob->Rect().SetSizeDelta({100, 100});
        slider = &track.Add<Slider>();
        slider->SetHandle(knob);
        changed = slider->ValueChanged.Subscribe([this](float v) { values.push_back(v); });
        committed = slider->ValueCommitted.Subscribe([this](float v) { lifted.push_back(v); });
    }
    Node* knob = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
    std::vector<float> lifted;
    // The subscriptions are declared after the vectors their handlers write to, so they are
    // destroyed first.
    Subscription changed;
    Subscription committed;
};

TEST_F(SliderScreen, TheWholeKnobTakesPressesAndGrabsWithoutJumping) {
    slider->SetValueWithoutNotify(1.0f);
    // At full volume half the knob stands out past the track's right end (900..950).
    EXPECT_EQ(PointerRouter::HitTest(root, {940, 125}), &slider->Owner());
    router.Press({940, 125}, now);
    EXPECT_TRUE(values.empty()) << "taking hold of the knob does not move it";
    // The press took hold 40 units right of the knob's centre at 900, and that distance is kept:
    // 540 - 40 = 500, which is (500 - 100) / 800 = 0.5.
    router.Move({540, 125}, now); // 400 to the left: the knob's centre follows to 500
    router.Release({540, 125}, now);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    // Pressing the track away from the knob still jumps the value there.
    Tap({300, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

// Each move changes the value, from 0.25 through 0.5 to 0.75, but the commit signal carries just
// the last one, (700 - 100) / 800.
TEST_F(SliderScreen, TheValueIsCommittedOnceWhenTheFingerLifts) {
    router.Press({300, 110}, now);
    router.Move({500, 110}, now);
    router.Move({700, 110}, now);
    EXPECT_TRUE(lifted.empty()) << "nothing is committed while the finger moves";
    router.Release({700, 110}, now);
    EXPECT_EQ(lifted, (std::vector<float>{0.75f}));
}

// The options overlay over a menu whose Quit lies right under the overlay's Back.
struct OverlayScreen : Screen {
    OverlayScreen() {
        Node& menu = Box(root, "Menu", {0, 0, 1080, 1920});
        Box(menu, "Quit", {100, 100, 400, 200}).Add<Button>().AddTapHandler([this] {
            log.push_back("quit");
        });
        Box(menu, "Open", {600, 100, 400, 200}).Add<Button>().AddTapHandler([this] {
            log.push_back("open");
            overlay->SetActive(true);
        });
        // The overlay is added to the root after the menu, so it is hit first while active. Its
        // picture catches touches between the buttons, which would otherwise fall through to the
        // menu.
        overlay = &Box(root, "Overlay", {0, 0, 1080, 1920});
        overlay->Add<Picture>().SetCatchesTouches(true);
        Box(*overlay, "Back", {100, 100, 400, 200}).Add<Button>().AddTapHandler([this] {
            log.push_back("back");
            overlay->SetActive(false);
        });
        Box(*overlay, "Arrow", {600, 100, 400, 200}).Add<Button>().AddTapHandler([this] {
            log.push_back("arrow");
        });
    }
    // Sets the clock to an absolute time, so a test can choose the gap between taps. The release
    // comes 0.05 later, but the clock keeps the press time.
    void TapAt(Vec2 p, double at) {
        now = at;
        router.Press(p, now);
        router.Release(p, now + 0.05);
    }
    Node* overlay = nullptr;
    std::vector<std::string> log;
};

// Closing the overlay changes what lies under the finger, so the router ignores new presses for a
// while. The hold still stands at 0.3 and is over by 0.5, when the tap reaches Quit.
TEST_F(OverlayScreen, ADoubleTapThatClosesAnOverlayDoesNotReachWhatLayUnderIt) {
    TapAt({200, 200}, 0.0);  // Back closes the overlay
    TapAt({200, 200}, 0.15); // the second tap of the double tap, on Quit
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
    EXPECT_TRUE(router.HoldsPressesAt(0.3));
    TapAt({200, 200}, 0.5); // a deliberate tap a moment later counts
    EXPECT_EQ(log, (std::vector<std::string>{"back", "quit"}));
}

// The tap at 0.15 is dropped because opening the overlay put Arrow where Open was. Tapping Arrow
// changes nothing under the finger, so no hold starts and taps 0.15 apart all count.
TEST_F(OverlayScreen, ATapThatOpensAWindowHoldsTheNextButRepeatedTapsOnOneButtonCount) {
    overlay->SetActive(false);
    TapAt({700, 200}, 0.0);  // Open: the overlay comes up under the finger
    TapAt({700, 200}, 0.15); // would hit the overlay's Arrow
    TapAt({700, 200}, 0.6);
    TapAt({700, 200}, 0.75); // the Arrow stays where it was: quick taps on it all count
    TapAt({700, 200}, 0.9);
    EXPECT_EQ(log, (std::vector<std::string>{"open", "arrow", "arrow", "arrow"}));
}

// The keys are passed in falling order, so the result must not depend on how they are listed. At
// 0.25, halfway between red at 0 and yellow at 0.5, green is 0.5. Outside the keys the nearest end
// colour holds, and a gradient without keys is white.
TEST(GradientTest, BlendsBetweenKeysAndHoldsOutside) {
    Gradient g({{1.0f, Color{0, 1, 0, 1}}, {0.5f, Color{1, 1, 0, 1}}, {0.0f, Color{1, 0, 0, 1}}});
    EXPECT_EQ(g.Evaluate(-1.0f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.25f), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.75f), (Color{0.5f, 1, 0, 1}));
    EXPECT_EQ(g.Evaluate(2.0f), (Color{0, 1, 0, 1}));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

} // namespace
} // namespace turf
