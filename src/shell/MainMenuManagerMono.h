#pragma once

#include "core/Event.h"
#include "game/MusicChangerMono.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"

#include <functional>
#include <optional>

namespace turf {

class Button;
class IManagerSwitcher;
class Label;
class Node;

// The main menu: a new game (asking first when a saved game would be overwritten), continuing the
// saved game (offered only when a save or its backup exists), and leaving the game.
//
// Layout parts: "NewGameButton", "ContinueGameButton", "QuitButton" (optional; with
// "QuitConfirmWindow" holding "YesButton" and "NoButton" it asks first), "ConfirmWindow" with
// "YesButton" and "NoButton". When no copy of the saved game could be used, continuing is no longer
// offered (the game's notice window tells the player why).
class MainMenuManagerMono : public Component, public IManager {
public:
    MainMenuManagerMono(Node& owner, IShellGameState& gameData, IManagerSwitcher& switcher,
                        std::optional<MusicChangerMono> musicChanger, std::function<void()> quit);
    ~MainMenuManagerMono() override;

    IShellGameState& GameData() const override { return m_gameData; }
    void ActivateManager(bool isActive) override;

    // Closes the application.
    void QuitPressing();
    // The quit button: asks whether to leave (closes at once when the layout has no question).
    void OnQuitPressed();

    // Decides once per run, when the menu is first shown, whether continuing is offered.
    void OnEnable() override;
    // Offers continuing exactly when a save exists (the player came back to the menu from a game).
    void OfferContinue();
    // The back key: closes the open question, or asks whether to leave the game.
    void OnBack();

    Button& NewGameButton() const { return *_newGameButton; }
    Button& ContinueGameButton() const { return *_continueGameButton; }
    Node& NewGameConfirmWindow() const { return *_newGameConfirmWindow; }
    Button& YesButton() const { return *_yesButton; }
    Button& NoButton() const { return *_noButton; }
    // The question asked before leaving; nullptr when the layout has none.
    Node* QuitConfirmWindow() const { return m_quitConfirmWindow; }

private:
    void OnNewGame();
    void OnYesPressed();
    void OnNoPressed();
    void OnContinueGame();

    Button* _newGameButton;
    Button* _continueGameButton;
    Node* _newGameConfirmWindow;
    Button* _yesButton;
    Button* _noButton;
    Button* m_quitButton;
    Node* m_quitConfirmWindow;
    IShellGameState& m_gameData;
    IManagerSwitcher& _switcher;
    std::optional<MusicChangerMono> _musicChanger;
    std::function<void()> m_quit;
    bool m_hasBeenShown = false;
    Subscription m_saveNotices;
};

} // namespace turf
