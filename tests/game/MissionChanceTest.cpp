// How a staffed mission's chances read, and what each character brings to it.
#include "game/MissionChance.h"

#include <gtest/gtest.h>
#include <memory>

namespace turf {
namespace {

TEST(MissionChance, TheRatingFollowsTheGapBetweenTargetAndParty) {
    // Combat is the only required statistic, so only the first number of each character's
    // Statistics should count towards the party value.
    const MissionType type{"Bank Robbery", TypeCategory::Robbery, {Statistic::Combat}, {}};
    struct Case {
        int partyValue;
        std::string_view key;
    };
    // Three places at difficulty 3: target 58.
    for (const Case& c :
         {Case{31, MissionChance::MP_PROBABILITY_MID}, Case{42, MissionChance::MP_PROBABILITY_HIGH},
          Case{24, MissionChance::MP_PROBABILITY_LOW}, Case{60, MissionChance::MP_PROBABILITY_HIGH},
          Case{3, MissionChance::MP_PROBABILITY_LOW}}) {
        Mission mission(PlayerResources(1, 0, 0), PlayerResources(1, 0, 0), PlayerResources(), {&type}, 3, 3,
                        1, 3, 0, 0);
        // Held by pointer so that a character stays at its address while the vector grows. The
        // mission is handed a reference to each one, which a reallocation of plain values would
        // leave dangling.
        std::vector<std::unique_ptr<CharacterData>> party;
        // Splits the value over three characters and gives the first one the remainder: 31 becomes
        // 11, 10 and 10, and 42 becomes 14 three times.
        const int values[] = {c.partyValue / 3 + c.partyValue % 3, c.partyValue / 3, c.partyValue / 3};
        for (int v : values) {
            party.push_back(std::make_unique<CharacterData>("C" + std::to_string(party.size()),
                                                            Statistics(v, 1, 1, 1, 1, 1), TextWrapper()));
            mission.AssignCharacter(*party.back());
        }
        EXPECT_EQ(MissionChance::RatingKey(MissionChance::Probability(mission)), c.key) << c.partyValue;
    }
    // Each bound belongs to the lower rating: exactly one third is still LOW and exactly two
    // thirds still MID.
    EXPECT_EQ(MissionChance::RatingKey(1.0f / 3.0f), MissionChance::MP_PROBABILITY_LOW);
    EXPECT_EQ(MissionChance::RatingKey(2.0f / 3.0f), MissionChance::MP_PROBABILITY_MID);
}

TEST(MissionChance, TheBestRequiredStatisticKeepsTheEarlierOneOnATie) {
    const MissionType type{"Extortion", TypeCategory::Menace, {Statistic::Combat, Statistic::Oratory}, {}};
    Mission mission(PlayerResources(1, 0, 0), PlayerResources(1, 0, 0), PlayerResources(), {&type}, 1, 1, 1,
                    1, 0, 0);
    CharacterData tie("Sal", Statistics(9, 1, 9, 1, 1, 1), TextWrapper());
    CharacterData talker("Doc", Statistics(9, 1, 10, 1, 1, 1), TextWrapper());
    // Both statistics are 9, and Combat wins because the type lists it first. In the next line
    // Oratory has 10, and only a strictly higher value displaces the earlier one.
    EXPECT_EQ(MissionChance::HighestRequiredStat(tie, mission), std::make_pair(Statistic::Combat, 9));
    EXPECT_EQ(MissionChance::HighestRequiredStat(talker, mission), std::make_pair(Statistic::Oratory, 10));
}

} // namespace
} // namespace turf
