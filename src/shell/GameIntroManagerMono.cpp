/*
 * Builds the intro once as a paused timeline of fade-in, pan and fade-out, and replays it on each
 * activation. Playing to the end and skipping by tap share one completion handler, which changes
 * the music, hides the screen and asks the switcher for the next one. The hand-over flag marks the
 * time that handler is running, so calls that come back into this class during the switch leave
 * the sequence alone.
 */
#include "shell/GameIntroManagerMono.h"

#include "game/IManagerSwitcher.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/anim/Sequence.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "shell/ScreenDisplay.h"

#include <algorithm>
#include <stdexcept>

namespace turf {

GameIntroManagerMono::GameIntroManagerMono(Node& owner, IShellGameState& gameData, IManagerSwitcher& switcher,
                                           Animator& animator, std::optional<MusicChangerMono> musicChanger,
                                           Settings settings)
    : Component(owner), m_settings(settings), m_gameData(gameData), m_animator(animator),
      m_picture(owner.GetInChildren<Picture>(true)), _switcher(switcher),
      m_startPosition(owner.Rect().AnchoredPosition()), _musicChanger(musicChanger) {
    if (!m_picture) {
        throw std::runtime_error(owner.Path() + ": the game intro needs a picture to fade");
    }
    m_picture->SetOpacity(0.0f);

    _sequence = m_animator.CreateSequence();
    _sequence->Insert(0.0, Fade(m_animator, *m_picture, 1.0f, m_settings.fadeInDuration));
    auto pan = MoveAnchored(m_animator, owner.Rect(), PAN_TARGET, m_settings.panDuration);
    pan->SetEase(m_settings.panEase);
    // Steps are placed by absolute time, so they may overlap: by default the pan runs from 1 to 7
    // seconds and the fade-out from 6.5 to 7.5.
    _sequence->Insert(m_settings.panStartTime, pan);
    _sequence->Insert(m_settings.fadeOutStartTime,
                      Fade(m_animator, *m_picture, 0.0f, m_settings.fadeOutDuration));
    _sequence->OnComplete([this] { OnSequenceCompleted(); });
    _sequence->Pause();
    // The whole screen takes taps: any of them skips the intro.
    PointerListener* listener = owner.Get<PointerListener>();
    // An existing listener on the node is reused, and one is added only when there is none.
    if (!listener) {
        listener = &owner.Add<PointerListener>();
    }
    m_tapped = listener->Tapped.Subscribe([this](Vec2) { Skip(); });
}

void GameIntroManagerMono::Skip() {
    // A tap counts only while the screen is active and its sequence alive, and not during the
    // hand-over, so it cannot trigger a second switch.
    if (m_handingOver || !Owner().ActiveSelf() || !_sequence->IsActive()) {
        return;
    }
    _sequence->Complete();
}

double GameIntroManagerMono::SequenceDuration() const {
    // With the default settings the ends are 1, 7 and 7.5, so the result is 7.5 seconds.
    return std::max({m_settings.fadeInDuration, m_settings.panStartTime + m_settings.panDuration,
                     m_settings.fadeOutStartTime + m_settings.fadeOutDuration});
}

void GameIntroManagerMono::ActivateManager(bool isActive) {
    if (!isActive) {
        ShowDisplay(Owner(), false);
        // Left half-way by another switch: the rest of the sequence must not switch again later.
        if (!m_handingOver && _sequence->IsActive()) {
            _sequence->Kill();
            Owner().Rect().SetAnchoredPosition(m_startPosition);
        }
        return;
    }
    ShowDisplay(Owner(), true);
    if (_musicChanger) {
        _musicChanger->ChangeMusicEvent();
    }
    // Before the first run the tweens have no start values to go back to: set them by hand.
    m_picture->SetOpacity(0.0f);
    Owner().Rect().SetAnchoredPosition(m_startPosition);
    _sequence->Restart();
}

void GameIntroManagerMono::OnSequenceCompleted() {
    // Set across ChangeManager, which can deactivate this screen: ActivateManager(false) then only
    // hides it and does not kill the sequence whose callback is still running.
    m_handingOver = true;
    if (_musicChanger) {
        _musicChanger->ChangeToAPEvent();
    }
    ShowDisplay(Owner(), false);
    _switcher.ChangeManager();
    m_handingOver = false;
    // The node goes back only after it was hidden, so the jump from the pan's end is not seen.
    Owner().Rect().SetAnchoredPosition(m_startPosition);
}

} // namespace turf
