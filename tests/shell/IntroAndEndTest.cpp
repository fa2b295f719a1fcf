/*
 * Plays the opening sequence, the closing credits and the game-over screen on the fixture's clock
 * and checks where the player ends up. The intro fades in, pans and fades out, asks for the action
 * track and then switches to the episode screen, by itself at 12 seconds or at once on a tap. The
 * credits wipe the game when they start and go to the main menu when they end. Both must begin
 * afresh on each activation, and an intro left early must not switch later.
 */
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "shell/EndGameManagerMono.h"
#include "shell/GameIntroManagerMono.h"
#include "support/ShellFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

TEST(GameIntro, FadesInPansFadesOutThenTurnsToTheActionTrackBeforeTheNextScreen) {
    ShellFixture f;
    GameIntroManagerMono& intro = f.shell->GameIntro();
    Node& screen = intro.Owner();
    const Vec2 start = screen.Rect().AnchoredPosition();
    ASSERT_DOUBLE_EQ(intro.SequenceDuration(), 12.0); // the authored timings: 1.5 + 9 pan, 1.5 fade at 10.5
    EXPECT_EQ(intro.IntroPicture().Sprite(), "bg/intro");

    std::vector<int> requestsBeforeEpisode;
    // Copies the music requests at the moment the switch to APMain is announced. Looking at
    // f.musicRequests after the run would show that AP was asked for, but not that it came first.
    auto watch = f.game.ManagerChanged().Subscribe([&](IManagerSwitcher* target) {
        if (target == f.shell->Switcher("APMain")) {
            requestsBeforeEpisode = f.musicRequests;
        }
    });

    f.Tap("MainMenu", "NewGameButton");
    ASSERT_EQ(f.shell->ActiveScreen(), "GameIntro");
    EXPECT_EQ(f.musicRequests.back(), static_cast<int>(MusicEvent::GI));
    EXPECT_FLOAT_EQ(intro.IntroPicture().Opacity(), 0.0f);

    f.Run(1.5);
    EXPECT_NEAR(intro.IntroPicture().Opacity(), 1.0f, 0.02f);
    EXPECT_NEAR(screen.Rect().AnchoredPosition().x, start.x, 1.0f); // the pan starts now
    // Six seconds in is the middle of the pan, which runs from 1.5 to 10.5. The bounds only ask
    // for 600 units of distance from either end, so the pan's easing is left open.
    f.Run(4.5);
    const float midway = screen.Rect().AnchoredPosition().x;
    EXPECT_LT(midway, start.x - 600.0f);
    EXPECT_GT(midway, -2400.0f + 600.0f);
    f.Run(4.5); // 10.5 s: the pan is over, the fade-out begins
    EXPECT_NEAR(screen.Rect().AnchoredPosition().x, -2400.0f, 1.0f);
    EXPECT_NEAR(intro.IntroPicture().Opacity(), 1.0f, 0.02f);
    EXPECT_EQ(f.shell->ActiveScreen(), "GameIntro");
    f.Run(1.6);

    EXPECT_EQ(f.shell->ActiveScreen(), "APMain");
    ASSERT_FALSE(requestsBeforeEpisode.empty());
    EXPECT_EQ(requestsBeforeEpisode.back(), static_cast<int>(MusicEvent::AP));
    EXPECT_EQ(screen.Rect().AnchoredPosition(), start); // put back for next time
}

TEST(GameIntro, ATapSkipsToTheEndAndTheMusicAndHandOverHappenOnce) {
    ShellFixture f;
    GameIntroManagerMono& intro = f.shell->GameIntro();
    const Vec2 start = intro.Owner().Rect().AnchoredPosition();
    f.Tap("MainMenu", "NewGameButton");
    f.Run(2.0);
    // Taken after the tap on the menu, so the switch into the intro is not counted and exactly one
    // more is expected: the one to APMain.
    const std::size_t switchesBefore = f.game.switches.size();
    ASSERT_NE(intro.Owner().Get<PointerListener>(), nullptr);
    intro.Owner().Get<PointerListener>()->Tapped.Raise(Vec2{500, 900});
    EXPECT_EQ(f.shell->ActiveScreen(), "APMain");
    EXPECT_EQ(f.game.switches.size(), switchesBefore + 1);
    EXPECT_EQ(std::count(f.musicRequests.begin(), f.musicRequests.end(), static_cast<int>(MusicEvent::AP)),
              1);
    EXPECT_EQ(intro.Owner().Rect().AnchoredPosition(), start);
    // Nothing more happens later: not a second tap, not the rest of the sequence's time.
    intro.Skip();
    // Twelve more seconds cover a whole sequence, so a routine still running after the skip would
    // reach its hand-over within them.
    f.Run(12.0);
    EXPECT_EQ(f.game.switches.size(), switchesBefore + 1);
    EXPECT_EQ(std::count(f.musicRequests.begin(), f.musicRequests.end(), static_cast<int>(MusicEvent::AP)),
              1);
}

