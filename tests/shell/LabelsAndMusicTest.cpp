/*
 * Exercises captions, pictures, music tracks, button sounds and layout helpers, in part on a whole
 * shell from ShellFixture and in part on single components attached to bare nodes. The language
 * tests change the game's language field first and then raise LanguageChanged, because the
 * components read the field when the event arrives. The music tests read what happened from the
 * log of RecordingTracks. Log sinks and music state outlast a single test, so the tests that touch
 * them put them back.
 */
#include "game/MusicChangerMono.h"
#include "platform/app/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "shell/BuildVersionGUI.h"
#include "shell/ConstsContainer.h"
#include "shell/IDToTextConverterMono.h"
#include "shell/ImageLanguageChangerMono.h"
#include "shell/MusicManagerMono.h"
#include "shell/PressSoundMono.h"
#include "shell/SafeAreaMono.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

namespace turf::testing {
namespace {

TEST(LocalizedLabels, EveryKeyedCaptionFollowsTheLanguage) {
    ShellFixture f("en");
    Label& newGame = f.shell->Screen("MainMenu")->Require<Label>("Buttons/NewGameButton/Caption");
    EXPECT_EQ(newGame.Text(), "Main Menu New Game EN");
    f.game.language = Language::SP;
    f.game.LanguageChanged().Raise();
    EXPECT_EQ(newGame.Text(), "Main Menu New Game SP");
    EXPECT_EQ(f.shell->Screen("MPIntro")->Require<Label>("ContinueButton/Caption").Text(), "Button Continue SP");
}

TEST(LocalizedLabels, AMissingLanguageKeepsTheTextAndAMissingKeyIsLoggedOnceWhileOthersRefresh) {
    GameTextTable table = ShellTexts({"Known"});
    LanguageTexts partial;
    partial.Add(Language::EN, "Only English");
    table.Add("Partial", partial);
    // Both raises below go to the same three labels: the first in English, the second in German.
    // "Partial" has no German entry and so keeps its English text, while "Known" moves on to
    // "Known DE".
    FakeShellGame game(table);
    game.language = Language::EN;
    Node root;
    std::vector<Label*> labels;
    for (const char* key : {"Partial", "Missing", "Known"}) {
        Node& node = root.AddChild(key);
        // The label starts out with its key as text, so reading "Missing" at the end shows that a
        // failed lookup left it untouched.
        labels.push_back(&node.Add<Label>(key));
        node.Add<IDToTextConverterMono>(game);
    }
    std::vector<std::string> logged;
    Log::Sink previous = Log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    game.LanguageChanged().Raise();
    game.language = Language::DE;
    game.LanguageChanged().Raise();
    // The sink holds a reference to the local vector, so it is replaced before the ASSERT below,
    // which can leave the test early.
    Log::SetSink(previous);

    EXPECT_EQ(labels[0]->Text(), "Only English");
    EXPECT_EQ(labels[1]->Text(), "Missing");
    EXPECT_EQ(labels[2]->Text(), "Known DE");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Missing"), std::string::npos);
}

TEST(LocalizedPictures, TheFirstEntryOfTheLanguageIsShown) {
    ShellFixture f("it");
    Node node;
    auto& picture = node.Add<Picture>("lettered/x_en");
    node.Add<ImageLanguageChangerMono>(
        f.game, std::vector<ImageLanguageData>{{Language::IT, "first"}, {Language::IT, "second"}});
    f.game.LanguageChanged().Raise();
    EXPECT_EQ(picture.Sprite(), "first");
}

TEST(Music, TheThreeTrackPlayerRestartsWhatIsAskedAndStartsNothingForTheIntro) {
    MusicChangerMono::ResetForTests();
    RecordingTracks tracks;
    {
        MusicManagerMono player(tracks, "mm", "mp", "ap");
        MusicChangerMono(MusicEvent::MM).ChangeMusicEvent();
        MusicChangerMono(MusicEvent::GI).ChangeMusicEvent();
    }
    // The MM request stops all three tracks and then starts "mm"; the GI request stops all three
    // again and starts none. The player is already destroyed here, and its end adds no entry.
    EXPECT_EQ(tracks.log, (std::vector<std::string>{"mm stop", "mp stop", "ap stop", "mm start", "mm stop",
                                                    "mp stop", "ap stop"}));
    MusicChangerMono::ResetForTests();
}

TEST(Music, ButtonsSoundWhenTheFingerGoesDown) {
    ShellFixture f;
    Node& button = f.shell->Screen("MainMenu")->Require("NewGameButton");
    ASSERT_NE(button.Get<PressSoundMono>(), nullptr);
    // Building the shell may already have logged tracks, so only what the press causes is
    // compared.
    f.tracks.log.clear();
    ASSERT_NE(button.Get<PointerListener>(), nullptr);
    button.Get<PointerListener>()->Pressed.Raise({0, 0});
    EXPECT_EQ(f.tracks.log, (std::vector<std::string>{"Button start"}));
}

TEST(LayoutHelpers, SafeAreaVersionAndDesignSize) {
    Node root;
    root.Rect().SetSizeDelta({1080, 1920});
    Node& screen = root.AddChild("Screen");
    screen.Add<SafeAreaMono>(Rect{0, 0, 1080, 1920}, Vec2{1080, 1920});
    EXPECT_EQ(screen.Rect().AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(screen.Rect().AnchorMax(), Vec2(1, 1));
    // Anchors are fractions of the 1920 high screen: the area begins at 100 and ends at 100 + 1720
    // = 1820.
    screen.Get<SafeAreaMono>()->ApplySafeArea(Rect{0, 100, 1080, 1720});
    EXPECT_FLOAT_EQ(screen.Rect().AnchorMin().y, 100.0f / 1920.0f);
    EXPECT_FLOAT_EQ(screen.Rect().AnchorMax().y, 1820.0f / 1920.0f);

    EXPECT_EQ(BuildVersionGUI::VersionCaption("0.7"), "Version 1.0.7");
    ShellFixture f;
    EXPECT_EQ(f.shell->Screen("MainMenu")->Require<Label>("VersionLabel").Text(), "Version 1.0.7");
    static_assert(ConstsContainer::BASELINE_WIDTH == 1080 && ConstsContainer::BASELINE_HEIGHT == 1920 &&
                  ConstsContainer::MAX_HEIGHT == 2688);
}

} // namespace
} // namespace turf::testing
