/*
 * Moves the game from screen to screen. ChangeManager hands a target to the game state, whose
 * ManagerChanged event comes back to the node's OnManagerChanged, where the node compares the
 * target with itself and switches its screen on or off. GameOver and EndGame switch nothing
 * themselves; they only change where the next ChangeManager() leads.
 */
#include "shell/ManagersSwitcherMono.h"

#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/IManager.h"
#include "shell/IResourcesBar.h"
#include "shell/IShellGameState.h"

namespace turf {

ManagersSwitcherMono::ManagersSwitcherMono(Node& owner, IShellGameState& gameManager,
                                           bool isResourceManagerNeeded)
    : Component(owner), _isResourceManagerNeeded(isResourceManagerNeeded), _gameManager(gameManager) {
    m_switches = _gameManager.ManagerChanged().Subscribe(
        [this](IManagerSwitcher* target) { OnManagerChanged(target); });
}

ManagersSwitcherMono::~ManagersSwitcherMono() {
    ReleaseContinueButton();
}

void ManagersSwitcherMono::Wire(IManagerSwitcher* nextManager, IManagerSwitcher* gameOverSwitcher,
                                IManagerSwitcher* endGameSwitcher, IResourcesBar* resourceManager,
                                Button* continueButton) {
    _nextManager = nextManager;
    // Kept apart from _nextManager, which GameOver and EndGame overwrite, so that GameOver(false)
    // can restore the authored route.
    _previousNextManager = nextManager;
    _gameOverSwitcher = gameOverSwitcher;
    _endGameSwitcher = endGameSwitcher;
    _resourceManager = resourceManager;
    _manager = Owner().Get<IManager>();

    // Wiring again must first take the handler off the old button, because _continueHandler is
    // about to be replaced by the new button's id.
    ReleaseContinueButton();
    _continueButton = continueButton;
    if (_continueButton) {
        _continueHandler = _continueButton->AddTapHandler([this] { ChangeManager(); });
        // A button destroyed before this node clears the pointer, so ReleaseContinueButton does
        // not touch a dead object.
        m_buttonGone = _continueButton->Owner().Destroying.Subscribe([this] {
            _continueButton = nullptr;
            m_buttonGone.Reset();
        });
    }
}

void ManagersSwitcherMono::ReleaseContinueButton() {
    if (_continueButton) {
        _continueButton->RemoveTapHandler(_continueHandler);
        _continueButton = nullptr;
    }
    m_buttonGone.Reset();
}

void ManagersSwitcherMono::ChangeManager() {
    _gameManager.OnManagerChanged(NextManager());
}

void ManagersSwitcherMono::ChangeManager(IManagerSwitcher* nextManager) {
    _gameManager.OnManagerChanged(nextManager);
}

void ManagersSwitcherMono::GameOver(bool isGameOver) {
    _nextManager = isGameOver ? _gameOverSwitcher : _previousNextManager;
}

void ManagersSwitcherMono::EndGame() {
    // This route stays until GameOver or Wire sets another one.
    _nextManager = _endGameSwitcher;
}

void ManagersSwitcherMono::OnManagerChanged(IManagerSwitcher* target) {
    // A switch started from inside this one has already settled every screen: the rest of this
    // older broadcast would only undo it.
    if (target != _gameManager.LatestSwitchTarget()) {
        return;
    }
    const bool isTarget = target == static_cast<IManagerSwitcher*>(this);
    // Only the screen being shown decides about the bar; everyone else leaves it alone.
    if (isTarget && _resourceManager) {
        _resourceManager->BarNode().SetActive(_isResourceManagerNeeded);
        _resourceManager->AnimateResourcesContainer(_isResourceManagerNeeded);
    }
    // Comes after the bar is set: if activating the screen starts another switch, the inner target
    // sets the bar last and its choice stands.
    if (_manager) {
        _manager->ActivateManager(isTarget);
    }
}

} // namespace turf
