/*
 * Holds at most one character for a single place and keeps the picture in step with it. A tap
 * passes the held character to the parent window, which unlists it, and then empties the place.
 */
#include "management/MPMissionCharacterMono.h"

#include "core/Character.h"
#include "management/MPMissionCharactersWindowMono.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

namespace turf {

MPMissionCharacterMono::MPMissionCharacterMono(Node& owner, MPMissionCharactersWindowMono& parentManager,
                                               std::string emptyImage)
    : Component(owner), _parentManager(parentManager), m_picture(&owner.GetOrAdd<Picture>()),
      _emptyImage(std::move(emptyImage)) {
    owner.GetOrAdd<Button>().AddTapHandler([this] { OnTapped(); });
}

void MPMissionCharacterMono::AssignCharacter(Character* character) {
    _character = character;
    m_picture->SetSprite(character ? character->PortraitInfo() : _emptyImage);
}

void MPMissionCharacterMono::OnTapped() {
    if (Character* character = _character) {
        // The other places are not redrawn on this path: with A, B, C shown, tapping A leaves a
        // gap before B until the next UpdateCharacters moves B and C forward.
        _parentManager.RemoveCharacter(*character);
        AssignCharacter(nullptr);
    }
}

void MPMissionCharacterMono::OnEnable() {
    AssignCharacter(nullptr);
}

} // namespace turf
