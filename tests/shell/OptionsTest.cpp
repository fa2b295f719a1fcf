/*
 * Checks the options overlay from stored preferences to audible volume, language and screen
 * changes, then the back key and the mapping of device codes. Most tests tap the overlay of a
 * built ShellFixture and compare the preference store, the volumes recorded for each group and the
 * fake game's language. Tests about stored values or special services put these in place before
 * the shell is constructed, because it takes them up while being built. The persistence tests open
 * another PreferenceStore on the same folder, so that they see the file and not the running
 * shell's memory.
 */
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "shell/LanguagePreference.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/OptionsMenuManagerMono.h"
#include "shell/SaveNoticeMono.h"
#include "shell/UICarusel.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

namespace turf::testing {
namespace {

using Options = OptionsMenuManagerMono;

TEST(Options, FirstRunFollowsTheDeviceLanguageAndStoresEveryKeyButTheUntouchedVolumes) {
    struct Case {
        const char* device;
        Language expected;
    };
    // Only the part before "_" or "-" counts, so "de-CH" gives German. Portuguese is in the
    // chooser, yet a "pt_BR" device starts in English, as does one that reports no language.
    for (const Case& c : {Case{"it", Language::IT}, Case{"pt_BR", Language::EN}, Case{"fr", Language::FR},
                          Case{"de-CH", Language::DE}, Case{"es", Language::SP}, Case{"", Language::EN}}) {
        ShellFixture f(c.device);
        EXPECT_EQ(f.game.language, c.expected) << c.device;
        // The preference holds the chooser's index, which is one less than the enum value: Italian
        // is stored as 1. The default of -1 makes a key that was not written fail the check.
        EXPECT_EQ(f.prefs->GetInt(Options::LANGUAGE_PREF, -1), static_cast<int>(c.expected) - 1) << c.device;
        EXPECT_EQ(f.prefs->GetInt(Options::MUSIC_MUTED_PREF, -1), 0);
        EXPECT_EQ(f.prefs->GetInt(Options::SFX_MUTED_PREF, -1), 0);
        EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::MUSIC_GROUP), 1.0f);
        EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::SFX_GROUP), 1.0f);
        EXPECT_FLOAT_EQ(f.shell->Options().MusicVolumeSlider().Value(), 1.0f);
    }
}

TEST(Options, StoredValuesAreAppliedAndOddOnesFallBack) {
    // Left unbuilt so that the preference file below exists before the shell first reads it.
    ShellFixture f("it", false);
    {
        PreferenceStore stored(f.files, f.data.Path());
        stored.SetFloat(Options::MUSIC_VOLUME_PREF, 0.0f);
        stored.SetFloat(Options::SFX_VOLUME_PREF, 0.25f);
        stored.SetInt(Options::MUSIC_MUTED_PREF, 2); // only exactly 1 mutes
        stored.SetInt(Options::SFX_MUTED_PREF, 1);
        stored.SetInt(Options::LANGUAGE_PREF, 9); // names no language: the device decides
        ASSERT_TRUE(stored.Save());
    }
    f.Build();
    Options& options = f.shell->Options();
    EXPECT_FALSE(options.IsMusicMuted());
    // A stored volume of zero is a real choice and must not be taken for a missing one, which
    // would give 1.
    EXPECT_FLOAT_EQ(options.MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::MUSIC_GROUP), 0.0f);
    EXPECT_TRUE(options.AreSfxMuted());
    EXPECT_FLOAT_EQ(options.SfxVolume(), 0.25f);
    // The mute sends zero to the group while the remembered 0.25 stays as it was.
    EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::SFX_GROUP), 0.0f);
    // The odd values are also replaced in the store: the 2 becomes 0 and the language 9 becomes 1,
    // Italian's index.
    EXPECT_EQ(f.prefs->GetInt(Options::MUSIC_MUTED_PREF, -1), 0);
    EXPECT_EQ(f.game.language, Language::IT);
    EXPECT_EQ(f.prefs->GetInt(Options::LANGUAGE_PREF, -1), 1);
}

