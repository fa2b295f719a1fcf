#pragma once

#include "platform/ui/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace turf {

class APCharacterMono;
class Character;
class Node;

// One roster button per character of the game, made once from the button template and kept hidden
// inside the pool node until the selection shows some of them in its roster area.
class APCharactersPoolManagerMono : public Component {
public:
    // makeButton builds one roster button's tree from the template. Each button is named after its
    // character, set up with it, hidden and kept in the pool.
    APCharactersPoolManagerMono(Node& owner, const std::vector<Character*>& charactersContainer,
                                const std::function<std::unique_ptr<Node>()>& makeButton);

    // The pool buttons of these characters, in their order, matched by name. The same list object is
    // returned (and refilled) by every call.
    const std::vector<APCharacterMono*>& GetCharacters(const std::vector<Character*>& characters);
    // Every button back inside the pool, hidden.
    void ResetPool();

    const std::vector<APCharacterMono*>& Pool() const { return _charactersPool; }

private:
    std::vector<Character*> m_characterList;
    std::vector<APCharacterMono*> _charactersPool;
    std::vector<APCharacterMono*> _returnCharList;
};

} // namespace turf
