#pragma once

namespace turf {

// A screen's flow node. A switch is a broadcast of the game state's ManagerChanged: the node it names
// activates its screen, every other node deactivates its own.
class IManagerSwitcher {
public:
    virtual ~IManagerSwitcher() = default;

    // Whether the resources bar is shown while this screen is active.
    virtual bool IsResourceManagerNeeded() const = 0;
    // The node ChangeManager() switches to; nullptr when there is none.
    virtual IManagerSwitcher* NextManager() const = 0;
    virtual void ChangeManager() = 0;
    virtual void ChangeManager(IManagerSwitcher* nextManager) = 0;
    // Routes the next switch to the game-over screen (true) or back to the authored next screen.
    virtual void GameOver(bool isGameOver) = 0;
    // Routes the next switch to the end-of-game screen.
    virtual void EndGame() = 0;
};

} // namespace turf
