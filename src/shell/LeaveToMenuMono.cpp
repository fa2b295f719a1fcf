#include "shell/LeaveToMenuMono.h"

#include "game/IManagerSwitcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/OptionsMenuManagerMono.h"

namespace turf {

namespace {

// Screens on which leaving loses nothing: no game is under way, or the game has just been saved.
bool NothingToLose(const std::string& screen) {
    static const char* SAFE[] = {"MainMenu", "GameOver", "EndGame", "APRecap", ""};
    for (const char* safe : SAFE) {
        if (screen == safe) {
            return true;
        }
    }
    return false;
}

} // namespace

LeaveToMenuMono::LeaveToMenuMono(Node& owner, Wiring wiring)
    : Component(owner), m_wiring(std::move(wiring)), m_button(&owner.Require<Button>("MainMenuButton")),
      m_window(&owner.Require("LeaveWindow")) {
    m_button->AddTapHandler([this] { OnMainMenuPressed(); });
    m_window->Require<Button>("YesButton").AddTapHandler([this] { Leave(); });
    m_window->Require<Button>("NoButton").AddTapHandler([this] { m_window->SetActive(false); });
    m_window->SetActive(false);
}

Node& LeaveToMenuMono::MainMenuButton() const {
    return m_button->Owner();
}

void LeaveToMenuMono::OnEnable() {
    m_window->SetActive(false);
    m_button->Owner().SetActive(m_wiring.activeScreen() != "MainMenu");
}

bool LeaveToMenuMono::WouldLoseProgress() const {
    return !NothingToLose(m_wiring.activeScreen());
}

void LeaveToMenuMono::OnMainMenuPressed() {
    if (WouldLoseProgress()) {
        m_window->SetActive(true);
        return;
    }
    Leave();
}

void LeaveToMenuMono::Leave() {
    m_window->SetActive(false);
    // Closed as its back button closes it: the settings are written and the bar comes back.
    m_wiring.options.BackButton().Tap();
    if (!m_wiring.game.DoesAnySaveExists()) {
        // Nothing saved to continue: a new game from the menu must not pick up the abandoned one.
        m_wiring.game.ResetGame();
    }
    m_wiring.game.OnManagerChanged(&m_wiring.mainMenuSwitcher);
    m_wiring.mainMenu.OfferContinue();
}

bool LeaveToMenuMono::OnBack() {
    if (m_window->ActiveSelf()) {
        m_window->SetActive(false);
        return true;
    }
    return false;
}

} // namespace turf
