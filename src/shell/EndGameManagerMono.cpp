/*
 * Plays the credits as one paused sequence that is built in the constructor and restarted on
 * activation. The end of the scroll hands over to the next screen through the switcher, while
 * deactivation hides the screen and cuts a running scroll short. The scrolling flag tells those
 * two endings apart.
 */
#include "shell/EndGameManagerMono.h"

#include "game/IManagerSwitcher.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/anim/Sequence.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"
#include "shell/ScreenDisplay.h"

namespace turf {

EndGameManagerMono::EndGameManagerMono(Node& owner, IShellGameState& gameData, IManagerSwitcher& switcher,
                                       Animator& animator, float safeAreaHeight, Settings settings)
    : Component(owner), m_gameData(gameData), _switcher(switcher), m_animator(animator),
      _scrollingObject(&owner.Require("CreditsPanel")), m_settings(settings) {
    // Negative y is downwards: a safe area 1920 high starts the panel at (0, -1920).
    _scrollingObject->Rect().SetAnchoredPosition({0.0f, -safeAreaHeight});
    m_startPosition = _scrollingObject->Rect().AnchoredPosition();

    _sequence = m_animator.CreateSequence();
    auto scroll = MoveWorldY(m_animator, _scrollingObject->Rect(), m_settings.scrollingObjectHeight,
                             m_settings.animationDuration);
    scroll->SetEase(Ease::Linear);
    _sequence->Append(scroll);
    _sequence->OnComplete([this] { OnScrollCompleted(); });
    _sequence->Pause();
}

void EndGameManagerMono::ActivateManager(bool isActive) {
    if (isActive) {
        ShowDisplay(Owner(), true);
        _scrollingObject->Rect().SetAnchoredPosition(m_startPosition);
        m_isScrolling = true;
        _sequence->Restart();
        // The game is wiped on entry, so leaving the credits early does not bring the old one
        // back.
        m_gameData.ResetGame();
        return;
    }
    ShowDisplay(Owner(), false);
    // Every switch deactivates every screen; only a scroll under way is cut short, and since the
    // screen is already being left it does not switch a second time.
    if (m_isScrolling) {
        m_isScrolling = false;
        _sequence->Kill();
        _scrollingObject->Rect().SetAnchoredPosition(m_startPosition);
    }
}

void EndGameManagerMono::OnScrollCompleted() {
    // Cleared before the switch, because the switch deactivates this screen too and would
    // otherwise kill the sequence from inside its own completion callback.
    m_isScrolling = false;
    _switcher.ChangeManager();
    _scrollingObject->Rect().SetAnchoredPosition(m_startPosition);
}

} // namespace turf
