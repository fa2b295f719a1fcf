/*
 * Keeps the game's characters in two lists of the same order: one owns them, the other hands out
 * plain pointers to them. Both are filled once in the constructor, and lookup and reset then walk
 * the pointer list.
 */
#include "core/CharactersContainer.h"

#include <stdexcept>

namespace turf {

// The pointers aim at the characters on the heap and not at slots of the vector, so they hold
// while the owning list lives. An empty entry throws, which frees the characters already taken
// over; code that walks the list can therefore skip null checks.
CharactersContainer::CharactersContainer(std::vector<std::unique_ptr<Character>> characters)
    : _owned(std::move(characters)) {
    _characters.reserve(_owned.size());
    for (const auto& character : _owned) {
        if (!character) {
            throw std::invalid_argument("characters container: empty entry");
        }
        _characters.push_back(character.get());
    }
}

// Compares names in authored order with exact case, so of two characters with the same name only
// the earlier can be found.
Character* CharactersContainer::FindByName(std::string_view name) const {
    for (Character* character : _characters) {
        if (character->CharacterData().Name() == name) {
            return character;
        }
    }
    return nullptr;
}

// Changes the live statistics in place, so whatever points at a character sees the reset values.
// Booked days are not touched; CharacterData::ResetStatus() clears those.
void CharactersContainer::ResetStats() {
    for (Character* character : _characters) {
        character->ResetStats();
    }
}

} // namespace turf