TEST(Options, MutingKeepsTheRememberedVolumeAndTheLabelsReadTheLanguagesWords) {
    ShellFixture f("de");
    Options& options = f.shell->Options();
    EXPECT_EQ(options.MusicMuteLabel().Text(), "Options On DE");

    f.TapOptions("MusicMuteButton");
    EXPECT_TRUE(options.IsMusicMuted());
    EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::MUSIC_GROUP), 0.0f);
    EXPECT_EQ(f.prefs->GetInt(Options::MUSIC_MUTED_PREF, -1), 1);
    EXPECT_EQ(options.MusicMuteLabel().Text(), "Options Off DE");

    // Moving the slider while muted changes the remembered and stored volume but not the audible
    // one. The 0.4 reaches the group only when the mute is lifted below.
    options.MusicVolumeSlider().SetValue(0.4f);
    EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::MUSIC_GROUP), 0.0f);
    EXPECT_FLOAT_EQ(options.MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(f.prefs->GetFloat(Options::MUSIC_VOLUME_PREF, -1.0f), 0.4f);

    f.TapOptions("MusicMuteButton");
    EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::MUSIC_GROUP), 0.4f);
    EXPECT_EQ(options.MusicMuteLabel().Text(), "Options On DE");
    // The effects mute is its own.
    EXPECT_FLOAT_EQ(f.tracks.volumes.at(Options::SFX_GROUP), 1.0f);
}

// The index goes from 0 down to 5, up to 0 and up to 1. Each of the three taps raises one language
// change, the wrapping ones included.
TEST(Options, TheChooserWrapsBothWaysAndEveryChoiceChangesTheLanguageAtOnce) {
    ShellFixture f("en");
    UICarusel& chooser = f.shell->Options().LanguageDropdown();
    int changes = 0;
    auto count = f.game.LanguageChanged().Subscribe([&] { ++changes; });

    f.TapOptions("LanguageDownArrow"); // NextOption steps down: from English to the last
    EXPECT_EQ(chooser.value(), 5);
    EXPECT_EQ(f.game.language, Language::PT);
    EXPECT_EQ(chooser.Text().Text(), "Português");
    EXPECT_EQ(f.OptionsNode().Require<Label>("Title").Text(), "Options Label PT");
    f.TapOptions("LanguageUpArrow");
    EXPECT_EQ(chooser.value(), 0);
    f.TapOptions("LanguageUpArrow");
    EXPECT_EQ(chooser.value(), 1);
    EXPECT_EQ(f.prefs->GetInt(Options::LANGUAGE_PREF, -1), 1);
    EXPECT_EQ(changes, 3);
}

TEST(Options, SettingsSurviveARestart) {
    ShellFixture first("en");
    first.TapOptions("SfxMuteButton");
    first.TapOptions("LanguageUpArrow");
    first.shell->Options().MusicVolumeSlider().SetValue(0.3f);
    // The first shell is still alive when the second reads the folder, so the settings have to be
    // on disk by now and cannot wait for its destructor.
    first.TapOptions("BackButton");

    // The second device speaks French, so Italian can come only from the stored choice.
    ShellFixture second("fr", false);
    // The store is swapped for one on the first fixture's folder, and the shell is then put
    // together by hand around it in place of a call to Build.
    second.prefs = std::make_unique<PreferenceStore>(second.files, first.data.Path());
    auto loader = LayoutLoader::Create();
    ShellScreens::Services services{
        second.game, second.animator, *second.prefs, second.tracks, second.tracks, "fr", {}, "0.7"};
    ShellScreens shell(second.root, *loader, std::filesystem::path(TURF_SOURCE_DIR) / "content/screens",
                       services);
    EXPECT_TRUE(shell.Options().AreSfxMuted());
    EXPECT_EQ(second.game.language, Language::IT);
    EXPECT_FLOAT_EQ(shell.Options().MusicVolume(), 0.3f);
}

