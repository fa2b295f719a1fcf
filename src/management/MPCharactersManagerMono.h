#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

#include <functional>
#include <utility>
#include <vector>

namespace turf {

class Animator;
class Character;
class IGameData;
class LayoutGroup;
class Mission;
class MPCalendarEntryMono;
class MPCharacterMono;
class MPCharactersPoolManagerMono;
class Node;

// The characters bar under the calendar: the roster's portraits spread across the screen. While a
// mission window is open the bar grows to show, under each portrait, the character's best statistic
// for that mission.
//
// Parts: "Mask" (the visible area, anchored at the bottom) and "Portraits" (a horizontal layout).
class MPCharactersManagerMono : public Component {
public:
    struct Settings {
        double animationDuration = 0.3;
        float finalPosition = 0.0f; // the visible area's height while a mission window is open
    };
    using Assignment = std::function<bool(Character&, MPCalendarEntryMono*, MPCalendarEntryMono*)>;

    // The narrowest gap the bar leaves between two portraits; a big roster makes portraits narrower.
    static constexpr float MIN_SPACING = 8.0f;

    MPCharactersManagerMono(Node& owner, IGameData& game, Animator& animator,
                            MPCharactersPoolManagerMono& pool, Settings settings);

    // n items of width w in n + 1 equal gaps across the design width: (width, spacing). Items
    // shrink when the gaps would fall under MIN_SPACING.
    static std::pair<float, float> SpreadAcross(float width, int count);

    void ResetCharactersAvailability();
    bool RaiseCharacterAssignmentEvent(Character& character, MPCalendarEntryMono* newEntry,
                                       MPCalendarEntryMono* prevEntry);
    void OnMissionInfoOpened(bool isInfoOpened, Mission* mission);
    void OnRowsAnimationCompleted(bool isActive);

    Assignment CharacterAssignedToMission;

    const std::vector<MPCharacterMono*>& Portraits() const { return _charactersMono; }
    bool IsOpen() const { return m_isOpen; }
    Node& MaskRect() const { return *_maskRect; }

private:
    IGameData& m_game;
    Animator& m_animator;
    MPCharactersPoolManagerMono& _charactersPool;
    Settings m_settings;
    std::vector<MPCharacterMono*> _charactersMono;
    Node* m_portraits;
    LayoutGroup* _layout;
    Node* _maskRect;
    Vec2 m_creationSize;
    float m_portraitWidth;
    bool m_isOpen = false;
    bool m_targetOpen = false;
    Subscription m_missionInfoOpened;
    Subscription m_rowsAnimationCompleted;
    Subscription m_characterAssigned;
};

} // namespace turf
