#pragma once

#include "platform/ui/Component.h"

#include <vector>

namespace turf {

class Character;
class CharactersContainer;
class MPCharacterMono;
class MPCharacterInfoManagerMono;
class Node;

// One portrait per character of the content, made once at creation (hidden, under the pool node);
// the bar borrows the roster's portraits each week.
class MPCharactersPoolManagerMono : public Component {
public:
    // makePortrait builds a portrait node (from the layout's template) and puts its controller on it.
    template <typename MakePortrait>
    MPCharactersPoolManagerMono(Node& owner, const CharactersContainer* charactersContainer,
                                MPCharacterInfoManagerMono& characterInfoManager, MakePortrait makePortrait);

    // The portraits of the roster characters, in roster order; a roster character the content does
    // not know gets no portrait. The list is reused by every call.
    const std::vector<MPCharacterMono*>& GetCharacters(const std::vector<Character*>& characters);
    // Every portrait back under the pool, hidden.
    void ResetPool();

    const std::vector<MPCharacterMono*>& Pool() const { return _charactersPool; }

private:
    void Register(MPCharacterMono& portrait, Character& character);

    MPCharacterInfoManagerMono& _characterInfoManager;
    std::vector<Character*> m_contentCharacters;
    std::vector<MPCharacterMono*> _charactersPool;
    std::vector<MPCharacterMono*> _returnCharList;
};

} // namespace turf

#include "core/CharactersContainer.h"
#include "platform/ui/Node.h"

namespace turf {

template <typename MakePortrait>
MPCharactersPoolManagerMono::MPCharactersPoolManagerMono(Node& owner,
                                                         const CharactersContainer* charactersContainer,
                                                         MPCharacterInfoManagerMono& characterInfoManager,
                                                         MakePortrait makePortrait)
    : Component(owner), _characterInfoManager(characterInfoManager) {
    if (!charactersContainer) {
        return;
    }
    m_contentCharacters = charactersContainer->Characters();
    for (Character* character : m_contentCharacters) {
        Register(makePortrait(owner), *character);
    }
}

} // namespace turf
