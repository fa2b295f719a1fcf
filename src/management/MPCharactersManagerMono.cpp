/*
 * Lays out the roster's portraits and resizes the bar as mission windows open and close.
 * ResetCharactersAvailability borrows portraits from the pool and must run before the event
 * handlers have any to work on. Static events from the mission window, the calendar and the
 * portraits then drive dimming, height, input and day marks, while calendar moves pass through a
 * replaceable callback.
 */
#include "management/MPCharactersManagerMono.h"

#include "core/Character.h"
#include "game/IGameData.h"
#include "management/MPCalendarManagerMono.h"
#include "management/MPCharacterMono.h"
#include "management/MPCharactersPoolManagerMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/anim/NodeTweens.h"
#include "platform/ui/Group.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "shell/ConstsContainer.h"

namespace turf {

// Members initialise in the order the header declares them: _layout needs m_portraits, and
// m_creationSize needs _maskRect. The mask's size at this point becomes the closed height.
MPCharactersManagerMono::MPCharactersManagerMono(Node& owner, IGameData& game, Animator& animator,
                                                 MPCharactersPoolManagerMono& pool, Settings settings)
    : Component(owner), m_game(game), m_animator(animator), _charactersPool(pool), m_settings(settings),
      m_portraits(&owner.Require("Portraits")), _layout(&m_portraits->GetOrAdd<LayoutGroup>()),
      _maskRect(&owner.Require("Mask")), m_creationSize(_maskRect->Rect().Size()), m_portraitWidth(0.0f) {
    // The pool must already be filled here, because its first portrait supplies the unshrunk width
    // for later layouts. An empty pool leaves it at 0.
    if (!pool.Pool().empty()) {
        m_portraitWidth = pool.Pool().front()->Owner().Rect().Size().x;
    }
    owner.GetOrAdd<Group>();
    m_missionInfoOpened = MPMissionInfoManagerMono::MissionInfoOpened().Subscribe(
        [this](bool isOpen, Mission* mission) { OnMissionInfoOpened(isOpen, mission); });
    m_rowsAnimationCompleted = MPCalendarManagerMono::RowsAnimationCompleted().Subscribe(
        [this](bool isActive) { OnRowsAnimationCompleted(isActive); });
    // The day marks follow every tap assignment.
    m_characterAssigned = MPCharacterMono::CharacterAssignedToMission().Subscribe([this](Character*) {
        // The event's argument is ignored and the whole bar is redrawn, so raising it with null
        // works as a general refresh.
        for (MPCharacterMono* portrait : _charactersMono) {
            portrait->ShowBusyDays();
        }
    });
}

std::pair<float, float> MPCharactersManagerMono::SpreadAcross(float width, int count) {
    const auto baseline = static_cast<float>(ConstsContainer::BASELINE_WIDTH);
    if (count <= 0) {
        return {width, 0.0f};
    }
    const float n = static_cast<float>(count);
    // For example, with a baseline of 1000, four items of 200 leave 200, enough for five gaps of
    // 40. Five items leave nothing where six gaps need 48, so the width drops to 190.4 and the
    // gaps come out at 8.
    if (baseline - width * n < MIN_SPACING * (n + 1.0f)) {
        width = (baseline - MIN_SPACING * (n + 1.0f)) / n;
    }
    return {width, (baseline - width * n) / (n + 1.0f)};
}

void MPCharactersManagerMono::ResetCharactersAvailability() {
    // Everything returns to the pool before borrowing, so portraits of characters who left the
    // roster do not linger in the bar. The assignment below copies the list, which the pool
    // reuses.
    _charactersPool.ResetPool();
    _charactersMono = _charactersPool.GetCharacters(m_game.Characters());
    // Statuses are reset before the portraits, since ResetAlpha redraws the day marks from them.
    for (Character* character : m_game.Characters()) {
        if (character) {
            character->CharacterData().ResetStatus();
        }
    }
    const auto [width, spacing] = SpreadAcross(m_portraitWidth, static_cast<int>(_charactersMono.size()));
    for (MPCharacterMono* portrait : _charactersMono) {
        portrait->Owner().SetParent(*m_portraits);
        portrait->Card().SetColor(Color::White());
        portrait->Owner().Rect().SetWidth(width);
        portrait->ResetAlpha();
        portrait->Owner().SetActive(true);
    }
    if (!_charactersMono.empty()) {
        _layout->SetSpacing(spacing);
        _layout->SetPadding({spacing, spacing, 0.0f, 0.0f});
    }
}

bool MPCharactersManagerMono::RaiseCharacterAssignmentEvent(Character& character,
                                                            MPCalendarEntryMono* newEntry,
                                                            MPCalendarEntryMono* prevEntry) {
    // Calling an empty std::function would throw, so without a handler the move counts as refused.
    return CharacterAssignedToMission ? CharacterAssignedToMission(character, newEntry, prevEntry) : false;
}

void MPCharactersManagerMono::OnMissionInfoOpened(bool isInfoOpened, Mission* mission) {
    // An inactive bar ignores the event altogether, leaving its target height and portraits
    // unchanged.
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    for (MPCharacterMono* portrait : _charactersMono) {
        if (isInfoOpened && mission) {
            portrait->CompareDaysAvailability(*mission);
        } else {
            portrait->ResetAlpha();
        }
    }
    // Compared with where the bar is going, not where it is: a window closed while the bar is still
    // growing brings it back down.
    if (m_targetOpen == isInfoOpened) {
        return;
    }
    m_targetOpen = isInfoOpened;
    const float height = isInfoOpened ? m_settings.finalPosition : m_creationSize.y;
    // m_targetOpen changes at once but m_isOpen only when the animation completes, so IsOpen lags
    // behind during a resize.
    ResizeHeight(m_animator, _maskRect->Rect(), height, m_settings.animationDuration)
        ->OnComplete([this, isInfoOpened] { m_isOpen = isInfoOpened; });
}

void MPCharactersManagerMono::OnRowsAnimationCompleted(bool isActive) {
    Owner().GetOrAdd<Group>().SetInputEnabled(isActive);
}

} // namespace turf
