/*
 * Decides which choices of a scene are offered, what their buttons show and which can be taken.
 * The party is first reduced to one record of best statistics, which is then compared with each
 * choice's requirement, while costs are compared with the resources held. The list of takeable
 * choices combines the tag check, the cost check and the requirement check.
 */
#include "game/ChoiceRules.h"

namespace turf {

namespace {

// Takes the first entry of this type; a resource with no entry counts as 0.
std::int32_t AmountOf(const PlayerResources& resources, Resource type) {
    for (const ResourceWrapper& wrapper : resources.ResourceWrappers()) {
        if (wrapper.Type() == type) {
            return wrapper.Amount();
        }
    }
    return 0;
}

} // namespace

bool ChoiceRules::IsShown(const NarrativeSceneChoice& choice, const PlayerTags& tags) {
    return tags.PassesChecks(choice.TagsCheckList());
}

Statistics ChoiceRules::HighestStats(const std::vector<Character*>& party) {
    Statistics highest;
    highest.Clear();
    for (const Character* character : party) {
        // Empty places in the party are skipped and add nothing to the best values.
        if (character != nullptr) {
            highest.GetHighestStats(character->CharacterData().Stats());
        }
    }
    return highest;
}

bool ChoiceRules::CanAfford(const NarrativeSceneChoice& choice, const PlayerResources& resources) {
    for (const ResourceWrapper& change : choice.Resources().ResourceWrappers()) {
        // Gains are passed over, so only costs can refuse a choice. Holding 50, a cost of 50
        // leaves 0 and passes, while 60 leaves -10 and fails. The sum is made in 64 bits so that
        // two large negative amounts cannot overflow.
        if (change.Amount() < 0 &&
            static_cast<std::int64_t>(AmountOf(resources, change.Type())) + change.Amount() < 0) {
            return false;
        }
    }
    return true;
}

bool ChoiceRules::MeetsRequirements(const NarrativeSceneChoice& choice, const Statistics& highestStats) {
    // The direction matters: the party's best is the record asked, and the choice's values are the
    // requirement passed in.
    return highestStats.IsOneStatEqualOrHigher(choice.RequiredStats());
}

bool ChoiceRules::IsTappable(const NarrativeSceneChoice& choice, const Statistics& highestStats,
                             const PlayerResources& resources) {
    return CanAfford(choice, resources) && MeetsRequirements(choice, highestStats);
}

std::vector<ChoiceIcon> ChoiceRules::Icons(const NarrativeSceneChoice& choice, const Statistics& highestStats,
                                           const PlayerResources& resources) {
    std::vector<ChoiceIcon> icons;
    for (const ResourceWrapper& change : choice.Resources().ResourceWrappers()) {
        if (change.Amount() == 0) {
            continue;
        }
        ChoiceIcon icon;
        icon.kind = ChoiceIcon::Kind::Resource;
        icon.resource = change.Type();
        icon.value = change.Amount();
        icon.isMet = static_cast<std::int64_t>(AmountOf(resources, change.Type())) + change.Amount() >= 0;
        icons.push_back(icon);
    }
    // The requirement is judged once for the whole choice, since one matched statistic is enough.
    // If it asks for Combat 5 and Oratory 8 and the party's best are 6 and 2, both icons show as
    // met.
    const bool met = MeetsRequirements(choice, highestStats);
    for (const StatisticWrapper& required : choice.RequiredStats().StatWrappers()) {
        if (required.Value() <= 0) {
            continue;
        }
        ChoiceIcon icon;
        icon.kind = ChoiceIcon::Kind::Statistic;
        icon.statistic = required.Stat();
        icon.value = required.Value();
        icon.isMet = met;
        icons.push_back(icon);
    }
    return icons;
}

bool ChoiceRules::ChangesResources(const NarrativeSceneChoice& choice) {
    for (const ResourceWrapper& change : choice.Resources().ResourceWrappers()) {
        // Costs and gains both count; an entry of 0 does not.
        if (change.Amount() != 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::size_t> ChoiceRules::TakeableChoices(const NarrativeScene& scene,
                                                      const std::vector<Character*>& party,
                                                      const PlayerResources& resources, const PlayerTags& tags) {
    std::vector<std::size_t> takeable;
    TakeableChoices(scene, party, resources, tags, takeable);
    return takeable;
}

void ChoiceRules::TakeableChoices(const NarrativeScene& scene, const std::vector<Character*>& party,
                                  const PlayerResources& resources, const PlayerTags& tags,
                                  std::vector<std::size_t>& takeable) {
    // Worked out once before the loop, because the party's best is the same for every choice in
    // the scene.
    const Statistics highest = HighestStats(party);
    // Results left from an earlier scene must go first, since the loop only appends.
    takeable.clear();
    takeable.reserve(scene.Choices().size());
    for (std::size_t i = 0; i < scene.Choices().size(); ++i) {
        const NarrativeSceneChoice& choice = scene.Choices()[i];
        if (IsShown(choice, tags) && IsTappable(choice, highest, resources)) {
            // Stores the position in the scene's full list, not among the shown choices: if only
            // choice 1 of four is hidden and the rest can be taken, the result is 0, 2, 3.
            takeable.push_back(i);
        }
    }
}

} // namespace turf
