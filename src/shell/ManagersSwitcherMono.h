#pragma once

#include "core/Event.h"
#include "game/IManagerSwitcher.h"
#include "platform/ui/Component.h"

namespace turf {

class Button;
class IManager;
class IShellGameState;
class Node;
class IResourcesBar;

// A screen's flow node, on the screen's root node. Every node hears every switch: the addressed one
// sets the resources bar and activates its screen, every other one deactivates its own.
class ManagersSwitcherMono : public Component, public IManagerSwitcher {
public:
    // Subscribes to the game state's switches. The node's routes are set by Wire once every screen
    // of the game exists.
    ManagersSwitcherMono(Node& owner, IShellGameState& gameManager, bool isResourceManagerNeeded);
    ~ManagersSwitcherMono() override;

    // Connects the node: its authored next node (also kept as the route back from game over), the
    // game-over and end-of-game nodes, the resources bar (may be null), its optional continue
    // button, and the controller on the same screen node (found there when there is one).
    void Wire(IManagerSwitcher* nextManager, IManagerSwitcher* gameOverSwitcher,
              IManagerSwitcher* endGameSwitcher, IResourcesBar* resourceManager, Button* continueButton);

    bool IsResourceManagerNeeded() const override { return _isResourceManagerNeeded; }
    IManagerSwitcher* NextManager() const override { return _nextManager; }
    void ChangeManager() override;
    void ChangeManager(IManagerSwitcher* nextManager) override;
    void GameOver(bool isGameOver) override;
    void EndGame() override;

    IManager* ScreenManager() const { return _manager; }
    Button* ContinueButton() const { return _continueButton; }

private:
    void OnManagerChanged(IManagerSwitcher* target);
    void ReleaseContinueButton();

    bool _isResourceManagerNeeded;
    IManagerSwitcher* _nextManager = nullptr;
    IManagerSwitcher* _previousNextManager = nullptr;
    IShellGameState& _gameManager;
    IResourcesBar* _resourceManager = nullptr;
    IManagerSwitcher* _gameOverSwitcher = nullptr;
    IManagerSwitcher* _endGameSwitcher = nullptr;
    Button* _continueButton = nullptr;
    int _continueHandler = 0;
    IManager* _manager = nullptr;
    Subscription m_switches;
    Subscription m_buttonGone;
};

} // namespace turf
