/*
 * Runs the shell's real screens against a fake game state and recorded music, with time that moves
 * only when a test says so. ShellFixture hands both fakes to ShellScreens; a test then acts
 * through Tap, TapOptions and Run and reads the outcome from the counters, lists and logs. The
 * music changer and the resources event are static and shared by all fixtures in a process, so
 * they are reset before the shell is built and again after it is gone.
 */
#pragma once

#include "core/GameText.h"
#include "core/PlayerResources.h"
#include "game/IManagerSwitcher.h"
#include "game/IMusicTrackFactory.h"
#include "game/MusicChangerMono.h"
#include "game/PosixFileSystem.h"
#include "game/PreferenceStore.h"
#include "game/support/TempFolder.h"
#include "hud/ResourcesManagerMono.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ManualClock.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/IAudioVolumes.h"
#include "shell/IShellGameState.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace turf::testing {

// A small text table: every key in all six languages as "<key> <LANG>", and the mute words.
inline GameTextTable ShellTexts(const std::vector<std::string>& keys) {
    GameTextTable table;
    for (const std::string& key : keys) {
        LanguageTexts texts;
        for (Language language : LANGUAGES) {
            // "Yes" in Italian becomes "Yes IT", so a label shows both which key it used and in
            // which language.
            texts.Add(language, key + " " + std::string(EnumName(language)));
        }
        table.Add(key, texts);
    }
    return table;
}

// The game state as the shell's screens see it, with counters for what they asked of it.
class FakeShellGame : public IShellGameState {
public:
    explicit FakeShellGame(const GameTextTable& texts) : m_texts(GameTextWrapper(texts)) {}

    const GameText& GameTexts() const override { return m_texts; }
    turf::Language Language() const override { return language; }
    // Only stores the value; in this class LanguageChanged is raised by OnFirstFrame.
    void SetLanguage(turf::Language value) override { language = value; }
    Event<>& LanguageChanged() override { return m_languageChanged; }
    const PlayerResources& Resources() const override { return resources; }
    bool DoesAnySaveExists() const override { return hasSave || hasBackup; }
    void ResetGame() override {
        ++resets;
        hasSave = false;
        hasBackup = false;
    }
    // With an empty loadProblem this goes straight to loadTarget. Otherwise both problem events
    // are raised first, and the notice's kind decides: NothingLoaded ends the load there, while
    // another kind still switches to the target, as a load from a backup would.
    void LoadGame() override {
        ++loads;
        if (!loadProblem.empty()) {
            saveFileProblem.Raise(loadProblem);
            saveNotices.Raise(SaveNotice{loadNotice, loadProblem});
            if (loadNotice == SaveNotice::Kind::NothingLoaded) {
                // Cleared after the events, so their listeners still see the saves, while later
                // calls to DoesAnySaveExists answer false.
                hasSave = hasBackup = false; // put aside
                return;
            }
        }
        if (loadTarget) {
            OnManagerChanged(loadTarget);
        }
    }
    // The target is recorded before the event is raised, so a listener that asks for
    // LatestSwitchTarget gets the new one.
    void OnManagerChanged(IManagerSwitcher* manager) override {
        switches.push_back(manager);
        latest = manager;
        m_managerChanged.Raise(manager);
    }
    Event<IManagerSwitcher*>& ManagerChanged() override { return m_managerChanged; }
    IManagerSwitcher* LatestSwitchTarget() const override { return latest; }
    // Uses the starting manager alone and ignores the other three. The language event follows the
    // switch.
    void OnFirstFrame(IManagerSwitcher* startingManager, IManagerSwitcher*, IManagerSwitcher*,
                      IManagerSwitcher*) override {
        OnManagerChanged(startingManager);
        m_languageChanged.Raise();
    }
    Event<const std::string&>& SaveFileProblem() override { return saveFileProblem; }
    Event<const std::string&> saveFileProblem;
    Event<const SaveNotice&>& SaveNotices() override { return saveNotices; }
    Event<const SaveNotice&> saveNotices;
    // What a load with a loadProblem tells the player.
    SaveNotice::Kind loadNotice = SaveNotice::Kind::NothingLoaded;
    IManagerSwitcher* latest = nullptr;

