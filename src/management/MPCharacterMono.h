#pragma once

#include "core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/Component.h"

#include <cstdint>
#include <vector>

namespace turf {

class Animator;
class Character;
class Label;
class Mission;
class MPCharacterInfoManagerMono;
class Node;
class Picture;

// One portrait of the characters bar. While a mission window is open the portrait is dimmed when
// the character is busy on one of the mission's days; a quick tap on a free character assigns it, a
// long press (or any press while no mission window is open) opens the character window. Under the
// portrait six marks show the days of the week the character is already booked on.
//
// Template parts: "Card" (picture), "Name" (label), "Days" (six pictures, Monday first).
class MPCharacterMono : public Component {
public:
    // A press released after at most this many milliseconds is a tap.
    static constexpr std::int64_t HOLD_DURATION = 150;
    static constexpr float UNAVAILABLE_ALPHA = 0.2f;

    struct Look {
        Color busyDay{0.83f, 0.66f, 0.22f, 1.0f};
        Color freeDay{1.0f, 1.0f, 1.0f, 0.18f};
    };

    // The clock is the animations' one, so a scripted or tested press lasts what the script says.
    MPCharacterMono(Node& owner, Animator& animator, Look look);

    // Raised after every tap assignment attempt, accepted or not.
    static Event<Character*>& CharacterAssignedToMission();

    void Setup(MPCharacterInfoManagerMono& infoManager, Character& character);
    void CompareDaysAvailability(Mission& mission);
    void ResetAlpha();
    // The day marks follow the character's bookings.
    void ShowBusyDays();
    void OnPressed();
    void OnReleased();
    void OnDisable() override;

    Character* GetCharacter() const { return m_character; }
    bool IsMissionInfoOpen() const { return _isMissionInfoOpen; }
    bool IsCharacterAvailableForMission() const { return _isCharacterAvailableForMission; }
    Picture& Card() const { return *m_picture; }
    const std::vector<Picture*>& DayMarks() const { return m_dayMarks; }

private:
    void OpenCharacterWindow();

    Animator& m_animator;
    Look m_look;
    Label* m_nameLabel;
    Picture* m_picture;
    std::vector<Picture*> m_dayMarks;
    MPCharacterInfoManagerMono* _infoManager = nullptr;
    Character* m_character = nullptr;
    double m_pressStart = 0.0;
    bool _isMissionInfoOpen = false;
    bool _isCharacterAvailableForMission = true;
    Mission* _mission = nullptr;
    Subscription m_pressed;
    Subscription m_released;
};

} // namespace turf
