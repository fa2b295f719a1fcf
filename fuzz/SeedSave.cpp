// Writes the save of a game of the shipped content a few weeks in (missions of a generated week with
// characters on them, a played episode, a changed tag) to the folder given, as the game writes it.

#include "FuzzGame.h"
#include "core/ScopedRandomSource.h"
#include "core/SeededRandomSource.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seed_save FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    turf::fuzz::FuzzGame f(folder);
    turf::GameManagerMono& game = *f.game;
    turf::SeededRandomSource random(7);
    turf::ScopedRandomSource scoped(random);
    game.SetGameDay(3);
    turf::MissionsGenerator& generator = f.content->generator;
    generator.Execute(game.GameDay());
    game.SetMissions(generator.Missions());
    if (!game.Missions().empty() && !game.Characters().empty()) {
        game.Missions().front().AssignCharacter(game.Characters().front()->CharacterData());
        game.Missions().front().IsAccomplished = true;
    }
    game.Resources().UpdateResources(140, 35, 60);
    if (game.Tags().Dict().size() > 1) {
        game.Tags().Dict().Set(2, 1);
    }
    game.EpisodesList().front()->SetHasBeenPlayed(true);
    game.SetPreviousEpisode(game.EpisodesList().front());
    if (game.EpisodesList().size() > 1) {
        game.SetCurrentEpisode(game.EpisodesList()[1]);
    }
    game.SetIsNextMPPhaseActive(true);
    const turf::FileResult saved = game.SaveGame(turf::SavingManager::MPRecap);
    if (!saved) {
        std::cerr << saved.error << "\n";
        return 1;
    }
    std::cout << game.SaveManager().Path().string() << "\n";
    return 0;
}
