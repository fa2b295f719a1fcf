/*
 * Exercises a tree of UI nodes under a clock moved by hand: taps by name, tweens, frame hooks, and
 * the parsing of script text into steps. In the fixture nothing moves until a test advances the
 * clock and then calls Update. A tap on the stage answers with an empty text or the reason it was
 * refused, whereas UiDriver throws and moves its own clock while it holds or waits. The script
 * cases only parse; no step is run.
 */
#include "platform/app/UiStage.h"

#include "platform/anim/ManualClock.h"
#include "platform/anim/NodeTweens.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

struct Stage : ::testing::Test {
    // Must stay above stage: members are initialized in the order of their declaration, and stage
    // is built from the clock.
    ManualClock clock;
    UiStage stage{clock};
    // Shared by all buttons of the fixture, so it tells how many taps landed but not on which
    // button.
    int taps = 0;

    // Both anchors and the pivot sit on one corner, so r's position is the offset from that corner
    // of the parent and the size delta is the whole size.
    Node& AddButton(Node& parent, const std::string& name, Rect r) {
        Node& n = parent.AddChild(name);
        n.Rect().SetAnchors({0, 0}, {0, 0});
        n.Rect().SetPivot({0, 0});
        n.Rect().SetAnchoredPosition({r.x, r.y});
        n.Rect().SetSizeDelta({r.width, r.height});
        n.Add<Button>().AddTapHandler([this] { ++taps; });
        return n;
    }
    // Anchors from 0 to 1 with no size delta make the screen fill its parent. The stage takes
    // ownership; tests keep only the reference it returns.
    Node& Screen() {
        auto screen = std::make_unique<Node>("Screen");
        screen->Rect().SetAnchors({0, 0}, {1, 1});
        screen->Rect().SetSizeDelta({0, 0});
        return stage.SetScreen(std::move(screen));
    }
};

TEST_F(Stage, TapsReachOnlyVisibleReachableNodes) {
    Node& screen = Screen();
    AddButton(screen, "Ok", {100, 100, 300, 100});
    Node& hidden = AddButton(screen, "Hidden", {500, 100, 300, 100});
    hidden.SetActive(false);
    AddButton(screen, "Under", {100, 500, 300, 100});
    Node& cover = screen.AddChild("Cover"); // a modal backdrop over Under
    cover.Rect().SetAnchors({0, 0}, {1, 1});
    cover.Rect().SetSizeDelta({0, 0});
    // Replaces the full-size anchors above with a band that must lie over Under (y 500 to 600) and
    // leave Ok (y 100 to 200) free. On a height of 1920, for example, it runs from 384 to 768.
    cover.Rect().SetAnchors({0, 0.2f}, {1, 0.4f});
    cover.Add<Picture>().SetCatchesTouches(true);
    EXPECT_EQ(stage.Tap("Ok"), "");
    EXPECT_EQ(taps, 1);
    EXPECT_NE(stage.Tap("Hidden").find("not active"), std::string::npos);
    EXPECT_NE(stage.Tap("Nothing").find("no node \"Nothing\""), std::string::npos);
    // Nodes are tapped by a short name, but the reason gives the whole path. "Surface" is a level
    // above the screen that the test did not add itself.
    EXPECT_NE(stage.Tap("Under").find("covered by \"Surface/Screen/Cover\""), std::string::npos);
    // The screen's input switch.
    screen.Add<Group>().SetInputEnabled(false);
    EXPECT_NE(stage.Tap("Ok").find("input switched off"), std::string::npos);
    // Still 1 from the first tap: none of the four refused taps ran a handler.
    EXPECT_EQ(taps, 1);
}

