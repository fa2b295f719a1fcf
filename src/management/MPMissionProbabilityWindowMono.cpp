/*
 * Turns a mission's staffing and chance into one coloured label. Staffing is checked first, so the
 * probability is computed only for a full party; the same value then picks both the wording and
 * the colour.
 */
#include "management/MPMissionProbabilityWindowMono.h"

#include "core/GameText.h"
#include "core/Mission.h"
#include "game/MissionChance.h"
#include "game/WeekStaffing.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

namespace turf {

MPMissionProbabilityWindowMono::MPMissionProbabilityWindowMono(Node& owner, Gradient gradient)
    : Component(owner), _gradient(std::move(gradient)), m_chanceLabel(&owner.Require<Label>("Chance")) {}

void MPMissionProbabilityWindowMono::UpdateProbability(const Mission& mission, const GameText& texts,
                                                       Language lang) {
    if (!WeekStaffing::IsFullyStaffed(mission)) {
        m_chanceLabel->SetText("-");
        m_chanceLabel->SetColor(Color::White());
        return;
    }
    const float p = MissionChance::Probability(mission);
    const std::string_view key = MissionChance::RatingKey(p);
    // A rating without text leaves the label empty, and the colour is still set.
    m_chanceLabel->SetText(texts.TextFor(key, lang).value_or(std::string()));
    m_chanceLabel->SetColor(_gradient.Evaluate(p));
}

} // namespace turf
