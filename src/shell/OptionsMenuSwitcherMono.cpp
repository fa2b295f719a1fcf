/*
 * Connects one options button to the shared options overlay. A tap on the button and a tap on the
 * overlay's back button both end in OnEnterOptionsMenu, with true and false, which switches the
 * overlay and sets the resources bar to the opposite state. The calendar's row event separately
 * decides whether the button responds.
 */
#include "shell/OptionsMenuSwitcherMono.h"

#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/OptionsMenuManagerMono.h"

#include <stdexcept>

namespace turf {

OptionsMenuSwitcherMono::OptionsMenuSwitcherMono(Node& owner, OptionsMenuManagerMono& optionsManager,
                                                 Node* resourcesBar, Event<bool>* rowsAnimationCompleted)
    : Component(owner), _optionsManager(optionsManager), _optionsButton(owner.Get<Button>()),
      m_backButton(&optionsManager.BackButton()), m_resourcesBar(resourcesBar) {
    if (!_optionsButton) {
        throw std::runtime_error(owner.Path() + ": an options switcher needs a button on its node");
    }
    m_openHandler = _optionsButton->AddTapHandler([this] { OnEnterOptionsMenu(true); });
    m_closeHandler = m_backButton->AddTapHandler([this] { OnEnterOptionsMenu(false); });
    // The overlay may go before the screens when the game shuts down.
    m_backButtonGone = m_backButton->Owner().Destroying.Subscribe([this] { m_backButton = nullptr; });
    if (rowsAnimationCompleted) {
        m_rows =
            rowsAnimationCompleted->Subscribe([this](bool isActive) { OnRowsAnimationCompleted(isActive); });
    }
}

OptionsMenuSwitcherMono::~OptionsMenuSwitcherMono() {
    // The own button lives on the same node and goes with it.
    if (m_backButton) {
        // The back button is shared and can outlive this screen; a handler left on it would call a
        // destroyed object.
        m_backButton->RemoveTapHandler(m_closeHandler);
    }
}

void OptionsMenuSwitcherMono::OnEnterOptionsMenu(bool hasEntered) {
    // A null back button also means the overlay is gone, so the options manager must not be
    // touched.
    if (!m_backButton) {
        return;
    }
    _optionsManager.OptionsDisplay().SetActive(hasEntered);
    if (m_resourcesBar) {
        m_resourcesBar->SetActive(!hasEntered);
    }
}

void OptionsMenuSwitcherMono::OnRowsAnimationCompleted(bool isActive) {
    _optionsButton->SetTappable(isActive);
}

} // namespace turf
