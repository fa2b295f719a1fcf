#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

namespace turf {

class Button;
class Node;
class OptionsMenuManagerMono;

// On every options button: opens the options overlay over whatever screen is active and closes it
// with the overlay's back button, hiding the resources bar meanwhile. While the planning calendar's
// rows slide in, the button does not respond.
class OptionsMenuSwitcherMono : public Component {
public:
    // resourcesBar may be null (no bar in the game). rowsAnimationCompleted: the calendar's
    // notification (true when its rows stopped moving), or null while there is no calendar.
    OptionsMenuSwitcherMono(Node& owner, OptionsMenuManagerMono& optionsManager, Node* resourcesBar,
                            Event<bool>* rowsAnimationCompleted);
    ~OptionsMenuSwitcherMono() override;

    void OnEnterOptionsMenu(bool hasEntered);
    void OnRowsAnimationCompleted(bool isActive);

    Button& OptionsButton() const { return *_optionsButton; }

private:
    OptionsMenuManagerMono& _optionsManager;
    Button* _optionsButton;
    Button* m_backButton;
    Node* m_resourcesBar;
    int m_openHandler = 0;
    int m_closeHandler = 0;
    Subscription m_rows;
    Subscription m_backButtonGone;
};

} // namespace turf
