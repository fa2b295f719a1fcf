#pragma once

#include "platform/ui/Component.h"

#include <functional>
#include <string>

namespace turf {

class Button;
class IShellGameState;
class IManagerSwitcher;
class MainMenuManagerMono;
class Node;
class OptionsMenuManagerMono;

// The options overlay's way back to the main menu during a game. The button shows only when the
// overlay opens over another screen than the menu; where progress since the last save would be lost,
// a window asks first. Leaving closes the overlay as its back button does and switches to the menu,
// which offers Continue again when a save exists.
//
// Layout parts (on the overlay): "MainMenuButton", and "LeaveWindow" with "YesButton" and "NoButton".
class LeaveToMenuMono : public Component {
public:
    struct Wiring {
        IShellGameState& game;
        OptionsMenuManagerMono& options;
        MainMenuManagerMono& mainMenu;
        IManagerSwitcher& mainMenuSwitcher;
        // The name of the active screen.
        std::function<std::string()> activeScreen;
    };

    LeaveToMenuMono(Node& owner, Wiring wiring);

    // Shows the button or not, for the screen the overlay opens over.
    void OnEnable() override;

    // True when leaving now loses what was done since the last save: anywhere but on the menu and
    // the end screens and on the two screens that have just saved.
    bool WouldLoseProgress() const;
    void OnMainMenuPressed();
    void Leave();
    // The back key: closes the question when it is open (true), else does nothing (false).
    bool OnBack();

    Node& MainMenuButton() const;
    Node& LeaveWindow() const { return *m_window; }

private:
    Wiring m_wiring;
    Button* m_button;
    Node* m_window;
};

} // namespace turf
