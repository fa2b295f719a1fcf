/*
 * Keeps a ready-made portrait for each content character and lends out those the roster needs.
 * Registration follows content order, so a portrait and its character share an index in the two
 * lists, and GetCharacters depends on that.
 */
#include "management/MPCharactersPoolManagerMono.h"

#include "core/Character.h"
#include "management/MPCharacterMono.h"

namespace turf {

void MPCharactersPoolManagerMono::Register(MPCharacterMono& portrait, Character& character) {
    // Named apart from the other screens' character buttons, which scripts find by the bare name.
    portrait.Owner().SetName("Portrait " + character.CharacterData().Name());
    portrait.Setup(_characterInfoManager, character);
    portrait.Owner().SetActive(false);
    _charactersPool.push_back(&portrait);
}

const std::vector<MPCharacterMono*>&
MPCharactersPoolManagerMono::GetCharacters(const std::vector<Character*>& characters) {
    // Clearing the shared list changes what earlier callers' references see, so a caller that
    // keeps the result must copy it.
    _returnCharList.clear();
    for (const Character* character : characters) {
        for (std::size_t i = 0; i < m_contentCharacters.size() && i < _charactersPool.size(); ++i) {
            // Matching is by name, not pointer, and the first match wins. With content A, B, C, a
            // roster of C, A yields portraits 2 and 0.
            if (character &&
                m_contentCharacters[i]->CharacterData().Name() == character->CharacterData().Name()) {
                _returnCharList.push_back(_charactersPool[i]);
                break;
            }
        }
    }
    return _returnCharList;
}

void MPCharactersPoolManagerMono::ResetPool() {
    for (MPCharacterMono* portrait : _charactersPool) {
        portrait->Owner().SetParent(Owner());
        portrait->Owner().SetActive(false);
    }
}

} // namespace turf
