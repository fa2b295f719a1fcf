#pragma once

#include "core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/Component.h"

#include <string>

namespace turf {

class Button;
class Character;
class Node;
class Picture;

// A party slot on the character selection. Tapping a filled slot gives its character back to the
// roster; a slot holding a character the episode insists on (a named slot) has a coloured frame and
// cannot be emptied by the player.
class APAssignedCharacterMono : public Component {
public:
    // Layout parts: the frame picture and a button on the node, a "Portrait" picture under it.
    APAssignedCharacterMono(Node& owner, Color mandatoryCharacterFrameColor, std::string emptyCharacterIcon);

    // An enabled slot starts over: white frame, not named, empty.
    void OnEnable() override;
    // Holds this character and shows its portrait; false (and nothing changes) when the slot is taken.
    bool OnCharacterAssigned(turf::Character* character);
    // The slot is empty and shows the empty-slot picture.
    void OnCharacterRemoved();
    // Holds a character the episode names: coloured frame, and taps no longer empty it.
    void AssignNamedCharacter(turf::Character* character);

    turf::Character* Character() const { return _character; }
    bool IsNamedCharacterAssigned() const { return _isNamedCharacterAssigned; }
    Button& TapButton() const { return *m_button; }

    // Raised by a tap on a filled slot that is not named, with the character it gives back. Shared by
    // every slot.
    static Event<turf::Character*>& CharacterRemovedFromEpisode();

private:
    void OnTap();

    Color _mandatoryCharacterFrameColor;
    std::string _emptyCharacterIcon;
    Picture* m_portrait;
    turf::Character* _character = nullptr;
    bool _isNamedCharacterAssigned = false;
    Picture* m_frame;
    Button* m_button;
};

} // namespace turf
