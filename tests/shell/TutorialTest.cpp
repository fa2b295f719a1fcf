// The tutorial layer over the whole game: windows called through the board, the masks they lift,
// their next buttons, switching off and coming back with a new game.
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/TutorialManagerMono.h"
#include "shell/TutorialMissionInfoMaskMono.h"
#include "shell/TutorialScopeAnimatorMono.h"
#include "support/WholeGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

using Board = TutorialMessageBoard;

// The whole game, with the covers of the planning screen's mission window the layer lifts.
struct TutorialGame {
    TutorialManagerMono& Layer() const { return *g.Shell().Tutorial(); }
    TutorialMissionInfoMaskMono& Masks() const {
        return g.Screen("MPMain").Require<TutorialMissionInfoMaskMono>("MissionInfo");
    }
    std::vector<int> Masked() const {
        std::vector<int> masked;
        for (int i = 0; i < TutorialMissionInfoMaskMono::MASK_COUNT; ++i) {
            if (Masks().IsMasked(i)) {
                masked.push_back(i);
            }
        }
        return masked;
    }
    void TapNext(int window) const {
        Layer().Window(static_cast<std::size_t>(window)).Require<Button>("Panel/NextButton").Tap();
    }

    WholeGame g;
};

const std::vector<int> ALL = {0, 1, 2, 3, 4};

TEST(Tutorial, TheLayerLiesOverTheScreensAndTheBarAndUnderTheOptionsWithOneHiddenNotePerWindow) {
    TutorialGame t;
    Node& shell = *t.Layer().Owner().Parent();
    std::vector<std::string> order;
    for (const auto& child : shell.Children()) {
        order.push_back(child->Name());
    }
    const auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("Screens"), at("Tutorial"));
    EXPECT_LT(at("ResourcesBar"), at("Tutorial"));
    EXPECT_LT(at("Tutorial"), at("OptionsMenu"));
    ASSERT_EQ(t.Layer().WindowCount(), 30u);
    EXPECT_TRUE(t.Layer().IsOn()) << "a new player's run starts with the tutorial";
    EXPECT_EQ(t.Layer().OpenWindow(), -1);
    EXPECT_EQ(t.Masked(), ALL);
    // Each cover lies over what its windows explain, and catches the touches there.
    Node& window = t.Masks().Owner();
    const std::vector<std::string> covered = {"Title", "Stats", "Probability", "Places", "Resources"};
    for (int i = 0; i < TutorialMissionInfoMaskMono::MASK_COUNT; ++i) {
        const Rect cover = t.Masks().Masks()[static_cast<std::size_t>(i)]->Rect().WorldRect();
        const Rect part = window.Require(covered[static_cast<std::size_t>(i)]).Rect().WorldRect();
        EXPECT_TRUE(cover.Contains(part.Center())) << covered[static_cast<std::size_t>(i)];
    }
    EXPECT_TRUE(t.Masks().Masks()[0]->Rect().WorldRect().Contains(
        window.Require("CloseButton").Rect().WorldRect().Center()))
        << "the header's cover keeps the close button until a note explains it";
}

TEST(Tutorial, AWindowShowsOnceAGameAndLiftsTheMasksOfWhatItExplains) {
    struct Case {
        int window;
        std::vector<int> stillMasked;
    };
    // Window 12 uncovers the chance and the places; 23 everything; 8 the header; 0 nothing.
    for (const Case& c :
         std::vector<Case>{{8, {1, 2, 3, 4}}, {12, {0, 1, 4}}, {23, {}}, {16, {0, 1, 2, 3}}, {0, ALL}}) {
        TutorialGame t;
        Board::CallTutorialWindow(c.window);
        EXPECT_EQ(t.Layer().OpenWindow(), c.window);
        EXPECT_EQ(t.Masked(), c.stillMasked) << "window " << c.window;
        // Closing puts every mask back, so the next window starts from a covered mission window.
        Board::CallTutorialWindowClose();
        EXPECT_EQ(t.Layer().OpenWindow(), -1);
        EXPECT_EQ(t.Masked(), ALL) << "window " << c.window;
        // Called again in the same game: no window, the mission window is simply uncovered.
        Board::CallTutorialWindow(c.window);
        EXPECT_EQ(t.Layer().OpenWindow(), -1) << "window " << c.window;
        EXPECT_TRUE(t.Masked().empty()) << "window " << c.window;
    }
}

TEST(Tutorial, MinusTwoLiftsEveryMaskWithoutAWindow) {
    TutorialGame t;
    Board::CallTutorialWindow(Board::LIFT_ALL_MASKS);
    EXPECT_EQ(t.Layer().OpenWindow(), -1);
    EXPECT_TRUE(t.Masked().empty());
    EXPECT_FALSE(t.Layer().WasShown(8));
}

TEST(Tutorial, NextButtonsChainTheWindowsAndTheLastOfAStepUncoversTheMissionWindow) {
    TutorialGame t;
    Board::CallTutorialWindow(8);
    for (int window = 8; window < 12; ++window) {
        t.TapNext(window);
        EXPECT_EQ(t.Layer().OpenWindow(), window + 1);
    }
    EXPECT_EQ(t.Masked(), (std::vector<int>{0, 1, 4}));
    t.TapNext(12); // "next": -2, the player now fills the places
    EXPECT_EQ(t.Layer().OpenWindow(), -1);
    EXPECT_TRUE(t.Masked().empty());
    // A window without a next window closes and hands the mission window back uncovered (the note
    // over the character card may have shown over an open mission window).
    Board::CallTutorialWindowClose();
    Board::CallTutorialWindow(5);
    EXPECT_EQ(t.Masked(), ALL);
    t.TapNext(5);
    EXPECT_EQ(t.Layer().OpenWindow(), -1);
    EXPECT_TRUE(t.Masked().empty());
    EXPECT_TRUE(t.Layer().IsOn());
}