TEST(Options, AVolumeIsOnDiskOnceTheFingerLiftsEvenIfTheGameIsKilledWithTheOptionsOpen) {
    ShellFixture f;
    f.OptionsNode().SetActive(true);
    Slider& slider = f.shell->Options().MusicVolumeSlider();
    f.root.Rect().SetSizeDelta({1080, 1920});
    // The drag works in world coordinates, so the root gets a size and the layout is applied
    // first. On a track of zero width, the points at 0.9 and 0.4 would be the same.
    UiLayout::Apply(f.root);
    const Rect track = slider.Owner().Rect().WorldRect();
    ASSERT_GT(track.width, 0.0f);
    slider.BeginDrag(track.x + track.width * 0.9f);
    slider.DragTo(track.x + track.width * 0.4f);
    // Nothing is read back from the running game: a second store reads the file, as the next start would.
    auto onDisk = [&] {
        return PreferenceStore(f.files, f.data.Path()).GetFloat(Options::MUSIC_VOLUME_PREF, -1.0f);
    };
    // Taken while the finger is still down. It must differ from the slider's value, which shows
    // that lifting the finger is what writes the new volume.
    const float before = onDisk();
    slider.EndDrag();
    EXPECT_NE(before, slider.Value());
    EXPECT_FLOAT_EQ(onDisk(), slider.Value());
    EXPECT_TRUE(f.OptionsNode().ActiveSelf());
}

TEST(Options, TheOverlayOpensOverAnyScreenHidesTheBarAndWaitsForTheCalendar) {
    ShellFixture f;
    f.game.OnManagerChanged(f.shell->Switcher("MPMain"));
    Node& barDisplay = f.shell->ResourcesBar().BarNode().Require("ResourcesDisplay");
    f.Tap("MPMain", "OptionsButton");
    EXPECT_TRUE(f.OptionsNode().ActiveSelf());
    EXPECT_FALSE(barDisplay.ActiveSelf());
    // The overlay is not a screen of its own: the one under it stays active, and closing the
    // overlay only brings the resources bar back.
    EXPECT_EQ(f.shell->ActiveScreen(), "MPMain");
    f.TapOptions("BackButton");
    EXPECT_FALSE(f.OptionsNode().ActiveSelf());
    EXPECT_TRUE(barDisplay.ActiveSelf());
}

TEST(Options, TheOptionsButtonIgnoresPressesWhileTheCalendarRowsMove) {
    ShellFixture f("en", false);
    // Declared before the shell, which is given a pointer to it, so that it is destroyed after the
    // shell.
    Event<bool> rowsAnimationCompleted;
    f.prefs = std::make_unique<PreferenceStore>(f.files, f.data.Path());
    auto loader = LayoutLoader::Create();
    ShellScreens::Services services{f.game, f.animator, *f.prefs, f.tracks, f.tracks, "en", {}, "0.7"};
    // The services are complete before the shell is constructed from them, which is why this test
    // builds its own shell and starts it itself.
    services.rowsAnimationCompleted = &rowsAnimationCompleted;
    ShellScreens shell(f.root, *loader, std::filesystem::path(TURF_SOURCE_DIR) / "content/screens", services);
    shell.Start();
    f.game.OnManagerChanged(shell.Switcher("MPMain"));
    Button& button = shell.Screen("MPMain")->Require<Button>("OptionsButton");
    // False means that the rows are moving and true that they have come to rest. The press in
    // between is dropped, not kept for later, so a second tap is needed.
    rowsAnimationCompleted.Raise(false);
    button.Tap();
    EXPECT_FALSE(shell.Options().Owner().ActiveSelf());
    rowsAnimationCompleted.Raise(true);
    button.Tap();
    EXPECT_TRUE(shell.Options().Owner().ActiveSelf());
}

