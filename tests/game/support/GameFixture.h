/*
 * Builds the content first and then a GameManagerMono that works on pointers and references to the
 * fixture's own members. Ending a run and starting the next goes through NewRun, which keeps the
 * folder, the content and the fakes, so what one run saved or changed is there for the next. The
 * fakes record calls in plain public fields that a test reads directly. Two singletons live
 * outside the fixture and are reset both before the first run and after the last.
 */
#pragma once

// A small game for game-state and save tests: four characters (three start in the roster), four
// episodes (1.1, 1.2, 2.1 and 7.1), five story tags, recording fakes for the music, the device, the
// tutorial layer, the flow nodes and the calendar, and the real file system in a fresh folder.

#include "TempFolder.h"
#include "game/GameManagerMono.h"
#include "game/MusicChangerMono.h"
#include "game/PosixFileSystem.h"
#include "game/TutorialMessageBoard.h"
#include "generation/MissionsGenerator.h"

#include <memory>
#include <string>
#include <vector>

namespace turf::testing {

// The log is borrowed from the factory that made the track, so the factory has to outlive its
// tracks; lines from several tracks then stand in one list in the order of the calls.
struct FakeTrack : IMusicTrack {
    std::string name;
    std::vector<std::string>* log;
    bool playing = false;
    FakeTrack(std::string eventName, std::vector<std::string>* sharedLog)
        : name(std::move(eventName)), log(sharedLog) {}
    void Start() override {
        playing = true;
        log->push_back("start " + name);
    }
    void Stop() override {
        playing = false;
        log->push_back("stop " + name);
    }
    bool IsPlaying() const override { return playing; }
    // The value is cut to a whole number before it is logged, so 2.7 reads as "=2" and a change
    // within the same whole number cannot be told apart.
    void SetParameter(const std::string& parameter, float value) override {
        log->push_back(name + " " + parameter + "=" + std::to_string(static_cast<int>(value)));
    }
};

struct FakeTrackFactory : IMusicTrackFactory {
    std::vector<std::string> log;
    // These are borrowed pointers: the caller of CreateTrack owns the track, and an entry dangles
    // once that owner lets it go.
    std::vector<FakeTrack*> tracks;
    std::unique_ptr<IMusicTrack> CreateTrack(const std::string& eventName) override {
        auto track = std::make_unique<FakeTrack>(eventName, &log);
        tracks.push_back(track.get());
        log.push_back("create " + eventName);
        return track;
    }
};

struct FakeDevice : IDevice {
    int keepAwakeCalls = 0;
    void KeepScreenAwake() override { ++keepAwakeCalls; }
    std::string DeviceLanguage() const override { return "it"; }
};

struct FakeTutorialLayer : ITutorialLayer {
    int resets = 0;
    void ResetTutorials() override { ++resets; }
};

// Every operation is inert, so a switch shows up only as a name in the fixture's list of switches
// and no node leads on to another.
struct FakeFlowNode : IManagerSwitcher {
    std::string name;
    explicit FakeFlowNode(std::string nodeName) : name(std::move(nodeName)) {}
    bool IsResourceManagerNeeded() const override { return false; }
    IManagerSwitcher* NextManager() const override { return nullptr; }
    void ChangeManager() override {}
    void ChangeManager(IManagerSwitcher*) override {}
    void GameOver(bool) override {}
    void EndGame() override {}
};

struct FakeCalendar : ICalendarRows {
    int rows = 0;
    int NumberOfRows() const override { return rows; }
    void SetNumberOfRows(int numberOfRows) override { rows = numberOfRows; }
};

inline std::unique_ptr<CharactersContainer> MakeCharacters() {
    std::vector<std::unique_ptr<Character>> characters;
    const char* names[] = {"Bruno", "Carla", "Dino", "Elsa"};
    for (int i = 0; i < 4; ++i) {
        // The first statistic tells the characters apart: 5 for Bruno up to 8 for Elsa. The same
        // values serve as the current and the starting statistics.
        Statistics start(5 + i, 6, 7, 8, 9, 10);
        characters.push_back(std::make_unique<Character>(
            "card", "card_sel", "info", CharacterData(names[i], start, TextWrapper{}), start));
    }
    return std::make_unique<CharactersContainer>(std::move(characters));
}

// The single scene has a single choice, whose modifiers list tags 1 to the given count with 0
// each: a count of 5 gives the keys 1 to 5, and a count of 0 an empty table.
inline std::unique_ptr<NarrativeEpisode> MakeEpisode(int chapter, int episode, int tags) {
    TagTable modifiers;
    for (int tag = 1; tag <= tags; ++tag) {
        modifiers.Add(tag, 0);
    }
    NarrativeSceneChoice choice(0, true, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                modifiers, TagTable{}, "", "");
    NarrativeScene scene(1, "", LanguageTexts{}, Mood::Solitude, 1);
    scene.AddChoice(std::move(choice));
    std::vector<NarrativeScene> scenes;
    scenes.push_back(std::move(scene));
    return std::make_unique<NarrativeEpisode>(chapter, episode, TextWrapper{}, TextWrapper{},
                                              std::move(scenes), 2, std::vector<Character*>{}, Mood::Scare,
                                              3);
}

inline std::unique_ptr<EpisodesContainer> MakeEpisodes() {
    std::vector<std::unique_ptr<NarrativeEpisode>> episodes;
    episodes.push_back(MakeEpisode(1, 1, 5));
    episodes.push_back(MakeEpisode(1, 2, 5));
    episodes.push_back(MakeEpisode(2, 1, 5));
    episodes.push_back(MakeEpisode(7, 1, 5));
    return std::make_unique<EpisodesContainer>(std::move(episodes));
}

// The content and the fakes, and a game state over them that can be made again over the same folder
// (a new run of the game).
struct GameFixture {
    TempFolder folder;
    PosixFileSystem realFileSystem;
    // Read when NewRun builds the game, so a test that points it at another file system has to
    // call NewRun before that one is used.
    IFileSystem* fileSystem = &realFileSystem;
    GameText texts;
    std::unique_ptr<CharactersContainer> characters = MakeCharacters();
    std::unique_ptr<EpisodesContainer> episodes = MakeEpisodes();
    FakeTrackFactory music;
    FakeDevice device;
    FakeTutorialLayer tutorial;
    FakeFlowNode mainMenu{"MainMenu"}, weekIntro{"MPIntro"}, weekPlanning{"MPMain"}, chapterRecap{"APRecap"};
    FakeCalendar calendar;
    // The week planner the game state carries (its mission types are what a save's missions are
    // checked against); none unless a test sets one.
    MissionsGenerator* generator = nullptr;
    std::unique_ptr<GameManagerMono> game;
    // NewRun does not empty this list, so names from earlier runs stay in front of the new ones.
    std::vector<std::string> switches;
    Subscription switchLog;