TEST(Tutorial, TheNoteNamesItsTextAndItsButtonInThePlayersLanguage) {
    TutorialGame t;
    Board::CallTutorialWindow(0);
    Node& window = t.Layer().Window(0);
    EXPECT_EQ(window.Require<Label>("Panel/NextButton/Caption").Text(), "Next");
    EXPECT_EQ(window.Require<Label>("Panel/SkipButton/Caption").Text(), "Skip tutorial");
    EXPECT_NE(window.Require<Label>("Panel/Text").Text(), "TT_Intro") << "the text, not its key";
    EXPECT_EQ(t.Layer().Window(14).Require<Label>("Panel/NextButton/Caption").Text(), "Got it");
    EXPECT_FALSE(t.Layer().Window(1).Require("Panel/SkipButton").ActiveSelf())
        << "only the welcome offers to skip";
}

TEST(Tutorial, ThePointerPulsesOnlyWhileItsNoteShows) {
    TutorialGame t;
    auto* pointer = t.Layer().Window(2).Require("Pointer").Get<TutorialScopeAnimatorMono>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_FALSE(pointer->IsAnimating());
    Board::CallTutorialWindow(2);
    EXPECT_TRUE(pointer->IsAnimating());
    t.g.Run(0.3);
    EXPECT_NE(pointer->Owner().Rect().LocalScale().x, 1.0f);
    // A few pulses, then the pointer rests, and a note left on screen lets the screen fall idle.
    t.g.Run(10.0);
    EXPECT_FALSE(pointer->IsAnimating());
    EXPECT_FLOAT_EQ(pointer->Owner().Rect().LocalScale().x, 1.0f);
    EXPECT_FALSE(t.g.animator.IsAnimating());
    // Shown again, it pulses again.
    Board::CallTutorialWindowClose();
    t.Layer().Window(2).SetActive(true);
    EXPECT_TRUE(pointer->IsAnimating());
    Board::CallTutorialWindowClose();
    EXPECT_FALSE(pointer->IsAnimating());
    EXPECT_FALSE(t.Layer().Window(0).Require("Pointer").ActiveSelf()) << "the welcome points at nothing";
}

TEST(Tutorial, NoNoteCoversTheOptionsGear) {
    TutorialGame t;
    t.g.root.Rect().SetSizeDelta({1080.0f, 1920.0f});
    for (const char* screen : {"MPMain", "APMain"}) {
        const Rect gear = t.g.Screen(screen).Require("OptionsButton").Rect().WorldRect();
        for (std::size_t i = 0; i < t.Layer().WindowCount(); ++i) {
            const Rect note = t.Layer().Window(i).Require("Panel").Rect().WorldRect();
            const bool apart = note.x + note.width <= gear.x || gear.x + gear.width <= note.x ||
                               note.y + note.height <= gear.y || gear.y + gear.height <= note.y;
            EXPECT_TRUE(apart) << "window " << i << " over the gear of " << screen;
        }
    }
}

TEST(Tutorial, AfterMinusOneNoWindowShowsAndNothingIsMaskedForTheRestOfTheGame) {
    for (bool bySkipButton : {false, true}) {
        TutorialGame t;
        if (bySkipButton) {
            Board::CallTutorialWindow(0);
            t.Layer().Window(0).Require<Button>("Panel/SkipButton").Tap();
        } else {
            Board::CallTutorialWindow(Board::TUTORIAL_OFF);
        }
        EXPECT_FALSE(t.Layer().IsOn());
        EXPECT_EQ(t.Layer().OpenWindow(), -1);
        for (int window : {1, 8, 23, 29}) {
            Board::CallTutorialWindow(window);
            EXPECT_EQ(t.Layer().OpenWindow(), -1) << window;
        }
        Board::CallTutorialWindowClose();
        EXPECT_TRUE(t.Masked().empty()) << "closing no longer covers the mission window";
        EXPECT_FALSE(t.Masks().IsEnabled());
    }
}

TEST(Tutorial, ClosingTheLastWindowEndsTheTutorialSoLaterMissionWindowsOpenUncovered) {
    TutorialGame t;
    Board::CallTutorialWindow(29);
    EXPECT_TRUE(t.Layer().IsOn());
    t.TapNext(29);
    EXPECT_FALSE(t.Layer().IsOn());
    Board::CallTutorialWindowClose(); // a mission window of a later week opening
    EXPECT_TRUE(t.Masked().empty());
}

TEST(Tutorial, ANewGameAfterContinuingPastTheTutorialBringsTheTutorialBack) {
    TutorialGame t;
    Board::CallTutorialWindow(0);
    t.g.State().SetGameDay(3);
    ASSERT_TRUE(t.g.State().SaveGame(SavingManager::APRecap));
    t.g.SwitchTo("MainMenu");
    ASSERT_TRUE(t.g.State().LoadGame()); // Continue, past the tutorial weeks
    EXPECT_FALSE(t.Layer().IsOn());
    t.g.SwitchTo("MainMenu");
    t.g.Tap("MainMenu", "NewGameButton");
    t.g.Tap("MainMenu", "YesButton"); // over the saved game
    ASSERT_LT(t.g.State().GameDay(), 0);
    EXPECT_TRUE(t.Layer().IsOn());
    EXPECT_EQ(t.Masked(), ALL);
    EXPECT_FALSE(t.Layer().WasShown(0)) << "every window is new again";
    Board::CallTutorialWindow(0);
    EXPECT_EQ(t.Layer().OpenWindow(), 0);
}

} // namespace
} // namespace turf::testing
