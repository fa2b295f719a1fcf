// The episode screen on the shipped content and layouts, inside the whole game.
#include "action/APChoiceMono.h"
#include "action/APChoicesManagerMono.h"
#include "action/APMainManagerMono.h"
#include "action/APStoryLogMono.h"
#include "action/EpisodePictures.h"
#include "game/EpisodeProgression.h"
#include "game/PosixFileSystem.h"
#include "game/PreferenceStore.h"
#include "game/ReadingComfort.h"
#include "platform/anim/TypingTween.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "shell/OptionsMenuManagerMono.h"
#include "shell/ComfortOptionMono.h"
#include "shell/support/WholeGame.h"

#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

// A new game played up to the first scene of chapter 1 episode 1, typed in.
struct Episode : ::testing::Test {
    // GoogleTest builds a fresh fixture for each test, so each one plays its own game and nothing
    // it changes in the state or the resources reaches the next.
    WholeGame g;

    // Goes in through the real menu button, so the state is what a player's new game would have.
    // The assertion is fatal: if the game is not on APMain after 14 seconds, the test body does
    // not run at all.
    void SetUp() override {
        g.Tap("MainMenu", "NewGameButton");
        g.Run(14.0);
        ASSERT_EQ(g.Active(), "APMain");
        Settle();
    }
    // Looked up on each call and independent of which screen is active, so tests can still read
    // the episode screen after the game has moved on to another one.
    APMainManagerMono& Screen() { return *g.Screen("APMain").Get<APMainManagerMono>(); }
    APChoicesManagerMono& Choices() { return *g.Screen("APMain").Find<APChoicesManagerMono>("Choices"); }
    // The index is not checked, so it must name an existing button; buttons a scene does not use
    // are hidden but still there. Inside the fixture this name hides the type turf::Button, which
    // is why tests below spell out the namespace.
    APChoiceMono& Button(int i) { return *Choices().Choices()[static_cast<std::size_t>(i)]; }
    // Lets the scene type in.
    void Settle() { g.Run(Screen().ScreenSettings().sceneTextAnimationDuration + 0.1); }
    // Waits after the tap so that the next scene is typed in and hears the next Pick. The wait is
    // the authored duration plus 0.1 seconds, which covers the normal text speed but not the slow
    // one.
    void Pick(int i) {
        Button(i).ChoiceButton().Tap();
        Settle();
    }
    // Gives -1 when no scene is set, so a comparison with a real scene number fails instead of
    // reading through a null pointer.
    int SceneID() { return Screen().CurrentScene() ? Screen().CurrentScene()->SceneID() : -1; }
    NarrativeEpisode* Find(int chapter, int episode) { return g.State().AllEpisodes().FindEpisode(chapter, episode); }
    // Puts an episode on screen as the flow would after the character selection.
    void Play(int chapter, int episode, std::vector<Character*> party = {}) {
        // The episode and its party are set before the switch, because the screen takes both from
        // the state when it comes up.
        g.State().SetCurrentEpisode(Find(chapter, episode));
        g.State().SetEpisodeSelectedCharacters(std::move(party));
        g.SwitchTo("APMain");
        Settle();
    }
    Character* Named(const char* name) { return g.State().AllCharacters().FindByName(name); }
};

TEST_F(Episode, ANewGameFadesTheFirstEpisodeInAndTypesItsFirstScene) {
    EXPECT_EQ(Screen().LastPictureLabel(), "C01E01");
    EXPECT_EQ(SceneID(), 1);
    EXPECT_FLOAT_EQ(Screen().ScreenGroup().Opacity(), 1.0f) << "faded in by now";
    EXPECT_FALSE(Screen().IsTyping());
    EXPECT_EQ(Screen().SceneText().Text(), g.State().CurrentEpisode()->Scenes()[0].Texts().At(Language::EN));
    EXPECT_TRUE(Button(0).Owner().ActiveSelf());
    EXPECT_TRUE(Button(1).Owner().ActiveSelf());
    EXPECT_FALSE(Button(2).Owner().ActiveSelf()) << "scene 1 has two choices";
    // With two choices the spare row is switched off as well as its buttons.
    EXPECT_FALSE(g.Screen("APMain").Require("ChoiceRow1").ActiveSelf());
    // A second handler left on the button would take the choice twice on one tap.
    EXPECT_EQ(Button(0).ChoiceButton().TapHandlerCount(), 1u);
}

