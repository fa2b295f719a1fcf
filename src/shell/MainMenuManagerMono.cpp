/*
 * Runs the main menu: taps and the back key open a question or act at once, and the outcome goes
 * to the game state, the flow node or the quit callback. Whether the continue button shows is
 * shared state with several writers: the first OnEnable and OfferContinue set it either way, while
 * ActivateManager and the NothingLoaded notice can only hide it.
 */
#include "shell/MainMenuManagerMono.h"

#include "game/IManagerSwitcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"
#include "shell/ScreenDisplay.h"

namespace turf {

// The initialisers rely on the members' declaration order: _newGameConfirmWindow must be set
// before _yesButton and _noButton, which are looked up inside it.
MainMenuManagerMono::MainMenuManagerMono(Node& owner, IShellGameState& gameData, IManagerSwitcher& switcher,
                                         std::optional<MusicChangerMono> musicChanger,
                                         std::function<void()> quit)
    : Component(owner), _newGameButton(&owner.Require<Button>("NewGameButton")),
      _continueGameButton(&owner.Require<Button>("ContinueGameButton")),
      _newGameConfirmWindow(&owner.Require("ConfirmWindow")),
      _yesButton(&_newGameConfirmWindow->Require<Button>("YesButton")),
      _noButton(&_newGameConfirmWindow->Require<Button>("NoButton")),
      m_quitButton(owner.Find<Button>("QuitButton")), m_quitConfirmWindow(owner.Find("QuitConfirmWindow")),
      m_gameData(gameData), _switcher(switcher), _musicChanger(musicChanger), m_quit(std::move(quit)) {
    _newGameButton->AddTapHandler([this] { OnNewGame(); });
    _continueGameButton->AddTapHandler([this] { OnContinueGame(); });
    _yesButton->AddTapHandler([this] { OnYesPressed(); });
    _noButton->AddTapHandler([this] { OnNoPressed(); });
    if (m_quitButton) {
        m_quitButton->AddTapHandler([this] { OnQuitPressed(); });
    }
    if (m_quitConfirmWindow) {
        m_quitConfirmWindow->Require<Button>("YesButton").AddTapHandler([this] {
            m_quitConfirmWindow->SetActive(false);
            QuitPressing();
        });
        m_quitConfirmWindow->Require<Button>("NoButton").AddTapHandler([this] {
            m_quitConfirmWindow->SetActive(false);
        });
        m_quitConfirmWindow->SetActive(false);
    }
    _newGameConfirmWindow->SetActive(false);
    // A saved game that could not be used at all was put aside: there is nothing left to continue.
    m_saveNotices = m_gameData.SaveNotices().Subscribe([this](const SaveNotice& notice) {
        if (notice.kind == SaveNotice::Kind::NothingLoaded) {
            _continueGameButton->Owner().SetActive(false);
        }
    });
}

MainMenuManagerMono::~MainMenuManagerMono() = default;

void MainMenuManagerMono::OnEnable() {
    // Later openings leave the continue button alone, so one hidden by a NothingLoaded notice does
    // not come back just because the menu is enabled again. OfferContinue is the way to show it
    // again.
    if (m_hasBeenShown) {
        return;
    }
    m_hasBeenShown = true;
    _continueGameButton->Owner().SetActive(m_gameData.DoesAnySaveExists());
}

void MainMenuManagerMono::OfferContinue() {
    m_hasBeenShown = true;
    _continueGameButton->Owner().SetActive(m_gameData.DoesAnySaveExists());
}

void MainMenuManagerMono::OnBack() {
    // An open question takes the back key first, so one press closes one window; with neither
    // open, back counts as a press on quit.
    if (m_quitConfirmWindow && m_quitConfirmWindow->ActiveSelf()) {
        m_quitConfirmWindow->SetActive(false);
    } else if (_newGameConfirmWindow->ActiveSelf()) {
        OnNoPressed();
    } else {
        OnQuitPressed();
    }
}

void MainMenuManagerMono::ActivateManager(bool isActive) {
    // The music is requested on activation only, not when the menu is being switched off.
    if (isActive && _musicChanger) {
        _musicChanger->ChangeMusicEvent();
    }
    // Back from a lost game or the end of the story, whose saves are gone: nothing to continue.
    if (isActive && m_hasBeenShown && !m_gameData.DoesAnySaveExists()) {
        _continueGameButton->Owner().SetActive(false);
    }
    ShowDisplay(Owner(), isActive);
}

void MainMenuManagerMono::OnNewGame() {
    if (m_gameData.DoesAnySaveExists()) {
        _newGameConfirmWindow->SetActive(true);
        return;
    }
    // No reset happens on this path. Leaving a game for the menu without a save has already reset
    // it in LeaveToMenuMono::Leave.
    _switcher.ChangeManager();
}

void MainMenuManagerMono::OnYesPressed() {
    _newGameConfirmWindow->SetActive(false);
    // The reset comes before the switch, so the screens that react to the switch find the new
    // game's state and not the old one's.
    m_gameData.ResetGame();
    _switcher.ChangeManager();
}

void MainMenuManagerMono::OnNoPressed() {
    _newGameConfirmWindow->SetActive(false);
}

void MainMenuManagerMono::OnContinueGame() {
    m_gameData.LoadGame();
}

void MainMenuManagerMono::OnQuitPressed() {
    // Leaving is never one slip of the finger away.
    if (m_quitConfirmWindow) {
        m_quitConfirmWindow->SetActive(true);
        return;
    }
    QuitPressing();
}

void MainMenuManagerMono::QuitPressing() {
    // An empty std::function throws when called, so a menu built without a quit callback ignores
    // the request.
    if (m_quit) {
        m_quit();
    }
}

} // namespace turf
