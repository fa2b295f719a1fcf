/*
 * Styles six statistic parts by whether the mission requires each one. The constructor binds
 * pictures and labels in the same order, so one index serves them and both sprite lists.
 * UpdateStats visits all six on each call, so a mission with no required statistics turns every
 * name grey.
 */
#include "management/MPMissionStatsFixedWindowMono.h"

#include "core/Mission.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <algorithm>

namespace turf {

MPMissionStatsFixedWindowMono::MPMissionStatsFixedWindowMono(Node& owner,
                                                             std::vector<std::string> statsSprites,
                                                             std::vector<std::string> statsGraySprites)
    : Component(owner), _statsSprites(std::move(statsSprites)),
      _statsGraySprites(std::move(statsGraySprites)) {
    for (int i = 0; i < 6; ++i) {
        Node& stat = owner.Require("Stat" + std::to_string(i));
        _statsImages.push_back(&stat.Require<Picture>("Icon"));
        m_statsLabels.push_back(&stat.Require<Label>("Name"));
    }
}

void MPMissionStatsFixedWindowMono::UpdateStats(const Mission& mission) {
    const auto& required = mission.RequiredStats();
    for (std::size_t i = 0; i < _statsImages.size(); ++i) {
        // Statistic values start at 1 here: Stat0 is value 1 and Stat5 is value 6.
        const auto stat = static_cast<Statistic>(i + 1);
        const bool involved = std::find(required.begin(), required.end(), stat) != required.end();
        const auto& sprites = involved ? _statsSprites : _statsGraySprites;
        // A shorter sprite list leaves the remaining pictures unchanged, though their names are
        // still coloured.
        if (i < sprites.size()) {
            _statsImages[i]->SetSprite(sprites[i]);
        }
        m_statsLabels[i]->SetColor(involved ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
}

} // namespace turf
