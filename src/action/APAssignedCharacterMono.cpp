/*
 * Keeps one party slot's character and portrait in step. Characters come in from outside through
 * OnCharacterAssigned or AssignNamedCharacter; a tap on the slot leads out through the static
 * CharacterRemovedFromEpisode event. The named flag and the frame colour outlast
 * OnCharacterRemoved: only OnEnable turns a named slot back into an ordinary one.
 */
#include "action/APAssignedCharacterMono.h"

#include "action/ActionNodes.h"
#include "core/Character.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

namespace turf {

APAssignedCharacterMono::APAssignedCharacterMono(Node& owner, Color mandatoryCharacterFrameColor,
                                                 std::string emptyCharacterIcon)
    : Component(owner), _mandatoryCharacterFrameColor(mandatoryCharacterFrameColor),
      _emptyCharacterIcon(std::move(emptyCharacterIcon)), m_portrait(&owner.Require<Picture>("Portrait")),
      m_frame(&OwnComponent<Picture>(owner, "a frame picture")),
      m_button(&OwnComponent<Button>(owner, "a button")) {
    // The button lives on the same node and goes with it, handler and all.
    m_button->AddTapHandler([this] { OnTap(); });
    OnCharacterRemoved();
}

void APAssignedCharacterMono::OnEnable() {
    m_frame->SetColor(Color::White());
    _isNamedCharacterAssigned = false;
    OnCharacterRemoved();
}

bool APAssignedCharacterMono::OnCharacterAssigned(turf::Character* character) {
    if (_character || !character) {
        return false;
    }
    _character = character;
    m_portrait->SetSprite(character->PortraitInfo());
    return true;
}

void APAssignedCharacterMono::OnCharacterRemoved() {
    _character = nullptr;
    m_portrait->SetSprite(_emptyCharacterIcon);
}

// Expects an empty slot: the result of OnCharacterAssigned is not looked at, so a filled slot
// would become named around the character it already had.
void APAssignedCharacterMono::AssignNamedCharacter(turf::Character* character) {
    if (!character) {
        return;
    }
    _isNamedCharacterAssigned = true;
    m_frame->SetColor(_mandatoryCharacterFrameColor);
    OnCharacterAssigned(character);
}

void APAssignedCharacterMono::OnTap() {
    if (_isNamedCharacterAssigned || !_character) {
        return;
    }
    turf::Character* character = _character;
    // Listeners run while the slot still holds the character, so Character() still returns it to
    // them; the slot is emptied afterwards.
    CharacterRemovedFromEpisode().Raise(character);
    OnCharacterRemoved();
}

Event<turf::Character*>& APAssignedCharacterMono::CharacterRemovedFromEpisode() {
    static Event<turf::Character*> event;
    return event;
}

} // namespace turf