// The same button is tried in three places: over the menu it is hidden, at APRecap it leaves at
// once, and at MPMain it asks first.
TEST(Options, DuringAGameTheOverlayLeadsBackToTheMenuAskingFirstWhenProgressWouldBeLost) {
    ShellFixture f;
    f.game.hasSave = true;
    Node& menuButton = f.OptionsNode().Require("MainMenuButton");
    Node& question = f.OptionsNode().Require("LeaveWindow");

    f.OptionsNode().SetActive(true); // over the main menu: nowhere to go back to
    EXPECT_FALSE(menuButton.ActiveSelf());
    f.TapOptions("BackButton");

    f.game.OnManagerChanged(f.shell->Switcher("APRecap")); // just saved: nothing to lose
    f.OptionsNode().SetActive(true);
    ASSERT_TRUE(menuButton.ActiveSelf());
    f.TapOptions("MainMenuButton");
    EXPECT_FALSE(question.ActiveSelf());
    EXPECT_EQ(f.shell->ActiveScreen(), "MainMenu");
    EXPECT_FALSE(f.OptionsNode().ActiveSelf());
    // The save was set after the menu had first been shown without one, so leaving through the
    // overlay has to bring Continue up to date.
    EXPECT_TRUE(f.shell->MainMenu().ContinueGameButton().Owner().ActiveSelf()) << "the save can be continued";

    f.game.OnManagerChanged(f.shell->Switcher("MPMain")); // in the middle of a week
    f.OptionsNode().SetActive(true);
    f.TapOptions("MainMenuButton");
    EXPECT_TRUE(question.ActiveSelf());
    EXPECT_EQ(f.shell->ActiveScreen(), "MPMain");
    f.OptionsNode().Require<Button>("LeaveWindow/Dialog/NoButton").Tap();
    // No closes only the question. The overlay stays open, so its menu button can be tapped again
    // for the yes.
    EXPECT_FALSE(question.ActiveSelf());
    EXPECT_EQ(f.shell->ActiveScreen(), "MPMain");
    f.TapOptions("MainMenuButton");
    f.OptionsNode().Require<Button>("LeaveWindow/Dialog/YesButton").Tap();
    EXPECT_EQ(f.shell->ActiveScreen(), "MainMenu");
    EXPECT_EQ(f.game.resets, 0) << "the saved game stays to be continued";
}

// Each press closes or opens one thing and returns true: the notice, the overlay, then the
// question to quit appears and goes away again. Closing a question this way counts as no, so
// nothing is quit or reset.
TEST(BackKey, ClosesTheTopmostThingAndOnTheMenuAsksWhetherToLeave) {
    ShellFixture f;
    MainMenuManagerMono& menu = f.shell->MainMenu();
    // The notice goes first, then the overlay under it.
    f.OptionsNode().SetActive(true);
    f.game.saveNotices.Raise(SaveNotice{SaveNotice::Kind::BackupUsed, ""});
    EXPECT_TRUE(f.shell->Back());
    EXPECT_FALSE(f.shell->Notice().IsShown());
    EXPECT_TRUE(f.OptionsNode().ActiveSelf());
    EXPECT_TRUE(f.shell->Back());
    EXPECT_FALSE(f.OptionsNode().ActiveSelf());
    // On the menu: the question to leave, which the key closes again; the game never just quits.
    EXPECT_TRUE(f.shell->Back());
    ASSERT_NE(menu.QuitConfirmWindow(), nullptr);
    EXPECT_TRUE(menu.QuitConfirmWindow()->ActiveSelf());
    EXPECT_TRUE(f.shell->Back());
    EXPECT_FALSE(menu.QuitConfirmWindow()->ActiveSelf());
    EXPECT_EQ(f.quits, 0);
    // A window of another screen closes through its own "No".
    f.game.hasSave = true;
    f.Tap("MainMenu", "NewGameButton");
    ASSERT_TRUE(menu.NewGameConfirmWindow().ActiveSelf());
    EXPECT_TRUE(f.shell->Back());
    EXPECT_FALSE(menu.NewGameConfirmWindow().ActiveSelf());
    EXPECT_EQ(f.game.resets, 0);
}

TEST(LanguagePreference, DeviceCodesMapToTheChoosersIndex) {
    // Case does not matter and the region is ignored. Portuguese and the unsupported "ja" both
    // fall back to 0, English.
    EXPECT_EQ(LanguagePreference::IndexForDevice("FR_fr"), 2);
    EXPECT_EQ(LanguagePreference::IndexForDevice("pt"), 0);
    EXPECT_EQ(LanguagePreference::IndexForDevice("ja"), 0);
    // The chooser's indices run from 0 to 5, so these are the nearest values outside on either
    // side.
    EXPECT_FALSE(LanguagePreference::IsValidIndex(6));
    EXPECT_FALSE(LanguagePreference::IsValidIndex(-1));
}

} // namespace
} // namespace turf::testing
