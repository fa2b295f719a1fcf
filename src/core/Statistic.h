/*
 * Defines the statistics and the proficiency labels that go with five of them as enums with fixed
 * numbers, together with the tables that give each value its text. STATISTICS lists the real
 * statistics without None, and the Statistics constructor fills its entries in that same order. A
 * change to an enum has to be carried into its name table, and for Statistic into STATISTICS as
 * well.
 */
#pragma once

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace turf {

// The six statistics of a character, in their fixed order.
enum class Statistic : std::int32_t {
    // None has no place in STATISTICS, so a statistic's position there is its number minus 1:
    // Combat (1) is at 0 and Loyalty (6) at 5.
    None = 0,
    Combat = 1,
    Thievery = 2,
    Oratory = 3,
    Toughness = 4,
    Leadership = 5,
    Loyalty = 6
};

// The six statistics in the order every Statistics record keeps them.
inline constexpr std::array<Statistic, 6> STATISTICS{Statistic::Combat,     Statistic::Thievery,
                                                     Statistic::Oratory,    Statistic::Toughness,
                                                     Statistic::Leadership, Statistic::Loyalty};

// Proficiency labels: authored flavour, read by no rule. There is no loyalty proficiency.
enum class CombatProficiency : std::int32_t { None = 0, CQC = 1, Firearms = 2 };
enum class ThieveryProficiency : std::int32_t {
    None = 0,
    Assassinate = 1,
    Infiltrate = 2,
    Smuggle = 3,
    Steal = 4
};
// Numbers overlap between the proficiency enums: 1 is Intimidation here but Resistance for
// toughness, so a bare number means nothing without its type.
enum class OratoryProficiency : std::int32_t { None = 0, Intimidation = 1, Manipulation = 2, Rhetoric = 3 };
enum class ToughnessProficiency : std::int32_t { None = 0, Resistance = 1, Stamina = 2 };
enum class LeadershipProficiency : std::int32_t { None = 0, Command = 1, Manage = 2, Morale = 3 };

template <>
struct EnumNames<Statistic> {
    // Seven rows for six statistics, because None has a text too. A surplus row would not compile,
    // whereas a missing one would silently become a second None with an empty text.
    static constexpr std::array<std::pair<Statistic, std::string_view>, 7> entries{{
        {Statistic::None, "None"},
        {Statistic::Combat, "Combat"},
        {Statistic::Thievery, "Thievery"},
        {Statistic::Oratory, "Oratory"},
        {Statistic::Toughness, "Toughness"},
        {Statistic::Leadership, "Leadership"},
        {Statistic::Loyalty, "Loyalty"},
    }};
};

template <>
struct EnumNames<CombatProficiency> {
    static constexpr std::array<std::pair<CombatProficiency, std::string_view>, 3> entries{{
        {CombatProficiency::None, "None"},
        {CombatProficiency::CQC, "CQC"},
        {CombatProficiency::Firearms, "Firearms"},
    }};
};

template <>
struct EnumNames<ThieveryProficiency> {
    // Rows follow the enum's numbering, so a row's index equals its value: Steal, with value 4, is
    // in row 4.
    static constexpr std::array<std::pair<ThieveryProficiency, std::string_view>, 5> entries{{
        {ThieveryProficiency::None, "None"},
        {ThieveryProficiency::Assassinate, "Assassinate"},
        {ThieveryProficiency::Infiltrate, "Infiltrate"},
        {ThieveryProficiency::Smuggle, "Smuggle"},
        {ThieveryProficiency::Steal, "Steal"},
    }};
};

template <>
struct EnumNames<OratoryProficiency> {
    static constexpr std::array<std::pair<OratoryProficiency, std::string_view>, 4> entries{{
        {OratoryProficiency::None, "None"},
        {OratoryProficiency::Intimidation, "Intimidation"},
        {OratoryProficiency::Manipulation, "Manipulation"},
        {OratoryProficiency::Rhetoric, "Rhetoric"},
    }};
};

template <>
struct EnumNames<ToughnessProficiency> {
    static constexpr std::array<std::pair<ToughnessProficiency, std::string_view>, 3> entries{{
        {ToughnessProficiency::None, "None"},
        {ToughnessProficiency::Resistance, "Resistance"},
        {ToughnessProficiency::Stamina, "Stamina"},
    }};
};

template <>
struct EnumNames<LeadershipProficiency> {
    // A static constexpr member is implicitly inline, so several source files can include these
    // tables without clashing definitions.
    static constexpr std::array<std::pair<LeadershipProficiency, std::string_view>, 4> entries{{
        {LeadershipProficiency::None, "None"},
        {LeadershipProficiency::Command, "Command"},
        {LeadershipProficiency::Manage, "Manage"},
        {LeadershipProficiency::Morale, "Morale"},
    }};
};

} // namespace turf
