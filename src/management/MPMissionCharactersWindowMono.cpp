/*
 * Keeps the list of shown characters apart from the places that draw them. InitializeCharacters
 * must come first, since it empties the list and sets the limit; AssignCharacter then only changes
 * the list, and UpdateCharacters draws it. Removal also runs on to the info manager, which changes
 * the mission itself.
 */
#include "management/MPMissionCharactersWindowMono.h"

#include "management/MPMissionCharacterMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/ui/Node.h"

#include <algorithm>
#include <stdexcept>

namespace turf {

MPMissionCharactersWindowMono::MPMissionCharactersWindowMono(Node& owner,
                                                             MPMissionInfoManagerMono& infoManager,
                                                             const std::string& emptyImage)
    : Component(owner), _infoManager(infoManager) {
    // Places are found by counting up from 0, so the first missing number ends the search: with
    // Place0, Place1 and Place3, only two are used.
    for (int i = 0;; ++i) {
        Node* place = owner.FindChild("Place" + std::to_string(i));
        if (!place) {
            break;
        }
        _charactersSlots.push_back(&place->Add<MPMissionCharacterMono>(*this, emptyImage));
    }
    if (_charactersSlots.empty()) {
        throw std::runtime_error(owner.Path() + ": the mission window has no place \"Place0\"");
    }
}

void MPMissionCharactersWindowMono::InitializeCharacters(int maxCharacters) {
    _characters.clear();
    // Capped at the places found, so the loops below and in UpdateCharacters stay within the
    // vector: a mission for 5 with 4 places lists 4.
    _maxCharacters = std::min(maxCharacters, static_cast<int>(_charactersSlots.size()));
    for (MPMissionCharacterMono* slot : _charactersSlots) {
        slot->Owner().SetActive(false);
    }
    for (int i = 0; i < _maxCharacters; ++i) {
        _charactersSlots[static_cast<std::size_t>(i)]->Owner().SetActive(true);
    }
}

void MPMissionCharactersWindowMono::AssignCharacter(Character& character) {
    if (static_cast<int>(_characters.size()) < _maxCharacters &&
        std::find(_characters.begin(), _characters.end(), &character) == _characters.end()) {
        _characters.push_back(&character);
    }
}

void MPMissionCharactersWindowMono::RemoveCharacter(Character& character) {
    auto it = std::find(_characters.begin(), _characters.end(), &character);
    if (it == _characters.end()) {
        return;
    }
    // Unlisted before the manager is told, so a repeated call for the same character returns above
    // and does not reach the mission twice.
    _characters.erase(it);
    _infoManager.RemoveAssignedCharacter(character);
}

void MPMissionCharactersWindowMono::UpdateCharacters() {
    for (int i = 0; i < _maxCharacters; ++i) {
        _charactersSlots[static_cast<std::size_t>(i)]->AssignCharacter(
            i < static_cast<int>(_characters.size()) ? _characters[static_cast<std::size_t>(i)] : nullptr);
    }
}

} // namespace turf
