// A player who taps anywhere at any moment, on the whole game: the game's rules hold after every touch
// and the game keeps answering. `make randomtap SEED=.. EVENTS=..` plays a long run; the test suite
// plays short ones.
#include "play/support/RandomTaps.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace turf::testing {
namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

RandomTapReport Play(std::uint64_t seed, int events, const std::string& startAt = "") {
    RandomTapRun run;
    run.seed = seed;
    run.events = events;
    run.startAt = startAt;
    const RandomTapReport report = PlayAtRandom(run);
    std::cout << "random taps, seed " << seed << (startAt.empty() ? "" : " from " + startAt) << ": "
              << report.Summary() << std::endl;
    if (!report.failure.empty()) {
        std::string last;
        for (const std::string& event : report.lastEvents) {
            last += "\n    " + event;
        }
        ADD_FAILURE() << "seed " << seed << ", " << report.failure << "\n  the last events:" << last
                      << "\n  replay: make randomtap SEED=" << seed << " EVENTS=" << report.failedEvent + 1
                      << (startAt.empty() ? "" : " START=" + startAt);
    }
    return report;
}

// The long run: TURF_TAP_SEED, TURF_TAP_EVENTS and TURF_TAP_START (make randomtap) choose it; the
// suite's own runs are short and on fixed seeds, so that a failure there replays as it is.
TEST(RandomTap, TheGameHoldsTogetherUnderRandomTouches) {
    const char* seed = std::getenv("TURF_TAP_SEED");
    if (seed != nullptr && *seed != '\0') {
        const char* start = std::getenv("TURF_TAP_START");
        Play(FromEnvironment("TURF_TAP_SEED", 1), static_cast<int>(FromEnvironment("TURF_TAP_EVENTS", 20000)),
             start != nullptr ? start : "");
        return;
    }
    for (std::uint64_t fixed : {20261226ull, 7ull}) {
        Play(fixed, static_cast<int>(FromEnvironment("TURF_TAP_EVENTS", 1000)));
    }
}

// A random player rarely plays a whole game to one of its endings: started at the chapter recap of
// chapter 7's last episode, it plays the episode, an ending, the end credits, and the main menu and
// a new game after them, the rules holding after every touch.
TEST(RandomTap, FromTheLastEpisodeThroughAnEndingAndTheCreditsToANewGame) {
    const RandomTapReport report = Play(5, static_cast<int>(FromEnvironment("TURF_TAP_EVENTS", 600)), "7.4");
    ASSERT_EQ(report.failure, "");
    for (const char* screen : {"APRecap", "APMain", "APTitle", "EndGame", "MainMenu", "GameIntro"}) {
        EXPECT_GT(report.screens.count(screen), 0u) << screen;
    }
}

// A failure is only worth its seed if the seed plays the same game again.
TEST(RandomTap, ASeedPlaysTheSameGameAgain) {
    RandomTapRun run;
    run.seed = 424242;
    run.events = 300;
    const RandomTapReport first = PlayAtRandom(run);
    const RandomTapReport second = PlayAtRandom(run);
    ASSERT_EQ(first.failure, "");
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.screens, second.screens);
    EXPECT_EQ(first.lastEvents, second.lastEvents);
}

// The rules the random player checks do catch a game that breaks them.
TEST(RandomTap, TheRulesCheckNamesWhatIsBroken) {
    struct Case {
        const char* broken;
        std::function<void(TouchedGame&)> breakIt;
        const char* said;
    };
    const std::vector<Case> cases{
        {"nothing", [](TouchedGame&) {}, ""},
        {"a negative resource", [](TouchedGame& g) { g.State().SetResources(PlayerResources(5, -2, 1)); },
         "a resource stands at -2"},
        {"no current episode", [](TouchedGame& g) { g.State().SetCurrentEpisode(nullptr); },
         "the current episode is none"},
        {"an oversized party",
         [](TouchedGame& g) {
             g.State().OnManagerChanged(g.Shell().Switcher("APMain"));
             std::vector<Character*> everyone = g.State().Characters();
             g.State().SetEpisodeSelectedCharacters(everyone);
         },
         "the party has"},
        {"a character on two missions on one day",
         [](TouchedGame& g) {
             g.State().OnManagerChanged(g.Shell().Switcher("MPMain"));
             g.ui.Advance(3.0);
             std::vector<Mission>& missions = g.State().Missions();
             ASSERT_GE(missions.size(), 2u);
             missions[1].AssignDays(missions[0].StartingDay(), missions[1].Row());
             CharacterData& who = g.State().Characters().front()->CharacterData();
             missions[0].AssignCharacter(who);
             missions[1].AssignCharacter(who);
         },
         "is on two missions on the same day"},
        {"a character on a mission of the week planned but not booked on its days",
         [](TouchedGame& g) {
             g.State().OnManagerChanged(g.Shell().Switcher("MPMain"));
             g.ui.Advance(3.0);
             std::vector<Mission>& missions = g.State().Missions();
             ASSERT_FALSE(missions.empty());
             CharacterData& who = g.State().Characters().front()->CharacterData();
             missions[0].AssignCharacter(who);
             who.ResetStatus();
         },
         "but not booked on all its days"},
        {"two screens on show", [](TouchedGame& g) { g.Shell().Screen("MPIntro")->SetActive(true); },
         "2 screens on show: MainMenu, MPIntro"},
    };
    for (const Case& c : cases) {
        TouchedGame g;
        c.breakIt(g);
        const std::string said = BrokenGameRule(g);
        if (std::string(c.said).empty()) {
            EXPECT_EQ(said, "") << c.broken;
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.broken << ": " << said;
        }
    }
}

} // namespace
} // namespace turf::testing
