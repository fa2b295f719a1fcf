#pragma once

#include "platform/ui/Component.h"
#include "shell/IManager.h"

namespace turf {

class Node;

// A screen of the flow whose own controller is still to come (week intro, planning, results, chapter
// recap, character selection, episode player, title): it shows and hides its display and the player
// moves on with its flow node's continue button.
class PlaceholderManagerMono : public Component, public IManager {
public:
    PlaceholderManagerMono(Node& owner, IShellGameState& gameData) : Component(owner), m_gameData(gameData) {}

    IShellGameState& GameData() const override { return m_gameData; }
    void ActivateManager(bool isActive) override;

private:
    IShellGameState& m_gameData;
};

} // namespace turf
