/*
 * Fills a row of icon and value elements each time a mission window opens, one element per roster
 * slot. The constructor collects the children into three parallel lists, so index j means the same
 * child in all of them and the same slot in the roster. The static MissionInfoOpened event drives
 * the refresh, which ends by spacing the row with the rule the portraits bar uses.
 */
#include "management/MPCharactersHigherStatWindowMono.h"

#include "core/Character.h"
#include "core/Mission.h"
#include "game/IGameData.h"
#include "game/MissionChance.h"
#include "management/MPCharactersManagerMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

namespace turf {

MPCharactersHigherStatWindowMono::MPCharactersHigherStatWindowMono(Node& owner, IGameData& game,
                                                                   std::vector<std::string> statsSprites)
    : Component(owner), m_game(game), _statsSprites(std::move(statsSprites)),
      _layout(&owner.GetOrAdd<LayoutGroup>()) {
    for (const auto& child : owner.Children()) {
        _statsRects.push_back(child.get());
        _statsImages.push_back(&child->Require<Picture>("Icon"));
        m_valueLabels.push_back(&child->Require<Label>("Value"));
    }
    if (!_statsRects.empty()) {
        // Measured once, before any refresh narrows the elements, so each spread starts from the
        // full width and shrinking does not add up.
        m_elementWidth = _statsRects.front()->Rect().Size().x;
    }
    m_missionInfoOpened = MPMissionInfoManagerMono::MissionInfoOpened().Subscribe(
        [this](bool isOpen, Mission* mission) { OnMissionInfoOpened(isOpen, mission); });
}

void MPCharactersHigherStatWindowMono::OnMissionInfoOpened(bool isInfoOpened, Mission* mission) {
    // A closing event leaves the last values in place.
    if (!isInfoOpened || !mission) {
        return;
    }
    // Hiding everything first keeps elements past the roster's end, or at a null slot, out of
    // sight.
    for (Node* element : _statsRects) {
        element->SetActive(false);
    }
    const auto& roster = m_game.Characters();
    for (std::size_t j = 0; j < roster.size() && j < _statsRects.size(); ++j) {
        if (!roster[j]) {
            continue;
        }
        const auto [stat, value] = MissionChance::HighestRequiredStat(roster[j]->CharacterData(), *mission);
        // Statistic 1 uses sprite 0. A value of 0 would wrap to the largest index, fail the range
        // check and leave the icon as it was.
        const auto index = static_cast<std::size_t>(stat) - 1;
        if (index < _statsSprites.size()) {
            _statsImages[j]->SetSprite(_statsSprites[index]);
        }
        m_valueLabels[j]->SetText(std::to_string(value));
        _statsRects[j]->SetActive(true);
    }
    const auto [width, spacing] =
        MPCharactersManagerMono::SpreadAcross(m_elementWidth, static_cast<int>(roster.size()));
    for (Node* element : _statsRects) {
        element->Rect().SetWidth(width);
    }
    _layout->SetSpacing(spacing);
    _layout->SetPadding({spacing, spacing, 0.0f, 0.0f});
}

} // namespace turf
