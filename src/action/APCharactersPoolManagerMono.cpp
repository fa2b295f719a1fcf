/*
 * Builds the roster buttons once and lends them out. The constructor fills _charactersPool in the
 * order of m_characterList, so one index serves both, which GetCharacters relies on to get from a
 * name to its button. Borrowers may move buttons under other nodes; ResetPool brings them home.
 */
#include "action/APCharactersPoolManagerMono.h"

#include "action/APCharacterMono.h"
#include "core/Character.h"
#include "platform/ui/Node.h"

namespace turf {

APCharactersPoolManagerMono::APCharactersPoolManagerMono(
    Node& owner, const std::vector<Character*>& charactersContainer,
    const std::function<std::unique_ptr<Node>()>& makeButton)
    : Component(owner), m_characterList(charactersContainer) {
    for (Character* character : m_characterList) {
        std::unique_ptr<Node> made = makeButton();
        made->SetName(character->CharacterData().Name());
        Node& node = owner.AddChild(std::move(made));
        auto& button = node.Add<APCharacterMono>();
        button.Setup(character);
        node.SetActive(false);
        _charactersPool.push_back(&button);
    }
}

const std::vector<APCharacterMono*>&
APCharactersPoolManagerMono::GetCharacters(const std::vector<Character*>& characters) {
    _returnCharList.clear();
    // A character whose name is not in the pool is skipped, so the result can be shorter than the
    // request.
    for (const Character* wanted : characters) {
        for (std::size_t i = 0; i < m_characterList.size(); ++i) {
            if (m_characterList[i]->CharacterData().Name() == wanted->CharacterData().Name()) {
                _returnCharList.push_back(_charactersPool[i]);
                break;
            }
        }
    }
    return _returnCharList;
}

// Leaves the tint and the assigned flag alone; whoever shows a button again resets them with
// RemoveCharacter.
void APCharactersPoolManagerMono::ResetPool() {
    for (APCharacterMono* button : _charactersPool) {
        if (button->Owner().Parent() != &Owner()) {
            button->Owner().SetParent(Owner());
        }
        button->Owner().SetActive(false);
    }
}

} // namespace turf
