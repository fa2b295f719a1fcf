#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"

#include <functional>
#include <vector>

namespace turf {

class Button;
class IGameData;
class IManagerSwitcher;
class Label;
class Node;

// The title screen after an episode: the title the episode earned (its medallion and its name in the
// player's language), and the button that goes on into a management week or straight to the next
// episode's chapter recap.
class APTitleManagerMono : public Component, public IManager {
public:
    struct Parts {
        Label* titleLabel = nullptr;
        // The medallions: element i belongs to the title with value i + 1 (Bloody, BusinessWoman,
        // Merciful, Relentless).
        std::vector<Node*> titlePictures;
        Button* continueButton = nullptr;
        // The finished episode's title; optional.
        Label* episodeLabel = nullptr;
    };

    // switcher is the screen's own flow node (its next screen is the week intro); startingManager
    // gives the screen that leads to the next episode, the chapter recap.
    APTitleManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame, IManagerSwitcher& switcher,
                       std::function<IManagerSwitcher*()> startingManager, Parts parts);
    ~APTitleManagerMono() override;

    IShellGameState& GameData() const override { return m_shellGame; }
    void ActivateManager(bool isActive) override;
    // Leaves the screen: into the week intro when a management week comes first, else to the recap.
    void OnButtonPressed();

private:
    void ShowTitle();

    IGameData& m_game;
    IShellGameState& m_shellGame;
    IManagerSwitcher& _switcher;
    std::function<IManagerSwitcher*()> _startingManager;
    Parts m_parts;
    int m_buttonHandler = 0;
    bool m_buttonAlive = true;
    Subscription m_buttonGone;
    Subscription m_languageChanged;
};

} // namespace turf
