#pragma once

#include "shell/TextFit.h"

#include <functional>
#include <vector>

namespace turf {

class Animator;
class AssetLoader;
class CharactersContainer;
class ICalendarRows;
class IGameData;
class IShellGameState;
class MissionsGenerator;
class TutorialMissions;
class ReadingComfort;
class StoryLog;

// What the management and action screens are built with: the game in progress, the shell's view of
// it (language, switches), the animation clock, the picture loader (null in tests that draw nothing)
// and the game's characters.
struct PhaseScreenServices {
    IGameData& game;
    IShellGameState& shellGame;
    Animator& animator;
    AssetLoader* assets = nullptr;
    // Every character of the game, in content order (the roster is only those in the organisation now).
    const CharactersContainer* charactersContainer = nullptr;
    // The week's mission generator and the tutorial weeks' fixed lists, earliest week first.
    MissionsGenerator* generator = nullptr;
    std::vector<TutorialMissions>* tutorialWeeks = nullptr;
    // Hands the planning calendar to the game state, which saves its row count.
    std::function<void(ICalendarRows*)> attachCalendar = {};
    // The player's reading options (null: every text types in over its authored duration, at its
    // authored size).
    ReadingComfort* comfort = nullptr;
    // What the player has read and chosen (null: the episode screen keeps no log and shows no window).
    StoryLog* storyLog = nullptr;
    // Measures laid-out text with the game's fonts (null where nothing is drawn).
    TextMeasure measureText = {};
};

} // namespace turf