TEST_F(Episode, TapsWaitForTheTextAndADoubleTapTakesTheChoiceOnce) {
    Pick(1); // scene 2
    Pick(0); // scene 3
    Pick(0); // scene 4: an envelope for Brody costs 20
    ASSERT_EQ(SceneID(), 4);
    // Typing: the tap is not heard.
    g.State().Resources().UpdateResources(100, 100, 100);
    // Setting up the current scene again restarts its typing, which gives a scene in mid-text
    // without taking a choice.
    Screen().SetupScene(*Screen().CurrentScene());
    g.Run(0.2);
    ASSERT_TRUE(Screen().IsTyping());
    EXPECT_FALSE(Screen().ChoicesGroup().InputEnabled());
    Button(0).ChoiceButton().Tap();
    EXPECT_EQ(SceneID(), 4);
    EXPECT_EQ(g.State().Resources().Money(), 100);
    Settle();
    // No time runs between the two taps. The first pays and moves to scene 5; the second must not
    // be heard, so the purse goes from 100 to 80 and not to 60, and the scene stays at 5.
    Button(0).ChoiceButton().Tap();
    Button(0).ChoiceButton().Tap();
    EXPECT_EQ(SceneID(), 5);
    EXPECT_EQ(g.State().Resources().Money(), 80) << "paid once";
}

