#pragma once

#include "core/Character.h"
#include "core/NarrativeScene.h"
#include "core/NarrativeSceneChoice.h"
#include "core/PlayerResources.h"
#include "core/PlayerTags.h"
#include "core/Resource.h"
#include "core/Statistic.h"
#include "core/Statistics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace turf {

// One icon of a choice's button: a resource the choice changes (its amount, negative for a cost) or a
// statistic it asks for (the value required).
struct ChoiceIcon {
    enum class Kind { Resource, Statistic };
    Kind kind = Kind::Resource;
    Resource resource = Resource::None;
    Statistic statistic = Statistic::None;
    std::int32_t value = 0;
    // A resource: the organisation can pay it (a gain always can). A statistic: the party meets the
    // choice's requirement.
    bool isMet = true;

    bool operator==(const ChoiceIcon&) const = default;
};

// What the episode screen and the story play decide about a scene's choices: which are offered, what
// their buttons show and which can be taken.
class ChoiceRules {
public:
    ChoiceRules() = delete;

    // A choice is offered when the player's tags pass its checks.
    static bool IsShown(const NarrativeSceneChoice& choice, const PlayerTags& tags);
    // The party's best value of each statistic (every value 0 for an empty party).
    static Statistics HighestStats(const std::vector<Character*>& party);
    // The organisation can pay every cost the choice lists (each resource stays at 0 or above).
    static bool CanAfford(const NarrativeSceneChoice& choice, const PlayerResources& resources);
    // At least one required statistic is matched by the party's best (no requirement always is).
    static bool MeetsRequirements(const NarrativeSceneChoice& choice, const Statistics& highestStats);
    // A shown choice can be tapped when it can be paid for and its requirement is met, whatever the
    // order its icons are listed in.
    static bool IsTappable(const NarrativeSceneChoice& choice, const Statistics& highestStats,
                           const PlayerResources& resources);
    // The icons of the button: every resource the choice changes (Money, Thugs, Respect) first, then
    // every statistic it asks for (Combat to Loyalty), each in its own slot.
    static std::vector<ChoiceIcon> Icons(const NarrativeSceneChoice& choice, const Statistics& highestStats,
                                         const PlayerResources& resources);
    // The choice changes at least one resource.
    static bool ChangesResources(const NarrativeSceneChoice& choice);
    // Positions of the scene's choices the player can take now: shown and tappable.
    static std::vector<std::size_t> TakeableChoices(const NarrativeScene& scene,
                                                    const std::vector<Character*>& party,
                                                    const PlayerResources& resources, const PlayerTags& tags);
    // The same into `takeable` (emptied first), for a caller that asks scene after scene.
    static void TakeableChoices(const NarrativeScene& scene, const std::vector<Character*>& party,
                                const PlayerResources& resources, const PlayerTags& tags,
                                std::vector<std::size_t>& takeable);
};

} // namespace turf
