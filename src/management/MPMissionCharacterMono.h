#pragma once

#include "platform/ui/Component.h"

#include <string>

namespace turf {

class Character;
class MPMissionCharactersWindowMono;
class Node;
class Picture;

// One place of the mission window: the assigned character's picture, or the free-place picture. A
// tap on a taken place takes the character off the mission.
class MPMissionCharacterMono : public Component {
public:
    MPMissionCharacterMono(Node& owner, MPMissionCharactersWindowMono& parentManager, std::string emptyImage);

    void AssignCharacter(Character* character);
    Character* GetCharacter() const { return _character; }
    // What a tap does (the place's button calls it).
    void OnTapped();
    void OnEnable() override;

    Picture& Image() const { return *m_picture; }

private:
    MPMissionCharactersWindowMono& _parentManager;
    Picture* m_picture;
    std::string _emptyImage;
    Character* _character = nullptr;
};

} // namespace turf
