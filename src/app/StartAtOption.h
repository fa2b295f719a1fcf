#pragma once

#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"

#include <string>

namespace turf {

class TurfGame;

// The --start-at option: an author's start of a new game at an episode, a scene or a week.
class StartAtOption {
public:
    StartAtOption() = delete;

    // The folder a start plays in: --data-dir when given, else "debug-start" inside the player's data
    // folder, so that its saves never take the place of the player's.
    static constexpr const char* FOLDER = "debug-start";

    // What is wrong with the place's form, before anything opens; empty when it reads.
    static std::string CheckForm(const std::string& place);

    // The data folder of a start (see FOLDER), created when missing.
    static DataFolder::Result Folder(const AppOptions& options);

    // For main(): 0 when the options hold no start or a start whose form reads; else the usage exit
    // code, the error printed.
    static int CheckOptions(const AppOptions& options);
    // For main(): Apply, saying where the game starts; 0, or the usage exit code with the error printed.
    static int Start(TurfGame& game, const AppOptions& options);

    // Plays the running game to the place and opens its screen: the chapter recap of an episode, the
    // episode screen at a scene or the week intro. Returns one line saying where the game starts and
    // how it got there; on error (a place the story does not have or no play reaches) `error` says
    // why and the game is left on its main menu with a new game.
    static std::string Apply(TurfGame& game, const AppOptions& options, std::string& error);
};

} // namespace turf
