#pragma once

#include "platform/ui/Component.h"

#include <string>
#include <vector>

namespace turf {

class Character;
class MPMissionCharacterMono;
class MPMissionInfoManagerMono;
class Node;

// The row of places in the mission window: the mission's characters in assignment order, one place
// per place of the mission. Parts: "Place0", "Place1", … (as many as the largest mission needs).
class MPMissionCharactersWindowMono : public Component {
public:
    MPMissionCharactersWindowMono(Node& owner, MPMissionInfoManagerMono& infoManager,
                                  const std::string& emptyImage);

    void InitializeCharacters(int maxCharacters);
    // Lists the character when a place is free and it is not listed yet.
    void AssignCharacter(Character& character);
    // Unlists the character and takes it off the shown mission; nothing when it is not listed.
    void RemoveCharacter(Character& character);
    // Shows the listed characters from the first place on.
    void UpdateCharacters();

    const std::vector<MPMissionCharacterMono*>& Slots() const { return _charactersSlots; }
    const std::vector<Character*>& ListedCharacters() const { return _characters; }

private:
    MPMissionInfoManagerMono& _infoManager;
    std::vector<MPMissionCharacterMono*> _charactersSlots;
    std::vector<Character*> _characters;
    int _maxCharacters = 0;
};

} // namespace turf
