#pragma once

#include "platform/ui/Component.h"
#include "shell/IManager.h"

namespace turf {

class Node;

// The screen shown when the organisation is lost; the player leaves it through its flow node's
// continue button.
class GameOverManagerMono : public Component, public IManager {
public:
    GameOverManagerMono(Node& owner, IShellGameState& gameData) : Component(owner), m_gameData(gameData) {}

    IShellGameState& GameData() const override { return m_gameData; }
    void ActivateManager(bool isActive) override;

private:
    IShellGameState& m_gameData;
};

} // namespace turf
