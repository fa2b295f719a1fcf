/*
 * Checks which choices of a narrative scene a player may take and which icons a choice shows.
 * Small helpers build choices and characters, and each test passes them with a party's statistics,
 * a purse and sometimes tags to ChoiceRules, comparing the answer with fixed values. The tests
 * climb from a single choice to a whole scene: first cost and statistic alone, then the icons,
 * then HighestStats and TakeableChoices, where party, purse and tags decide together.
 */
#include "game/ChoiceRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace turf;

namespace {

// Three things vary between the tests: the resource change, the required statistics and the tag
// checks. The empty table passed just before the checks holds the tags a choice sets, so nothing
// here alters tags.
NarrativeSceneChoice Choice(PlayerResources resources, Statistics required = Statistics{},
                            TagTable checks = TagTable{}) {
    return NarrativeSceneChoice(2, false, LanguageTexts{}, required, Titles{}, resources, TagTable{}, checks, "",
                                "");
}

// The caller keeps ownership: the party lists below hold plain pointers, so the returned character
// must outlive them.
std::unique_ptr<Character> Member(const char* name, Statistics stats) {
    return std::make_unique<Character>("", "", "", CharacterData(name, stats, TextWrapper{}), stats);
}

} // namespace

// Every cost must be payable, whatever order the icons come in; a gain never shuts a choice, and the
// gain of a choice that also costs is not free money for a purse that cannot pay.
TEST(ChoiceRules, TappableOnlyWhenEveryCostIsPayableAndTheStatisticIsMet) {
    const Statistics party(5, 1, 6, 1, 1, 1); // best Combat 5, Oratory 6
    struct Case {
        const char* what;
        PlayerResources change;
        Statistics required;
        PlayerResources purse;
        bool tappable;
    };
    // Required statistics are alternatives: Combat 8 fails against 5, but Oratory 6 against 6 is
    // enough, so equality counts as met. Costs are joined instead, and each must be covered by its
    // own resource.
    const std::vector<Case> cases{
        {"Money 10 with 10", {-10, 0, 0}, {}, {10, 50, 50}, true},
        {"Money 10 with 9", {-10, 0, 0}, {}, {9, 50, 50}, false},
        {"costs Money, gives Thugs, no Money", {-10, 5, 0}, {}, {0, 50, 50}, false},
        {"gives Money, costs Thugs, no Thugs", {5, -10, 0}, {}, {50, 0, 50}, false},
        {"two costs, both payable", {-10, -10, 0}, {}, {10, 10, 0}, true},
        {"gives Respect 5 with nothing", {0, 0, 5}, {}, {0, 0, 0}, true},
        {"nothing at all", {0, 0, 0}, {}, {0, 0, 0}, true},
        {"Combat 8 or Oratory 6, best Oratory 6", {}, {8, 0, 6, 0, 0, 0}, {0, 0, 0}, true},
        {"Combat 8 or Oratory 7, best 5 and 6", {}, {8, 0, 7, 0, 0, 0}, {0, 0, 0}, false},
        {"statistic met, gain shown", {0, 3, 0}, {4, 0, 0, 0, 0, 0}, {0, 0, 0}, true},
        {"statistic missed, gain does not open it", {0, 3, 0}, {9, 0, 0, 0, 0, 0}, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const auto choice = Choice(c.change, c.required);
        EXPECT_EQ(ChoiceRules::IsTappable(choice, party, c.purse), c.tappable) << c.what;
    }
}

// Resources first (Money, Thugs, Respect), then statistics, each in its own slot: a statistic never
// covers a resource the choice changes.
TEST(ChoiceRules, IconsShowEveryResourceThenEveryRequiredStatistic) {
    const auto choice = Choice({-5, 0, 2}, Statistics(0, 12, 0, 0, 0, 7));
    const Statistics party(1, 10, 1, 1, 1, 7);
    const auto icons = ChoiceRules::Icons(choice, party, PlayerResources(3, 0, 0));
    using K = ChoiceIcon::Kind;
    // The unchanged Thugs get no icon, which leaves two resources and two statistics.
    ASSERT_EQ(icons.size(), 4u);
    // The last field says whether the icon's demand is met: a cost of 5 against a purse of 3 is
    // not, while the gain of 2 Respect below is.
    EXPECT_EQ(icons[0], (ChoiceIcon{K::Resource, Resource::Money, Statistic::None, -5, false}));
    EXPECT_EQ(icons[1], (ChoiceIcon{K::Resource, Resource::Respect, Statistic::None, 2, true}));
    EXPECT_EQ(icons[2], (ChoiceIcon{K::Statistic, Resource::None, Statistic::Thievery, 12, true}));
    EXPECT_EQ(icons[3], (ChoiceIcon{K::Statistic, Resource::None, Statistic::Loyalty, 7, true}));
    EXPECT_TRUE(ChoiceRules::ChangesResources(choice));
    EXPECT_FALSE(ChoiceRules::ChangesResources(Choice({0, 0, 0}, Statistics(3, 0, 0, 0, 0, 0))));
    // A requirement of 0 is no requirement: no icon, no test.
    EXPECT_TRUE(ChoiceRules::Icons(Choice({0, 0, 0}), party, {}).empty());
}

TEST(ChoiceRules, PartyBestAndTakeableChoicesFollowThePartyAndTheTags) {
    auto strong = Member("Sal", Statistics(16, 3, 4, 15, 6, 12));
    auto talker = Member("Doc", Statistics(3, 5, 17, 4, 8, 10));
    std::vector<Character*> party{strong.get(), talker.get()};
    const Statistics best = ChoiceRules::HighestStats(party);
    // The best values come from different people, Combat 16 from Sal and Oratory 17 from Doc. An
    // empty party gives 0 rather than an error.
    EXPECT_EQ(best.ValueOf(Statistic::Combat), 16);
    EXPECT_EQ(best.ValueOf(Statistic::Oratory), 17);
    EXPECT_EQ(ChoiceRules::HighestStats({}).ValueOf(Statistic::Loyalty), 0);

    TagTable wantsTag2;
    wantsTag2.Add(1, 0);
    wantsTag2.Add(2, 1);
    NarrativeScene scene(1, "", LanguageTexts{}, Mood::None, 0);
    scene.AddChoice(Choice({}, Statistics(0, 0, 15, 0, 0, 0)));
    scene.AddChoice(Choice({}, {}, wantsTag2));
    scene.AddChoice(Choice({-50, 0, 0}));
    scene.AddChoice(Choice({}));
    PlayerTags tags(2);
    const PlayerResources purse(10, 10, 10);
    // The result holds positions in the scene, not scene numbers. Doc's Oratory 17 meets the 15 of
    // choice 0, choice 1 still lacks tag 2 at 1, choice 2 costs 50 from a purse of 10, and choice
    // 3 asks for nothing.
    EXPECT_EQ(ChoiceRules::TakeableChoices(scene, party, purse, tags), (std::vector<std::size_t>{0, 3}));
    tags.Dict()[2] = 1;
    // Doc leaves: nobody talks well enough any more.
    EXPECT_EQ(ChoiceRules::TakeableChoices(scene, {strong.get()}, purse, tags), (std::vector<std::size_t>{1, 3}));
}
