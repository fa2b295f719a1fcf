#pragma once

#include "play/support/TouchedGame.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace turf::testing {

// What must hold after anything the player does, wherever the game is: resources never below 0, no
// character on two missions of the week on the same day (and, while the week is planned, everyone on
// a mission booked on its days), the current episode one of the content's,
// while an episode is played its party no larger than the episode asks (those the story brings in
// come on top), exactly one screen on show. Empty when all hold, otherwise what is wrong.
std::string BrokenGameRule(TouchedGame& game);

// A player who touches the game at random: taps, double taps, long presses, drags, the back key, the
// options and its toggles, at random places (by default half of them on something that takes a touch
// right now, half anywhere) and random moments (often in the middle of an animation or a screen change).
// Seeded: the same seed plays the same game, the game's own dice included.
struct RandomTapRun {
    std::uint64_t seed = 1;
    int events = 1000;
    // The share of touches that go to something that takes a touch right now (the rest land anywhere).
    double aimed = 0.5;
    // Called after every event with its number; a non-empty text stops the run as a failure.
    std::function<std::string(TouchedGame&, int)> extraCheck = {};
    // Called before every event with its number.
    std::function<void(TouchedGame&, int)> beforeEvent = {};
    // Where a game of its own starts, as the game's --start-at takes it ("7.4": the chapter recap of
    // chapter 7's last episode, "week:8"); empty: on the main menu, as the player finds it. The seed
    // picks the play that brought the game there.
    std::string startAt = {};
};

struct RandomTapReport {
    int eventsRun = 0;
    // Empty when the run went through; else "event N (what was done): what went wrong".
    std::string failure;
    int failedEvent = -1;
    // Events that started on each screen, and on each overlay (options, a tutorial note, a notice).
    std::map<std::string, int> screens;
    std::map<std::string, int> overlays;
    // Game days and episodes reached, new games started, times the game was left and opened again.
    int highestGameDay = 0;
    int episodesPlayed = 0;
    int weeksResolved = 0;
    int reopened = 0;
    double gameSeconds = 0.0;
    // A digest of what the run went through (screens, resources, game day after each event): the same
    // seed must give the same digest.
    std::uint64_t digest = 0;
    // The last events, most recent last, to read a failure by.
    std::vector<std::string> lastEvents;

    std::string Summary() const;
};

// On a game of its own, or on one already under way.
RandomTapReport PlayAtRandom(const RandomTapRun& run);
RandomTapReport PlayAtRandom(const RandomTapRun& run, TouchedGame& game);

} // namespace turf::testing
