#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace turf {

// The content of a save file as plain values, member for member, before it is checked against the
// content and applied to the game state (and after it is taken from the game state, for writing).
// Enumerations are kept as their stored integers.
struct SaveFileData {
    // Money, thugs, respect.
    struct Resources {
        std::array<int, 3> amounts{};
        bool operator==(const Resources&) const = default;
    };
    // Combat, thievery, oratory, toughness, leadership, loyalty.
    struct Stats {
        std::array<int, 6> values{};
        bool operator==(const Stats&) const = default;
    };
    // Bloody, businesswoman, merciful, relentless.
    struct TitleScores {
        std::array<int, 4> values{};
        bool operator==(const TitleScores&) const = default;
    };
    struct MissionType {
        std::string name;
        int category = 0;
        std::vector<int> requiredStats;
        bool operator==(const MissionType&) const = default;
    };
    struct Character {
        std::string name;
        Stats stats;
        bool operator==(const Character&) const = default;
    };
    struct Mission {
        bool isTraining = false;
        bool isAccomplished = false;
        Resources reward;
        Resources cost;
        Resources notIssuedCost;
        std::vector<MissionType> types;
        int maxCharacters = 1;
        int difficulty = 1;
        int duration = 1;
        int manpower = 1;
        std::vector<Character> characters;
        int daysOccupied = 0;
        int startingDay = 0;
        int row = 0;
        std::vector<int> requiredStats;
        bool operator==(const Mission&) const = default;
    };
    // The state that lives in the content objects: roster by name, every character's statistics and
    // every episode's run state, matched with the content by position.
    struct Snapshot {
        int currentChapter = 0;
        int currentEpisode = 0;
        int previousChapter = 0;
        int previousEpisode = 0;
        std::vector<std::string> playingCharacters;
        std::vector<Stats> charactersStats;
        std::vector<bool> haveBeenPlayed;
        std::vector<TitleScores> gainedTitles;
        std::vector<int> gainedNamedTitles;
        bool operator==(const Snapshot&) const = default;
    };
    // A finished episode of the story log: scene numbers and the position of the choice taken.
    struct LoggedEpisode {
        int chapter = 0;
        int episode = 0;
        std::vector<std::pair<int, int>> scenes;
        bool operator==(const LoggedEpisode&) const = default;
    };

    // Root members; a member missing from a file read is empty here and leaves the game state's value.
    std::optional<int> numberOfRows;
    std::optional<Resources> resources;
    // Tag number and value, in file order.
    std::optional<std::vector<std::pair<int, int>>> tags;
    std::optional<TitleScores> titles;
    std::optional<std::vector<Mission>> missions;
    std::optional<std::int32_t> gameDay;
    std::optional<bool> isNextMPPhaseActive;
    std::optional<bool> hasAnyResourceReachedZero;
    std::optional<std::int32_t> savingManager;
    std::optional<Snapshot> soWrapper;
    // Added after the members above, which keep their layout: saves written before it lack it and
    // load with an empty log.
    std::optional<std::vector<LoggedEpisode>> storyLog;

    bool operator==(const SaveFileData&) const = default;
};

} // namespace turf