// A press and release at the middle of a node, through the game's pointer routing.
void TapAt(WholeGame& g, Node& node) {
    // The root gets a 1080 by 1920 screen with its position at half that size. The layout has to
    // be applied before the node's world rectangle is read, or the middle would come from the old
    // sizes.
    g.root.Rect().SetSizeDelta({1080.0f, 1920.0f});
    g.root.Rect().SetAnchoredPosition({540.0f, 960.0f});
    UiLayout::Apply(g.root);
    PointerRouter router(g.root);
    const Rect rect = node.Rect().WorldRect();
    const Vec2 middle{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    // Press and release share one point and one clock time, so this can be neither a drag nor a
    // hold.
    router.Press(middle, g.clock.Now());
    router.Release(middle, g.clock.Now());
}

bool ChoiceTyping(APChoiceMono& choice) {
    // A choice may have no tween at all, and one that has finished may still be held, so both the
    // pointer and its playing state are checked.
    return choice.Typing() != nullptr && choice.Typing()->IsPlaying();
}

TEST_F(Episode, ATapWhileTheSceneTypesShowsItAndItsChoicesWholeAndTakesNoChoice) {
    // Each target is a function, so the node is looked up at the moment of the tap. The choice
    // button is the harder case: the tap lands on something that could take a choice and must only
    // finish the text.
    const struct {
        const char* what;
        std::function<Node&()> target;
    } taps[] = {
        {"the scene text", [this]() -> Node& { return Screen().SceneText().Owner(); }},
        {"a choice button", [this]() -> Node& { return Button(0).Owner(); }},
    };
    for (const auto& tap : taps) {
        // The first round ends with the text whole, so each round starts the typing again.
        Screen().SetupScene(*Screen().CurrentScene());
        g.Run(0.2);
        ASSERT_TRUE(Screen().IsTyping());
        ASSERT_TRUE(ChoiceTyping(Button(0)));
        TapAt(g, tap.target());
        EXPECT_EQ(SceneID(), 1) << tap.what << ": no choice is taken while the scene types";
        EXPECT_FALSE(Screen().IsTyping()) << tap.what;
        EXPECT_FALSE(ChoiceTyping(Button(0)) || ChoiceTyping(Button(1))) << tap.what;
        EXPECT_EQ(Screen().SceneText().Text(), Screen().CurrentScene()->Texts().At(Language::EN));
        // Two gates have to open together: the choices manager's own and the input of the group
        // that holds the buttons. With either one shut the player could not go on.
        EXPECT_TRUE(Choices().AcceptsTaps()) << tap.what;
        EXPECT_TRUE(Screen().ChoicesGroup().InputEnabled()) << tap.what;
    }
    // The scene is on screen: the next tap on a choice takes it.
    g.Run(PointerRouter::TAP_HOLD_SECONDS + 0.1);
    TapAt(g, Button(1).Owner());
    EXPECT_EQ(SceneID(), 2);
    // The new scene is still typing, so the tap that took the choice did not also complete the
    // text that follows it.
    EXPECT_TRUE(Screen().IsTyping());
}

TEST_F(Episode, TheTextSpeedScalesTheTypingAndNormalKeepsTheAuthoredDuration) {
    const double authored = Screen().ScreenSettings().sceneTextAnimationDuration;
    using Speed = ReadingComfort::TextSpeed;
    // Durations are multiples of the authored one. If that were 2 seconds, slow would take 3.2 and
    // fast 0.8.
    const struct {
        Speed speed;
        double duration;
    } cases[] = {
        {Speed::Normal, authored},
        {Speed::Slow, authored * 1.6},
        {Speed::Fast, authored * 0.4},
    };
    for (const auto& c : cases) {
        // The speed is set before the scene is set up again, so the whole text runs at one pace.
        g.game->Comfort().SetSpeed(c.speed);
        Screen().SetupScene(*Screen().CurrentScene());
        // Brackets the end of the typing: still running 0.1 seconds before the expected duration,
        // finished 0.1 seconds after it. Taps must be refused and accepted on the same two sides.
        g.Run(c.duration - 0.1);
        EXPECT_TRUE(Screen().IsTyping()) << static_cast<int>(c.speed);
        EXPECT_FALSE(Choices().AcceptsTaps());
        g.Run(0.2);
        EXPECT_FALSE(Screen().IsTyping()) << static_cast<int>(c.speed);
        EXPECT_TRUE(Choices().AcceptsTaps());
    }
    // Instant stands outside the table because it has no duration to bracket; one frame of a
    // sixtieth of a second must be enough for the scene and its choices.
    g.game->Comfort().SetSpeed(Speed::Instant);
    Screen().SetupScene(*Screen().CurrentScene());
    g.Run(1.0 / 60.0);
    EXPECT_FALSE(Screen().IsTyping());
    EXPECT_FALSE(ChoiceTyping(Button(0)));
    EXPECT_TRUE(Choices().AcceptsTaps());
}

// Each reading option's row of the options overlay: the stored step is read when the overlay is made,
// the arrows step it (the ends stay put), the caption follows the language and every step is on disk
// at once.
TEST(EpisodeTextSpeed, TheOptionsOverlayReadsEachStoredOptionAndStepsIt) {
    // The callback gets the data folder and writes the preferences there ahead of the game's first
    // read. The stream is a temporary, so the file is flushed and closed at the end of that
    // statement.
    WholeGame g("en", std::filesystem::path(TURF_SOURCE_DIR) / "content", [](const std::filesystem::path& data) {
        std::ofstream(data / PreferenceStore::FILE_NAME) << R"({"TextSpeed": 2, "TextSize": 1, "ReduceMotion": 0})";
    });
    ReadingComfort& comfort = g.game->Comfort();
    // Steps count from 0 to last. TextSize is stored at its last step already, so for that row the
    // up arrow tests only that the end holds.
    const struct {
        const char* row;
        const char* key;
        int stored;
        const char* storedCaption;
        int last;
        const char* lastCaption;
        const char* lastCaptionDE;
        std::function<int()> current;
    } rows[] = {
        {"TextSpeed", ReadingComfort::TEXT_SPEED_PREF, 2, "Fast", 3, "Instant", "Sofort",
         [&] { return static_cast<int>(comfort.Speed()); }},
        {"TextSize", ReadingComfort::TEXT_SIZE_PREF, 1, "Large", 1, "Large", "Groß",
         [&] { return static_cast<int>(comfort.Size()); }},
        {"ReduceMotion", ReadingComfort::REDUCE_MOTION_PREF, 0, "Off", 1, "On", "An",
         [&] { return comfort.ReduceMotion() ? 1 : 0; }},
    };
    // The overlay is switched on directly, without going through a menu button.
    Node& options = g.Shell().Options().Owner();
    options.SetActive(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        // The previous row leaves the game in German, and the first captions below are the English
        // ones.
        g.State().ChangeLanguage(Language::EN);
        EXPECT_EQ(row.current(), row.stored) << "read when the overlay is made";
        auto& option = *options.Require(std::string(row.row) + "Chooser").Get<ComfortOptionMono>();
        EXPECT_EQ(option.ValueText().Text(), row.storedCaption);
        // Four taps are more than any row needs. The speed goes from 2 to 3 and stays there for
        // the other three; if it wrapped round it would be back at 2.
        for (int i = 0; i < 4; ++i) {
            options.Require<Button>(std::string(row.row) + "UpArrow").Tap();
        }
        EXPECT_EQ(row.current(), row.last) << "the last step stays put";
        EXPECT_EQ(option.ValueText().Text(), row.lastCaption);
        g.State().ChangeLanguage(Language::DE);
        EXPECT_EQ(option.ValueText().Text(), row.lastCaptionDE);
        PosixFileSystem fs;
        // A second store on the same folder reads what is on disk, not what the game holds in
        // memory. The default of -1 is no valid step, so a missing key fails the check.
        EXPECT_EQ(PreferenceStore(fs, g.data.Path()).GetInt(row.key, -1), row.last) << "written at once";
        // Five taps pass the lower end from any start: the speed goes 3, 2, 1, 0 and then holds at
        // 0.
        for (int i = 0; i < 5; ++i) {
            options.Require<Button>(std::string(row.row) + "DownArrow").Tap();
        }
        EXPECT_EQ(row.current(), 0);
    }
}

TEST(EpisodeTextSpeed, WithoutAStoredSpeedTheTextsTypeAtTheirAuthoredPace) {
    WholeGame g;
    EXPECT_EQ(g.game->Comfort().Speed(), ReadingComfort::TextSpeed::Normal);
    EXPECT_EQ(g.game->Comfort().Size(), ReadingComfort::TextSize::Normal);
    EXPECT_FALSE(g.game->Comfort().ReduceMotion());
    // The defaults come from reading alone. Storing them on the way would make an untouched option
    // look like one the player had chosen.
    for (const char* key : {ReadingComfort::TEXT_SPEED_PREF, ReadingComfort::TEXT_SIZE_PREF,
                            ReadingComfort::REDUCE_MOTION_PREF}) {
        EXPECT_FALSE(g.game->Preferences().HasKey(key)) << key << ": nothing written unasked";
    }
}

TEST_F(Episode, AChoiceThatCostsMoreThanThePurseIsShownGreyAndCannotBeTapped) {
    Pick(1);
    Pick(0);
    // The purse is lowered in scene 3, before the pick that opens scene 4, so that scene is set up
    // with 10 against a price of 20.
    g.State().Resources().UpdateResources(10, 100, 100);
    Pick(0);
    ASSERT_EQ(SceneID(), 4);
    EXPECT_TRUE(Button(0).Owner().ActiveSelf());
    EXPECT_FALSE(Button(0).ChoiceButton().Tappable());
    EXPECT_EQ(Button(0).Owner().Get<Picture>()->Sprite(), "ui/choice_disabled");
    EXPECT_EQ(Button(0).SlotValue(0).Text(), "-20");
    EXPECT_TRUE(Button(1).ChoiceButton().Tappable());
    EXPECT_EQ(Button(1).SlotValue(0).Text(), "+10") << "a gain is signed, not only green";
    // The tap on the grey button must leave both the scene and the purse as they were.
    Button(0).ChoiceButton().Tap();
    EXPECT_EQ(SceneID(), 4);
    EXPECT_EQ(g.State().Resources().Money(), 10);
}

TEST_F(Episode, TheFirstEpisodesLastChoiceLeadsToTheFirstTutorialWeek) {
    // Button indices from scene 1 onwards, one pick for each scene. The assertion after the loop
    // makes sure the walk ended in scene 6, where button 3 is the choice that ends the episode.
    for (int choice : {1, 0, 2, 0, 0}) {
        Pick(choice);
    }
    ASSERT_EQ(SceneID(), 6);
    Pick(3);
    EXPECT_EQ(g.Active(), "MPIntro");
    // The finished episode has moved to the previous slot and the next one is current before the
    // week begins.
    EXPECT_EQ(g.State().PreviousEpisode(), Find(1, 1));
    EXPECT_TRUE(Find(1, 1)->HasBeenPlayed());
    EXPECT_EQ(g.State().CurrentEpisode(), Find(1, 2));
    EXPECT_TRUE(g.State().IsNextMPPhaseActive());
    // The episode screen is hidden by now but already names the next episode's pictures, and the
    // old scene's picture is no longer shown.
    EXPECT_EQ(Screen().LastPictureLabel(), "C01E02");
    EXPECT_EQ(Screen().ScenePicture().Sprite(), Screen().MissingPicturePlaceholder());
}

TEST_F(Episode, AnEpisodeEndHandsOverToTheTitleScreenAndTheLastOneEndsTheGameWithOneReset) {
    // Chapter 2 episode 1 goes on to the title screen.
    Play(2, 1, {Named("Sal"), Named("Doc")});
    // A choice built by hand: the second argument makes it end the episode, and the empty tables
    // give it no requirements, costs or gains.
    const NarrativeSceneChoice ending(2, true, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                      TagTable{}, TagTable{}, "", "");
    Screen().OnChoiceMade(ending);
    EXPECT_EQ(g.Active(), "APTitle");
    EXPECT_EQ(g.State().CurrentEpisode(), Find(2, 2));

    int resets = 0;
    // Subscribed after the first ending, so only resets from the last episode on are counted. The
    // returned handle is kept in a local for as long as the count is needed.
    auto counting = g.State().GameReset().Subscribe([&] { ++resets; });
    Play(7, 5);
    const NarrativeSceneChoice last(0, true, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                    TagTable{}, TagTable{}, "", "");
    Screen().OnChoiceMade(last);
    EXPECT_EQ(g.Active(), "EndGame");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(g.State().CurrentEpisode(), Find(1, 1)) << "a fresh game";
    EXPECT_EQ(Screen().LastPictureLabel(), "C01E01");
    // The next activation restores the usual route.
    Play(2, 1);
    // The last episode led to EndGame instead of the title screen. If that route stayed in place,
    // the next ordinary episode would end the game too.
    EXPECT_EQ(g.Shell().Switcher("APMain")->NextManager(), g.Shell().Switcher("APTitle"));
}

TEST_F(Episode, ARemovedCharacterLeavesThePartyAndBrokenChoicesChangeNothing) {
    Play(1, 2, {Named("Vera"), Named("Doc")});
    const NarrativeScene& scene = *Screen().CurrentScene();
    // Borrows a scene number the episode really has, so the choices built with it fail or succeed
    // by their other arguments alone.
    const int next = scene.Choices()[0].NextSceneID();
    TagTable noTags;
    // The last argument names the character who leaves; the one before it, used further down,
    // names one who joins.
    const NarrativeSceneChoice dismiss(next, false, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                       noTags, noTags, "", "Vera");
    Screen().OnChoiceMade(dismiss);
    EXPECT_EQ(g.State().EpisodeSelectedCharacters(), (std::vector<Character*>{Named("Doc")}));
    // The party's best values are worked out again after the departure. With Doc alone left, the
    // highest Thievery has to be his own.
    EXPECT_EQ(Choices().HighestStats().ValueOf(Statistic::Thievery),
              Named("Doc")->CharacterData().Stats().ValueOf(Statistic::Thievery));
    Settle();

    // Someone already in the party joining again, and a scene the episode lacks.
    const NarrativeSceneChoice again(next, false, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources(5, 0, 0),
                                     noTags, noTags, "Doc", "");
    Screen().OnChoiceMade(again);
    // Joining twice must not list Doc twice.
    EXPECT_EQ(g.State().EpisodeSelectedCharacters(), (std::vector<Character*>{Named("Doc")}));
    Settle();
    // Read after the previous choice, which carried 5 money of its own, so that only an effect of
    // the broken choice could change it.
    const int money = g.State().Resources().Money();
    const int at = SceneID();
    // No scene has the number 999. The choice also carries 5 money, which would show up if its
    // effects were applied before the scene was looked for.
    const NarrativeSceneChoice lost(999, false, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources(5, 0, 0),
                                    noTags, noTags, "", "");
    Screen().OnChoiceMade(lost);
    EXPECT_EQ(SceneID(), at);
    EXPECT_EQ(g.State().Resources().Money(), money) << "refused whole";
    EXPECT_TRUE(Choices().AcceptsTaps()) << "the player picks again";
}

TEST_F(Episode, TheLanguageRetypesTheSceneOnlyWhileTheScreenIsOnView) {
    // Refers to all the languages of scene 1, so it serves for the check after the switch to
    // French and for the one after the screen is hidden.
    const auto& texts = Screen().CurrentScene()->Texts();
    g.State().ChangeLanguage(Language::FR);
    EXPECT_EQ(SceneID(), 1);
    // The new language starts the text from the beginning, so the scene has to be settled again
    // before its full text can be compared.
    EXPECT_TRUE(Screen().IsTyping());
    Settle();
    EXPECT_EQ(Screen().SceneText().Text(), texts.At(Language::FR));
    EXPECT_EQ(Button(0).TextLabel().Text(), Screen().CurrentScene()->Choices()[0].Texts().At(Language::FR));
    EXPECT_TRUE(Button(1).Owner().ActiveSelf());

    // Hidden, the screen leaves the music and the bar alone.
    g.SwitchTo("APTitle");
    int requests = 0;
    // Subscribed only after the switch to the title screen, so requests made by the switch itself
    // are not counted.
    auto counting = MusicChangerMono::ParametersChanged().Subscribe([&](Mood, int) { ++requests; });
    g.State().ChangeLanguage(Language::DE);
    EXPECT_EQ(requests, 0);
    // The label still holds the French text: a hidden screen is not retyped.
    EXPECT_EQ(Screen().SceneText().Text(), texts.At(Language::FR));
}

TEST_F(Episode, ScenePicturesComeFromTheEpisodesLabelAndTheEmptyNameShowsThePlaceholder) {
    // Chapter and episode are each padded to two digits, so 9 becomes 09 while 10 and 12 stay as
    // they are.
    EXPECT_EQ(EpisodePictures::Label(9, 3), "C09E03");
    EXPECT_EQ(EpisodePictures::Label(10, 1), "C10E01");
    EXPECT_EQ(EpisodePictures::Label(3, 12), "C03E12");
    // No loader in this game: nothing was loaded, so a named picture shows nothing.
    EXPECT_TRUE(Screen().EpisodePictureList().empty());
    EXPECT_EQ(Screen().ScenePicture().Sprite(), "");
    EXPECT_FLOAT_EQ(Screen().ScenePicture().Opacity(), 0.0f);
    // A scene without a picture name is a different case from a named picture that is not loaded:
    // it gets the placeholder at full opacity, which also has to undo the zero opacity left by the
    // scene before.
    NarrativeScene bare(50, "", LanguageTexts{{Language::EN, "Rain."}}, Mood::Solitude, 1);
    Screen().SetupScene(bare);
    EXPECT_EQ(Screen().ScenePicture().Sprite(), Screen().MissingPicturePlaceholder());
    EXPECT_FLOAT_EQ(Screen().ScenePicture().Opacity(), 1.0f);
}

// While a scene is on show only its picture and the pictures its choices lead to are kept, so that
// a choice shows its scene's picture at once without the whole episode in memory.
TEST_F(Episode, AScenesPictureWindowIsItsOwnAndItsNextScenesOnce) {
    for (auto [chapter, number] : {std::pair{1, 1}, {1, 2}, {3, 1}}) {
        const NarrativeEpisode& episode = *Find(chapter, number);
        // Collects the pictures the episode's scenes name, to stand for the list the episode
        // carries.
        std::vector<std::string> names;
        for (const NarrativeScene& scene : episode.Scenes()) {
            if (!scene.PictureName().empty()) {
                names.push_back(scene.PictureName());
            }
        }
        // Without any names the checks below would pass with nothing to look at.
        ASSERT_FALSE(names.empty()) << chapter << "/" << number;
        for (const NarrativeScene& scene : episode.Scenes()) {
            const auto window = EpisodePictures::Window(episode, scene, names);
            if (!scene.PictureName().empty()) {
                // Fatal, because front() on an empty vector is undefined. The scene's own picture
                // comes first in the window.
                ASSERT_FALSE(window.empty());
                EXPECT_EQ(window.front(), scene.PictureName());
            }
            for (const NarrativeSceneChoice& choice : scene.Choices()) {
                // A choice that ends the episode has no next scene to look for. One whose scene is
                // not found gives null and is passed over as well.
                const NarrativeScene* next = choice.IsLastScene() ? nullptr : EpisodeProgression::NextScene(episode, choice);
                if (next != nullptr && !next->PictureName().empty()) {
                    EXPECT_NE(std::find(window.begin(), window.end(), next->PictureName()), window.end())
                        << chapter << "/" << number << " scene " << scene.SceneID() << " to " << next->SceneID();
                }
            }
            // Two choices can lead to the same scene, or to scenes that share a picture, and the
            // name must still be listed once.
            for (std::size_t i = 0; i < window.size(); ++i) {
                EXPECT_EQ(std::count(window.begin(), window.end(), window[i]), 1);
            }
            // At most the scene's own picture and one for each choice: a scene with two choices
            // keeps no more than three.
            EXPECT_LE(window.size(), scene.Choices().size() + 1);
        }
        // A picture the episode does not carry is never kept.
        const auto none = EpisodePictures::Window(episode, episode.Scenes().front(), {});
        EXPECT_TRUE(none.empty());
    }
}

TEST(EpisodeScreen, TallerScreensReadTheSceneTextLarger) {
    // Each unit of height above 1920 adds 1/256 to the font size: 128 / 256 = 0.5 at 2048 and 420
    // / 256 = 1.640625 at 2340.
    for (const auto& [height, added] : {std::pair{1920.0f, 0.0f}, {2048.0f, 0.5f}, {2340.0f, 1.640625f}}) {
        WholeGame g;
        g.root.Rect().SetSizeDelta({1080.0f, height});
        g.root.Rect().SetAnchoredPosition({540.0f, height / 2});
        auto& screen = *g.Screen("APMain").Get<APMainManagerMono>();
        // Taken before the screen first comes up in this game, so it is the size without any
        // addition. That is also why every height gets a game of its own.
        const float base = screen.SceneText().FontSize();
        g.SwitchTo("APMain");
        EXPECT_FLOAT_EQ(screen.SceneText().FontSize(), base + added) << height;
        g.SwitchTo("APTitle");
        g.SwitchTo("APMain");
        // Coming back to the screen must start from the base again. Adding to the current size
        // would give base + 1 at height 2048 on the second visit.
        EXPECT_FLOAT_EQ(screen.SceneText().FontSize(), base + added) << "only once, at " << height;
    }
}

} // namespace
} // namespace turf::testing