    GameFixture() {
        MusicChangerMono::ResetForTests();
        TutorialMessageBoard::ResetForTests();
        NewRun();
    }
    // The subscription goes before the game whose event it listens to, and the singletons are
    // reset once no game is left to use them.
    ~GameFixture() {
        switchLog.Reset();
        game.reset();
        MusicChangerMono::ResetForTests();
        TutorialMessageBoard::ResetForTests();
    }

    GameAuthoredValues Values() {
        GameAuthoredValues values;
        values.gameTexts = &texts;
        values.charactersContainer = characters.get();
        values.episodesContainer = episodes.get();
        // Elsa, the fourth character, is in the container but not in the starting roster, which
        // gives tests somebody who can still join.
        values.startingCharacters = {characters->Characters()[0], characters->Characters()[1],
                                     characters->Characters()[2]};
        values.generator = generator;
        return values;
    }

    // Ends the running game state (if any) and starts a new one over the same files and content.
    void NewRun() { NewRun(Values()); }
    void NewRun(GameAuthoredValues values) {
        switchLog.Reset();
        // The old game is destroyed before the new one is made; assigning straight from
        // make_unique would have both alive over the same folder for a moment.
        game.reset();
        game = std::make_unique<GameManagerMono>(
            std::move(values), GameServices{*fileSystem, folder.Path(), music, &device, &tutorial});
        game->SetFlowNodes(&mainMenu, &weekIntro, &weekPlanning, &chapterRecap);
        game->SetCalendar(&calendar);
        // Subscribed last, so switches announced while the game is constructed and wired are not
        // recorded.
        switchLog = game->ManagerChanged().Subscribe([this](IManagerSwitcher* node) {
            // The cast holds as long as the nodes handed to SetFlowNodes are FakeFlowNodes; a null
            // node is logged as "none".
            switches.push_back(node ? static_cast<FakeFlowNode*>(node)->name : "none");
        });
    }

    Character& CharacterAt(int i) { return *characters->Characters()[i]; }
    NarrativeEpisode& EpisodeAt(int i) { return *episodes->Episodes()[i]; }
};

} // namespace turf::testing