    turf::Language language = turf::Language::IT;
    PlayerResources resources{100, 100, 100};
    bool hasSave = false;
    bool hasBackup = false;
    int resets = 0;
    int loads = 0;
    // Null means that a load counts but switches nowhere.
    IManagerSwitcher* loadTarget = nullptr;
    std::string loadProblem;
    std::vector<IManagerSwitcher*> switches;

private:
    GameText m_texts;
    Event<> m_languageChanged;
    Event<IManagerSwitcher*> m_managerChanged;
};

// Music instances that write down what happened to them, in one shared log ("MM start", "AP stop").
class RecordingTracks : public IMusicTrackFactory, public IAudioVolumes {
public:
    // Keeps a reference to its RecordingTracks and writes to that log, so the owner must outlive
    // it.
    class Track : public IMusicTrack {
    public:
        Track(RecordingTracks& owner, std::string name) : m_owner(owner), m_name(std::move(name)) {}
        void Start() override {
            playing = true;
            m_owner.log.push_back(m_name + " start");
        }
        void Stop() override {
            playing = false;
            m_owner.log.push_back(m_name + " stop");
        }
        bool IsPlaying() const override { return playing; }
        void SetParameter(const std::string& name, float value) override {
            // The cast drops the fraction to keep the log short: 1.0 is written as "=1", but 0.7
            // as "=0".
            m_owner.log.push_back(m_name + " " + name + "=" + std::to_string(static_cast<int>(value)));
        }
        bool playing = false;

    private:
        RecordingTracks& m_owner;
        std::string m_name;
    };

    // The caller owns the track; the map keeps a plain pointer for tests to look at. A second
    // track for the same event replaces the first one's entry.
    std::unique_ptr<IMusicTrack> CreateTrack(const std::string& eventName) override {
        auto track = std::make_unique<Track>(*this, eventName);
        tracks[eventName] = track.get();
        return track;
    }
    // Keeps just the latest volume of each path, without a log line.
    void SetGroupVolume(const std::string& path, float volume) override { volumes[path] = volume; }

    std::vector<std::string> log;
    // Entries are not removed when a track is destroyed, so look at one only while its owner still
    // holds it.
    std::map<std::string, Track*> tracks;
    std::map<std::string, float> volumes;
};

// The whole shell built from the shipped layouts, on a manual clock, with a fresh data folder.
class ShellFixture {
public:
    // Pass start as false to prepare the game state or the data folder first, then call Build.
    explicit ShellFixture(std::string deviceLanguage = "en", bool start = true)
        : game(ShellTexts(Keys())), m_deviceLanguage(std::move(deviceLanguage)) {
        MusicChangerMono::ResetForTests();
        // Drops subscribers left on the static event. It has to come before Build, or it would cut
        // off those of the new shell.
        PlayerResources::ResourcesUpdated().Clear();
        if (start) {
            Build();
        }
    }
    ~ShellFixture() {
        // The shell goes first, while the game, animator and tracks it was given still exist; the
        // static state is reset once nothing here uses it.
        shell.reset();
        m_musicRequests.Reset();
        MusicChangerMono::ResetForTests();
        PlayerResources::ResourcesUpdated().Clear();
    }