namespace turf::testing {
namespace {

// The log is a component of the APMain node itself, next to the screen's manager, so switching
// that node off reaches the log too.
APStoryLogMono& Log(WholeGame& g) { return *g.Screen("APMain").Get<APStoryLogMono>(); }

// The log opens over the scene at any moment, holds every scene read and the choice taken (the scene
// on screen last), follows the language, and closes back to the scene as it was: still typing if it
// was, the same choices offered.
TEST_F(Episode, TheLogShowsTheScenesAndChoicesSoFarAndClosesBackToTheSceneUnchanged) {
    const NarrativeEpisode& episode = *g.State().CurrentEpisode();
    const std::string firstChoice = episode.Scenes()[0].Choices()[1].Texts().At(Language::EN);
    Pick(1);
    const int scene = SceneID();
    // Restarts the typing so that the log opens over a scene in mid-text.
    Screen().SetupScene(*Screen().CurrentScene());
    g.Run(0.2);
    ASSERT_TRUE(Screen().IsTyping());

    // The qualified name is needed here because the fixture's own Button function hides the type.
    g.Screen("APMain").Require<turf::Button>("LogButton").Tap();
    ASSERT_TRUE(Log(g).IsOpen());
    const std::string shown = Log(g).Text().PlainText();
    EXPECT_NE(shown.find(episode.Scenes()[0].Texts().At(Language::EN)), std::string::npos);
    // The two escaped bytes are one UTF-8 character, the mark set before a choice that was taken.
    EXPECT_NE(shown.find("\xC2\xBB " + firstChoice), std::string::npos) << "the choice taken, marked";
    // The scene on screen is in the log with its whole text although it is still being typed.
    EXPECT_NE(shown.find(episode.FindScene(scene)->Texts().At(Language::EN)), std::string::npos);
    EXPECT_EQ(shown.find(episode.Scenes()[0].Choices()[0].Texts().At(Language::EN)), std::string::npos)
        << "the choice not taken is not in the log";
    EXPECT_FLOAT_EQ(Log(g).Scroll().VerticalNormalizedPosition(), 0.0f) << "opened at the newest line";
    EXPECT_GT(Log(g).Scroll().ScrollableLength(), 0.0f) << "taller than its window: it scrolls";

    // The open log is written again in the new language, including scenes that are no longer on
    // screen.
    g.State().ChangeLanguage(Language::DE);
    EXPECT_NE(Log(g).Text().PlainText().find(episode.Scenes()[0].Texts().At(Language::DE)), std::string::npos);
    g.State().ChangeLanguage(Language::EN);

    g.Screen("APMain").Require<turf::Button>("CloseButton").Tap();
    EXPECT_FALSE(Log(g).IsOpen());
    EXPECT_EQ(SceneID(), scene);
    EXPECT_TRUE(Screen().IsTyping()) << "the scene goes on typing where it was";
    Settle();
    EXPECT_TRUE(Choices().AcceptsTaps());

    g.Screen("APMain").Require<turf::Button>("LogButton").Tap();
    // Back reports true when it found something to close.
    EXPECT_TRUE(g.Shell().Back());
    EXPECT_FALSE(Log(g).IsOpen()) << "the back key closes it";
    g.Screen("APMain").Require<turf::Button>("LogButton").Tap();
    g.Screen("APMain").SetActive(false);
    EXPECT_FALSE(Log(g).IsOpen()) << "the next episode opens on its scene, not on the log";
}

// The episode that ends goes into the log, which the next save keeps and Continue brings back.
TEST_F(Episode, TheLogOfAFinishedEpisodeComesBackWithContinue) {
    // Plays on until the episode leaves the screen. The limit of 60 picks keeps a story that runs
    // in a circle from hanging the test, and the assertion after the loop tells the two endings
    // apart.
    for (int picks = 0; picks < 60 && g.Active() == "APMain"; ++picks) {
        int tappable = 0;
        // Takes the first choice the player can afford and is allowed. The search relies on every
        // scene offering at least one.
        while (!Button(tappable).ChoiceButton().Tappable()) {
            ++tappable;
        }
        Pick(tappable);
    }
    ASSERT_NE(g.Active(), "APMain") << "the first episode ended";
    ASSERT_EQ(g.State().Story().Finished().size(), 1u);
    // A copy, since clearing the story below empties the list it comes from.
    const StoryLog::Episode finished = g.State().Story().Finished()[0];
    // The next save point is the end of the week that follows.
    ASSERT_TRUE(g.State().SaveGame(SavingManager::MPRecap));
    // Empties the log in memory, so whatever is there after loading can only have come from the
    // save.
    g.State().Story().Clear();
    ASSERT_TRUE(g.State().LoadGame());
    ASSERT_EQ(g.State().Story().Finished().size(), 1u);
    EXPECT_EQ(g.State().Story().Finished()[0], finished);
}

TEST_F(Episode, LargeTextMakesTheSceneAndChoicesLargerAndNormalGivesTheAuthoredSizes) {
    const float scene = Screen().SceneText().FontSize();
    const float choice = Button(0).TextLabel().FontSize();
    g.game->Comfort().SetSize(ReadingComfort::TextSize::Large);
    EXPECT_FLOAT_EQ(Screen().SceneText().FontSize(), scene * ReadingComfort::LARGE_TEXT_SCALE)
        << "applied at once to the scene on screen";
    EXPECT_FLOAT_EQ(Button(0).TextLabel().FontSize(), choice * ReadingComfort::LARGE_TEXT_SCALE);
    // The next scene must keep the same size. Scaling the already enlarged text again would
    // multiply the factor in twice.
    Pick(0);
    EXPECT_FLOAT_EQ(Screen().SceneText().FontSize(), scene * ReadingComfort::LARGE_TEXT_SCALE);
    g.Screen("APMain").Require<turf::Button>("LogButton").Tap();
    // 38 is the log's size at normal text, as the last check confirms.
    EXPECT_GT(Log(g).Text().FontSize(), 38.0f);
    // Changed while the log is open, so both the scene and the log have to return to their exact
    // starting sizes at once.
    g.game->Comfort().SetSize(ReadingComfort::TextSize::Normal);
    EXPECT_FLOAT_EQ(Screen().SceneText().FontSize(), scene);
    EXPECT_FLOAT_EQ(Log(g).Text().FontSize(), 38.0f);
}

} // namespace
} // namespace turf::testing
