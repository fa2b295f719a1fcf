#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "shell/IManager.h"

#include <memory>

namespace turf {

class Animator;
class IManagerSwitcher;
class Node;
class Sequence;

// The end of the game: the credits scroll up from below the screen while the finished game is wiped
// (both saves deleted, a new game set up); when they are through, the game goes on to its next screen.
//
// Layout part: "CreditsPanel", anchored at the top of the screen with its pivot on its top edge.
class EndGameManagerMono : public Component, public IManager {
public:
    struct Settings {
        // The world height the panel's top edge reaches when the scroll ends.
        float scrollingObjectHeight = 5000.0f;
        double animationDuration = 30.0;
    };

    // safeAreaHeight: the height of the device's safe area in design units; the panel starts that far
    // down, just below what is visible.
    EndGameManagerMono(Node& owner, IShellGameState& gameData, IManagerSwitcher& switcher, Animator& animator,
                       float safeAreaHeight, Settings settings);

    IShellGameState& GameData() const override { return m_gameData; }
    void ActivateManager(bool isActive) override;

    Node& ScrollingObject() const { return *_scrollingObject; }
    Vec2 StartPosition() const { return m_startPosition; }
    const std::shared_ptr<Sequence>& CreditsSequence() const { return _sequence; }

private:
    void OnScrollCompleted();

    IShellGameState& m_gameData;
    IManagerSwitcher& _switcher;
    Animator& m_animator;
    Node* _scrollingObject;
    Vec2 m_startPosition;
    Settings m_settings;
    std::shared_ptr<Sequence> _sequence;
    bool m_isScrolling = false;
};

} // namespace turf
