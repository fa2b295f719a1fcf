#pragma once

#include "core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/Component.h"

namespace turf {

class Button;
class Character;
class Label;
class Node;
class Picture;

// A roster button on the character selection: the character's portrait and name. Tapping an
// available button asks for the character to join the party; a button whose character is in the
// party is grey and ignores taps.
class APCharacterMono : public Component {
public:
    static constexpr Color ASSIGNED_TINT{0.38f, 0.38f, 0.40f, 1.0f};

    // Layout parts: a "NameLabel" label under the node, a picture and a button on the node itself.
    explicit APCharacterMono(Node& owner);

    // Shows this character: its name, and its portrait when it has one.
    void Setup(turf::Character* characterSO);
    // The character is out of the party again: the button is available and white.
    void RemoveCharacter();
    // The character is in the party: the button is grey and ignores taps.
    void AssignNamedCharacter();

    turf::Character* Character() const { return _character; }
    bool IsAssigned() const { return _isAssigned; }
    Button& TapButton() const { return *m_button; }

    // Raised by an available button's tap, with its character. Shared by every roster button.
    static Event<turf::Character*>& CharacterAssignedToEpisode();

private:
    void OnTap();

    Label* m_nameLabel;
    turf::Character* _character = nullptr;
    Picture* m_picture;
    Button* m_button;
    bool _isAssigned = false;
};

} // namespace turf
