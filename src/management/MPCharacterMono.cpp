/*
 * Turns presses on one roster portrait into either a mission assignment or the character window.
 * Setup binds the character and must come first, since CompareDaysAvailability reads it unchecked.
 * CompareDaysAvailability and ResetAlpha then switch between mission mode and idle mode through
 * _mission, _isMissionInfoOpen and the availability flag, which OnPressed and OnReleased read. An
 * assignment is announced through one static event, so listeners need no link to the single
 * portrait.
 */
#include "management/MPCharacterMono.h"

#include "core/Character.h"
#include "core/Mission.h"
#include "game/WeekStaffing.h"
#include "management/MPCharacterInfoManagerMono.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"

#include <cmath>

namespace turf {

namespace {

// The height of a free day's mark, as a share of a busy one's.
constexpr float FREE_DAY_HEIGHT = 0.35f;

} // namespace

Event<Character*>& MPCharacterMono::CharacterAssignedToMission() {
    static Event<Character*> event;
    return event;
}

MPCharacterMono::MPCharacterMono(Node& owner, Animator& animator, Look look)
    : Component(owner), m_animator(animator), m_look(look), m_nameLabel(&owner.Require<Label>("Name")),
      m_picture(&owner.Require<Picture>("Card")) {
    // Children without a Picture are skipped, so a mark's day comes from its position among the
    // pictures, not among all children.
    for (const auto& child : owner.Require("Days").Children()) {
        if (Picture* mark = child->Get<Picture>()) {
            m_dayMarks.push_back(mark);
        }
    }
    auto& pointer = owner.GetOrAdd<PointerListener>();
    m_pressed = pointer.Pressed.Subscribe([this](Vec2) { OnPressed(); });
    m_released = pointer.Released.Subscribe([this](Vec2) { OnReleased(); });
}

void MPCharacterMono::Setup(MPCharacterInfoManagerMono& infoManager, Character& character) {
    _infoManager = &infoManager;
    m_character = &character;
    m_nameLabel->SetText(character.CharacterData().Name());
    // With an empty portrait the card keeps the sprite it already has.
    if (!character.Portrait().empty()) {
        m_picture->SetSprite(character.Portrait());
    }
    ShowBusyDays();
}

void MPCharacterMono::CompareDaysAvailability(Mission& mission) {
    // The pointer is kept for the later tap, so the mission must stay alive until ResetAlpha or
    // another comparison replaces it.
    _mission = &mission;
    _isMissionInfoOpen = true;
    _isCharacterAvailableForMission = WeekStaffing::IsAvailableFor(m_character->CharacterData(), mission);
    m_picture->SetOpacity(_isCharacterAvailableForMission ? 1.0f : UNAVAILABLE_ALPHA);
    ShowBusyDays();
}

void MPCharacterMono::ResetAlpha() {
    _mission = nullptr;
    _isMissionInfoOpen = false;
    _isCharacterAvailableForMission = true;
    m_picture->SetOpacity(1.0f);
    ShowBusyDays();
}

void MPCharacterMono::ShowBusyDays() {
    if (!m_character) {
        return;
    }
    const Day busy = m_character->CharacterData().DaysOccupied();
    for (std::size_t d = 0; d < m_dayMarks.size(); ++d) {
        const bool isBusy = HasAnyDay(busy, DayFromIndex(static_cast<int>(d)));
        m_dayMarks[d]->SetColor(isBusy ? m_look.busyDay : m_look.freeDay);
        // A busy day is a full block and a free one a thin dash, so the shape tells them apart too.
        m_dayMarks[d]->Owner().Rect().SetLocalScale({1.0f, isBusy ? 1.0f : FREE_DAY_HEIGHT});
    }
}

void MPCharacterMono::OpenCharacterWindow() {
    if (_infoManager && m_character) {
        _infoManager->EnableCharacterInfoWindow(true, m_character, &Owner().Rect());
    }
}

void MPCharacterMono::OnPressed() {
    m_pressStart = m_animator.Now();
    if (!_isMissionInfoOpen || (_infoManager && _infoManager->IsEnabled())) {
        OpenCharacterWindow();
    } else if (_infoManager && m_character) {
        // Held long enough, the press opens the character window as it lifts.
        _infoManager->ReadyPicture(*m_character);
    }
}

void MPCharacterMono::OnReleased() {
    // Whole milliseconds, rounded down. The small addition absorbs floating-point error: a press
    // of 0.151 s that computes as 150.9999999 still gives 151, a hold, instead of 150, a tap.
    const auto elapsed =
        static_cast<std::int64_t>(std::floor((m_animator.Now() - m_pressStart) * 1000.0 + 1e-6));
    const bool infoShown = _infoManager && _infoManager->IsEnabled();
    if (elapsed <= HOLD_DURATION && _isMissionInfoOpen && !infoShown && _isCharacterAvailableForMission &&
        _mission) {
        _mission->AssignCharacter(m_character->CharacterData());
        // Raised after the assignment, so listeners read the mission's new state.
        CharacterAssignedToMission().Raise(m_character);
        // Checked again because a listener may have called ResetAlpha, which clears the pointer.
        // Comparing again updates both the dimming and the day marks.
        if (_mission) {
            CompareDaysAvailability(*_mission);
        }
    } else if (elapsed > HOLD_DURATION && _isMissionInfoOpen) {
        OpenCharacterWindow();
    }
    if (_infoManager && !_infoManager->IsEnabled()) {
        _infoManager->ForgetReadyPicture();
    }
    m_pressStart = m_animator.Now();
}

void MPCharacterMono::OnDisable() {
    // With the flag down a release can neither assign nor open anything, and the next press opens
    // the character window at once.
    _isMissionInfoOpen = false;
}

} // namespace turf