TEST(GameIntro, EveryActivationPlaysTheSequenceFromTheStart) {
    ShellFixture f;
    GameIntroManagerMono& intro = f.shell->GameIntro();
    const Vec2 start = intro.Owner().Rect().AnchoredPosition();
    f.Tap("MainMenu", "NewGameButton");
    f.Run(13.0);
    ASSERT_EQ(f.shell->ActiveScreen(), "APMain");

    f.game.OnManagerChanged(f.shell->Switcher("GameIntro"));
    // Checked before any time runs: the activation itself must reset opacity and position, not the
    // first frame after it.
    EXPECT_FLOAT_EQ(intro.IntroPicture().Opacity(), 0.0f);
    EXPECT_EQ(intro.Owner().Rect().AnchoredPosition(), start);
    f.Run(6.0);
    EXPECT_LT(intro.Owner().Rect().AnchoredPosition().x, start.x - 600.0f);
    f.Run(7.0);
    EXPECT_EQ(f.shell->ActiveScreen(), "APMain");
}

TEST(EndGame, WipesTheGameAtOnceScrollsTheCreditsAndReturnsToTheMenu) {
    ShellFixture f;
    // Both flags are set so that the later check proves a deletion; it could otherwise hold with
    // nothing to delete.
    f.game.hasSave = true;
    f.game.hasBackup = true;
    EndGameManagerMono& end = f.shell->EndGame();
    Node& panel = end.ScrollingObject();
    const Vec2 start = end.StartPosition();
    EXPECT_EQ(start, Vec2(0.0f, -1920.0f)); // just below the visible screen

    f.game.OnManagerChanged(f.shell->Switcher("EndGame"));
    EXPECT_EQ(f.game.resets, 1);
    EXPECT_FALSE(f.game.DoesAnySaveExists()); // both deleted before the credits finish
    f.Run(14.0);
    const float halfway = panel.Rect().WorldPosition().y;
    f.Run(13.0);
    EXPECT_GT(panel.Rect().WorldPosition().y, halfway);
    EXPECT_EQ(f.shell->ActiveScreen(), "EndGame");
    // 14 + 13 = 27 s is still inside the credits; 28.1 s is past their end.
    f.Run(1.1);
    EXPECT_EQ(f.shell->ActiveScreen(), "MainMenu");
    EXPECT_EQ(panel.Rect().AnchoredPosition(), start);
    EXPECT_EQ(f.game.resets, 1);
}

TEST(EndGame, ReactivationStartsBelowTheScreenAgainAndOtherSwitchesDoNotEndIt) {
    ShellFixture f;
    EndGameManagerMono& end = f.shell->EndGame();
    // Every other switch tells the credits screen to deactivate: that must not switch anywhere.
    const std::size_t before = f.game.switches.size();
    f.game.OnManagerChanged(f.shell->Switcher("MPIntro"));
    // One entry for the switch asked for; a credits screen that switched on being deactivated
    // would add a second.
    EXPECT_EQ(f.game.switches.size(), before + 1);
    EXPECT_EQ(f.shell->ActiveScreen(), "MPIntro");

    f.game.OnManagerChanged(f.shell->Switcher("EndGame"));
    f.Run(10.0);
    // The panel must have moved first, or the comparison after reactivation would hold without any
    // reset.
    EXPECT_NE(end.ScrollingObject().Rect().AnchoredPosition(), end.StartPosition());
    f.game.OnManagerChanged(f.shell->Switcher("EndGame"));
    EXPECT_EQ(end.ScrollingObject().Rect().AnchoredPosition(), end.StartPosition());
    EXPECT_EQ(f.game.resets, 2);
}

TEST(GameOver, ShowsItselfAndLeavesByContinue) {
    ShellFixture f;
    f.game.OnManagerChanged(f.shell->Switcher("GameOver"));
    EXPECT_EQ(f.shell->ActiveScreen(), "GameOver");
    f.Tap("GameOver", "ContinueButton");
    EXPECT_EQ(f.shell->ActiveScreen(), "MainMenu");
}

} // namespace
} // namespace turf::testing

namespace turf::testing {
namespace {

TEST(GameIntro, LeavingTheIntroHalfWayLetsTheNextScreenStay) {
    ShellFixture f;
    f.Tap("MainMenu", "NewGameButton");
    // 5.5 s is in the middle of the pan. The runs after the switch bring the total to 13.5 s, past
    // the 12.0 at which the intro would have gone to APMain, while the credits, 8 s in, are far
    // from their own end.
    f.Run(5.5);
    f.game.OnManagerChanged(f.shell->Switcher("EndGame"));
    f.Run(1.0);
    EXPECT_EQ(f.shell->ActiveScreen(), "EndGame");
    f.Run(7.0);
    EXPECT_EQ(f.shell->ActiveScreen(), "EndGame");
}

} // namespace
} // namespace turf::testing