    // The keys the fake text table knows. A text that a test wants to see on a screen needs its
    // key here.
    static std::vector<std::string> Keys() {
        return {"Main Menu New Game",
                "Main Menu Continue Game",
                "Main Menu Warning",
                "Yes",
                "No",
                "Button Continue",
                "Button Back",
                "Options Label",
                "Options Sound Volume",
                "Options Music",
                "Options Effects",
                "Options Lang",
                "Options On",
                "Options Off",
                "Credits Disclaimer",
                "Credits Coproduction",
                "Shell Tagline",
                "Shell Quit",
                "Shell Quit Question",
                "Shell Save Title",
                "Shell Save Unreadable",
                "Shell Save Backup Used",
                "Shell Save Damaged Used",
                "Shell Save Cannot Write",
                "Shell Notice Ok",
                "Shell Main Menu",
                "Shell Leave Warning",
                "Shell Game Over Text",
                "Shell Credits Made By",
                "Shell Credits Story",
                "Shell Credits Thanks",
                "Shell Screen Coming",
                "Shell Screen Week Intro",
                "Shell Screen Planning",
                "Shell Screen Results",
                "Shell Screen Chapter Recap",
                "Shell Screen Character Selection",
                "Shell Screen Episode",
                "Shell Screen Title"};
    }

    void Build() {
        prefs = std::make_unique<PreferenceStore>(files, data.Path());
        // Subscribed before the shell starts, so requests made during Start are recorded as well.
        m_musicRequests = MusicChangerMono::MusicChanged().Subscribe(
            [this](MusicEvent e) { musicRequests.push_back(static_cast<int>(e)); });
        loader = LayoutLoader::Create();
        // tracks goes in twice, once as the music factory and once as the volume control, so one
        // object records both.
        ShellScreens::Services services{
            game, animator, *prefs, tracks, tracks, m_deviceLanguage, [this] { ++quits; }, "0.7"};
        // Puts the real resources bar on the node, fed by the fake game and the manual clock's
        // animator.
        services.resourcesBar = [this](Node& bar, const Layout& layout) -> IResourcesBar& {
            return ResourcesManagerMono::AttachTo(bar, layout, game, animator);
        };
        shell = std::make_unique<ShellScreens>(
            root, *loader, std::filesystem::path(TURF_SOURCE_DIR) / "content/screens", services);
        shell->Start();
    }

    // Advances the clock by seconds in frames of a sixtieth.
    // The bar as the game builds it.
    ResourcesManagerMono& Bar() const { return *shell->ResourcesBar().BarNode().Get<ResourcesManagerMono>(); }

    void Run(double seconds) {
        // Runs whole frames, rounded up: 0.02 seconds takes two. The small margin keeps rounding
        // in the summed t from adding a frame when seconds is an exact number of frames.
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            // The clock moves first, so the update sees the time of the new frame.
            clock.Advance(1.0 / 60.0);
            animator.Update();
        }
    }

    void Tap(const std::string& screen, const std::string& button) {
        // An empty screen name searches from the root, for buttons that belong to no single
        // screen.
        Node* node = screen.empty() ? &root : shell->Screen(screen);
        node->Require<Button>(button).Tap();
    }
    // Opens the overlay (as an options button does) and taps one of its buttons.
    void TapOptions(const std::string& button) {
        // The overlay is not hidden again here; whether it stays open depends on the button
        // tapped.
        OptionsNode().SetActive(true);
        OptionsNode().Require<Button>(button).Tap();
    }
    Node& OptionsNode() { return shell->Options().Owner(); }

    Node root{"Root"};
    FakeShellGame game;
    // Declared before the animator, which is constructed from it.
    ManualClock clock;
    Animator animator{clock};
    TempFolder data;
    PosixFileSystem files;
    std::unique_ptr<PreferenceStore> prefs;
    RecordingTracks tracks;
    // Every track the screens asked for, in order (MusicEvent values).
    std::vector<int> musicRequests;
    // Holds the subscription made in Build; the destructor ends it before the music changer is
    // reset.
    Subscription m_musicRequests;
    std::shared_ptr<LayoutLoader> loader;
    std::unique_ptr<ShellScreens> shell;
    int quits = 0;
    // Log lines a test chose to catch.
    std::vector<std::string> logged;

private:
    std::string m_deviceLanguage;
};

} // namespace turf::testing
