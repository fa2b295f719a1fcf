/*
 * Turns a tap on a roster button into a request and shows the answer. The tap only raises the
 * static CharacterAssignedToEpisode event; the button goes grey when AssignNamedCharacter is
 * called on it, and white again through RemoveCharacter. Both leave the character given to Setup
 * in place.
 */
#include "action/APCharacterMono.h"

#include "action/ActionNodes.h"
#include "core/Character.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

namespace turf {

APCharacterMono::APCharacterMono(Node& owner)
    : Component(owner), m_nameLabel(&owner.Require<Label>("NameLabel")),
      m_picture(&OwnComponent<Picture>(owner, "a picture")),
      m_button(&OwnComponent<Button>(owner, "a button")) {
    // The button lives on the same node and goes with it, handler and all.
    m_button->AddTapHandler([this] { OnTap(); });
}

void APCharacterMono::Setup(turf::Character* characterSO) {
    _character = characterSO;
    if (!_character) {
        return;
    }
    m_nameLabel->SetText(_character->CharacterData().Name());
    // Without a portrait the picture keeps the sprite it had.
    if (!_character->Portrait().empty()) {
        m_picture->SetSprite(_character->PortraitInfo());
    }
}

void APCharacterMono::RemoveCharacter() {
    _isAssigned = false;
    m_picture->SetColor(Color::White());
}

void APCharacterMono::AssignNamedCharacter() {
    _isAssigned = true;
    m_picture->SetColor(ASSIGNED_TINT);
}

// The flag is not set here, so a request nobody grants leaves the button available for another
// tap.
void APCharacterMono::OnTap() {
    if (!_isAssigned && _character) {
        CharacterAssignedToEpisode().Raise(_character);
    }
}

Event<turf::Character*>& APCharacterMono::CharacterAssignedToEpisode() {
    static Event<turf::Character*> event;
    return event;
}

} // namespace turf
