// Writing and reading a typical save: eight characters, thirty episodes, forty story tags and a week
// of twelve missions, in a fresh temporary folder on the real file system (writes are synced).
#include "core/MissionTypesList.h"
#include "game/GameManagerMono.h"
#include "game/PosixFileSystem.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>

namespace {

using namespace turf;

// Does nothing and reports that it isn't playing, so the game can be built without a sound device.
struct NoTrack : IMusicTrack {
    void Start() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void SetParameter(const std::string&, float) override {}
};

// Hands out a new silent track per request, owned by the caller and never null, whatever the name.
struct NoTracks : IMusicTrackFactory {
    std::unique_ptr<IMusicTrack> CreateTrack(const std::string&) override {
        return std::make_unique<NoTrack>();
    }
};

// A game with its content and its own save folder, built afresh by each benchmark below before its
// timed loop. Member order matters: the game is given raw pointers to the texts and containers,
// and the missions point into the types, so those are declared first and destroyed last.
struct TypicalGame {
    std::filesystem::path folder;
    PosixFileSystem fileSystem;
    NoTracks tracks;
    GameText texts;
    std::unique_ptr<CharactersContainer> characters;
    std::unique_ptr<EpisodesContainer> episodes;
    std::unique_ptr<MissionTypesList> types;
    std::vector<Mission> week;
    std::unique_ptr<GameManagerMono> game;

    TypicalGame() {
        // The random number keeps runs from sharing a folder and finding each other's saves.
        folder =
            std::filesystem::temp_directory_path() / ("turf-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        std::vector<std::unique_ptr<Character>> people;
        for (int i = 0; i < 8; ++i) {
            Statistics start(5 + i, 6, 7, 8, 9, 10);
            people.push_back(std::make_unique<Character>(
                "p", "p", "p", CharacterData("Member" + std::to_string(i), start, {}), start));
        }
        characters = std::make_unique<CharactersContainer>(std::move(people));
        std::vector<std::unique_ptr<NarrativeEpisode>> stories;
        for (int i = 0; i < 30; ++i) {
            TagTable modifiers;
            // The same tags 1 to 40 go into all thirty episodes, so together they name forty tags
            // and not 1200.
            for (int tag = 1; tag <= 40; ++tag) {
                modifiers.Add(tag, 0);
            }
            NarrativeScene scene(1, "", LanguageTexts{}, Mood::Scare, 1);
            scene.AddChoice(NarrativeSceneChoice(0, true, LanguageTexts{}, Statistics{}, Titles{},
                                                 PlayerResources{}, modifiers, TagTable{}, "", ""));
            std::vector<NarrativeScene> scenes;
            // Moved in, since a braced list would copy the scene with its choice and tags.
            scenes.push_back(std::move(scene));
            // Six groups of five, both numbers counted from 1: i = 13 gives 3 and 4.
            stories.push_back(std::make_unique<NarrativeEpisode>(1 + i / 5, 1 + i % 5, TextWrapper{},
                                                                 TextWrapper{}, std::move(scenes), 2,
                                                                 std::vector<Character*>{}, Mood::Scare, 2));
        }
        episodes = std::make_unique<EpisodesContainer>(std::move(stories));
        std::vector<std::unique_ptr<MissionType>> kinds;
        kinds.push_back(std::make_unique<MissionType>("Heist", TypeCategory::Robbery,
                                                      std::vector<Statistic>{Statistic::Thievery},
                                                      std::vector<TextWrapper>{}));
        types = std::make_unique<MissionTypesList>(std::move(kinds));
        GameAuthoredValues values;
        values.gameTexts = &texts;
        values.charactersContainer = characters.get();
        values.episodesContainer = episodes.get();
        for (int i = 0; i < 5; ++i) {
            // The first five of the eight characters start in the game; the pointers stay owned by
            // the container.
            values.startingCharacters.push_back(characters->Characters()[i]);
        }
        // Comes after the folder and the containers, because it is handed both.
        game = std::make_unique<GameManagerMono>(std::move(values),
                                                 GameServices{fileSystem, folder, tracks, nullptr, nullptr});
        for (int i = 0; i < 12; ++i) {
            week.emplace_back(PlayerResources(30, 0, 0), PlayerResources(0, 12, 0), PlayerResources(0, 0, 0),
                              std::vector<const MissionType*>{types->MissionTypes()[0]}, 2, 3, 2, 4, i % 5,
                              i % 4);
            (void)week.back().AssignCharacter(characters->Characters()[i % 8]->CharacterData());
        }
        game->SetMissions(week);
        game->SetGameDay(7);
    }
    ~TypicalGame() {
        // The game goes first, so that its destructor still finds the folder and its content in
        // place.
        game.reset();
        std::filesystem::remove_all(folder);
    }
};

// Measures building the save's text in memory, apart from the cost of writing it.
void BM_ComposeSaveText(benchmark::State& state) {
    TypicalGame typical;
    for (auto _ : state) {
        benchmark::DoNotOptimize(typical.game->SaveManager().ComposeText());
    }
    // Composed once more after the loop, so taking the size adds nothing to the timing.
    state.counters["bytes"] = double(typical.game->SaveManager().ComposeText().size());
}
BENCHMARK(BM_ComposeSaveText)->Unit(benchmark::kMicrosecond);

// Saves the same unchanged game over and over into one folder, so iterations after the first run
// where a save has already been made.
void BM_WriteSave(benchmark::State& state) {
    TypicalGame typical;
    for (auto _ : state) {
        benchmark::DoNotOptimize(typical.game->SaveGame(SavingManager::MPRecap).ok);
    }
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMillisecond);

void BM_ReadSave(benchmark::State& state) {
    TypicalGame typical;
    // Saved once before the timing starts, so the loop has something to load.
    typical.game->SaveGame(SavingManager::MPRecap);
    for (auto _ : state) {
        benchmark::DoNotOptimize(typical.game->SaveManager().LoadGame().source);
    }
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