TEST_F(Stage, FramesRunTweensAndHooksAndTellWhenIdle) {
    Node& screen = Screen();
    Node& box = AddButton(screen, "Box", {0, 0, 100, 100});
    double seen = 0.0;
    auto hook = stage.FrameUpdate.Subscribe([&](double dt) { seen += dt; });
    stage.Update();
    EXPECT_TRUE(stage.TakeChanged());
    // TakeChanged clears the flag as it reads it, so a second call with no Update between them
    // gives false.
    EXPECT_FALSE(stage.TakeChanged());
    EXPECT_FALSE(stage.IsAnimating());
    EXPECT_EQ(stage.SecondsUntilNextChange(), std::nullopt);
    MoveAnchoredX(stage.Animator(), box.Rect(), 500.0f, 1.0);
    EXPECT_TRUE(stage.IsAnimating());
    // 70 frames of 1/60 s make about 1.167 s, enough for the 1 s tween to end with some ten idle
    // frames after it.
    for (int i = 0; i < 70; ++i) {
        clock.Advance(1.0 / 60.0);
        stage.Update();
    }
    EXPECT_FLOAT_EQ(box.Rect().AnchoredPosition().x, 500.0f);
    // The sum is exactly the 70 steps, so the Update before the loop, when the clock had not
    // moved, must have added 0.
    EXPECT_NEAR(seen, 70.0 / 60.0, 1e-9);
    EXPECT_FALSE(stage.IsAnimating());
    // The last frames changed nothing, but the flag keeps what happened since it was last taken.
    EXPECT_TRUE(stage.TakeChanged());
}

TEST(UiDriverTest, TapsHoldsAndLetsTimePass) {
    UiDriver ui;
    auto screen = std::make_unique<Node>("Screen");
    screen->Rect().SetAnchors({0, 0}, {1, 1});
    screen->Rect().SetSizeDelta({0, 0});
    Node& card = screen->AddChild("Card");
    int taps = 0;
    card.Add<Button>().AddTapHandler([&] { ++taps; });
    ui.SetScreen(std::move(screen));
    ui.Tap("Card");
    EXPECT_EQ(taps, 1);
    MoveAnchoredX(ui.Animator(), card.Rect(), 300.0f, 0.5);
    ui.WaitUntilIdle();
    EXPECT_FLOAT_EQ(card.Rect().AnchoredPosition().x, 300.0f);
    const double before = ui.Clock().Now();
    ui.Hold("Card", 1.0);
    // A hold takes the time asked for plus one frame, and it counts as a tap as well, which brings
    // taps to 2.
    EXPECT_NEAR(ui.Clock().Now() - before, 1.0 + UiDriver::FRAME, 1e-9);
    EXPECT_EQ(taps, 2);
    EXPECT_THROW(ui.Tap("Nobody"), std::runtime_error);
}

TEST(ScriptRunner, ReadsStepsAndRejectsMalformedOnesWithTheirLine) {
    std::vector<ScriptRunner::Step> steps;
    EXPECT_EQ(
        ScriptRunner::Parse("# comment\n\ntap Menu/Go  # go\nexpect Title \"Week 3\"\nexpect Body two words\n"
                            "press Card 0.5\nwait 1\nidle\nscreenshot out/a.png\nspeed 4\nquit 3\n",
                            "s.script", steps),
        "");
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].words, (std::vector<std::string>{"tap", "Menu/Go"}));
    EXPECT_EQ(steps[1].words[2], "Week 3");
    // The unquoted words after the path are joined into one argument, so "two words" needs no
    // quotes.
    EXPECT_EQ(steps[2].words[2], "two words");
    const std::pair<const char*, const char*> bad[] = {
        {"jump Menu", "s.script:1: unknown step \"jump\""},
        {"tap", "s.script:1: wrong number of arguments"},
        {"\nwait soon", "s.script:2: expected seconds"},
        {"wait -1", "expected seconds"},
        {"press Card", "wrong number of arguments"},
        {"quit 300", "expected an exit code"},
        {"screenshot /etc/x.png", "must be a relative path"},
        {"screenshot ../x.png", "must be a relative path"},
        {"show ../../secret.json", "must be a relative path"},
        {"expect Title \"open", "a quote is not closed"},
        {"drag List up 3", "expected drag PATH DX DY"},
        {"speed 0", "expected a speed from 0.1 to 100"},
        {"speed 4 8", "wrong number of arguments"},
    };
    for (const auto& [text, expected] : bad) {
        std::vector<ScriptRunner::Step> s;
        const std::string error = ScriptRunner::Parse(text, "s.script", s);
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave " << error;
    }
}

} // namespace
} // namespace turf
