/*
 * Handles a debug start in two stages around the building of the game. Beforehand the place's form
 * is checked and a data folder chosen; once the game runs, the place is parsed again, the game
 * state is played up to it, and the matching screen is opened. Errors travel as text, and the
 * functions meant for main() print them and turn them into an exit code.
 */
#include "app/StartAtOption.h"

#include "action/APMainManagerMono.h"
#include "app/TurfGame.h"
#include "authoring/DebugStart.h"
#include "game/GameManagerMono.h"
#include "game/TutorialMessageBoard.h"
#include "platform/ui/Node.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"

#include <cstdio>

namespace turf {

std::string StartAtOption::CheckForm(const std::string& place) {
    std::string error;
    // The parsed place is dropped, since only the error text matters here.
    DebugStart::Parse(place, error);
    return error.empty() ? std::string() : "--start-at " + error;
}

DataFolder::Result StartAtOption::Folder(const AppOptions& options) {
    if (!options.dataDir.empty()) {
        return DataFolder::Resolve(options.dataDir);
    }
    // The player's folder must resolve first, because the debug folder's path is built from it;
    // its error is handed back unchanged.
    DataFolder::Result player = DataFolder::Resolve("");
    if (!player.error.empty()) {
        return player;
    }
    return DataFolder::Resolve((player.path / FOLDER).string());
}

int StartAtOption::CheckOptions(const AppOptions& options) {
    if (options.startAt.empty()) {
        return 0;
    }
    if (const std::string error = CheckForm(options.startAt); !error.empty()) {
        std::fprintf(stderr, "turf: %s\n", error.c_str());
        return CommandLine::EXIT_USAGE;
    }
    return 0;
}

int StartAtOption::Start(TurfGame& game, const AppOptions& options) {
    if (options.startAt.empty()) {
        return 0;
    }
    std::string error;
    const std::string where = Apply(game, options, error);
    // The error text decides failure, not an empty return value.
    if (!error.empty()) {
        std::fprintf(stderr, "turf: %s\n", error.c_str());
        return CommandLine::EXIT_USAGE;
    }
    std::printf("turf: %s\n", where.c_str());
    // Flushed so that the line shows before the game's loop takes over, even when the output is
    // buffered.
    std::fflush(stdout);
    return 0;
}

std::string StartAtOption::Apply(TurfGame& turf, const AppOptions& options, std::string& error) {
    std::string problem;
    const std::optional<StartPlace> place = DebugStart::Parse(options.startAt, problem);
    if (!place) {
        error = "--start-at " + problem;
        return {};
    }
    GameManagerMono& game = turf.Game();
    // Without a given seed the preparation gets 1, so it does not vary by a random choice here.
    const std::uint64_t seed = options.seed.value_or(1);
    const DebugStart::Result started = DebugStart::Prepare(game, *place, seed);
    if (!started.Ok()) {
        error = "--start-at " + options.startAt + ": " + started.error;
        return {};
    }
    const ShellScreens& screens = turf.Screens();
    // A week wins over a scene: week 2 opens MPIntro whatever the scene, week 0 with scene 3 opens
    // APMain, and zero for both opens APRecap.
    const char* screen = place->week > 0 ? "MPIntro" : place->scene > 0 ? "APMain" : "APRecap";
    ManagersSwitcherMono* switcher = screens.Switcher(screen);
    if (switcher == nullptr) {
        error = std::string("--start-at: the game has no ") + screen + " screen";
        return {};
    }
    // The scene is set before the switch below, so the episode screen already holds it when it
    // opens.
    if (started.scene != nullptr) {
        if (Node* episodeScreen = screens.Screen("APMain")) {
            if (auto* episode = episodeScreen->Get<APMainManagerMono>()) {
                episode->SetStartingScene(started.scene);
            }
        }
        // The chapter recap that starts the episode's music is passed over.
        game.OnEventChanged(MusicEvent::AP);
    }
    // As when a saved game is read in: every screen shows the new state, the tutorial ends with the
    // tutorial weeks.
    game.SetIsGameLoaded(false);
    PlayerResources::ResourcesUpdated().Raise();
    game.GameLoaded().Raise();
    // Day -1 leaves the tutorial as it is; day 0 is the first to turn it off.
    if (game.GameDay() >= 0) {
        TutorialMessageBoard::CallTutorialWindow(TutorialMessageBoard::TUTORIAL_OFF);
    }
    // The switch comes last, after the events above have announced the prepared state.
    game.OnManagerChanged(switcher);
    const PlayerResources& r = game.Resources();
    return "starting at " + place->Describe() + " (" + screen + "), reached by the play of seed " +
           std::to_string(started.seed) + " after " + std::to_string(started.episodes) + " episodes and " +
           std::to_string(started.weeks) + " weeks: money " + std::to_string(r.Money()) + ", thugs " +
           std::to_string(r.Thugs()) + ", respect " + std::to_string(r.Respect()) + ", " +
           std::to_string(game.Characters().size()) + " characters";
}

} // namespace turf
