#pragma once

#include "core/Event.h"
#include "game/MusicChangerMono.h"
#include "platform/anim/Ease.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "shell/IManager.h"

#include <memory>
#include <optional>

namespace turf {

class Animator;
class IManagerSwitcher;
class Node;
class Picture;
class Sequence;

// The picture sequence after a new game: the intro picture fades in, the screen pans far to the left,
// the picture fades out; then the music turns to the action-phase track and the game goes on to the
// next screen. Every showing plays it from the start.
class GameIntroManagerMono : public Component, public IManager {
public:
    struct Settings {
        double fadeInDuration = 1.0;
        double panStartTime = 1.0;
        double panDuration = 6.0;
        Ease panEase = Ease::InOutSine;
        double fadeOutStartTime = 6.5;
        double fadeOutDuration = 1.0;
    };

    static constexpr Vec2 PAN_TARGET{-2400.0f, 0.0f};

    GameIntroManagerMono(Node& owner, IShellGameState& gameData, IManagerSwitcher& switcher,
                         Animator& animator, std::optional<MusicChangerMono> musicChanger, Settings settings);

    IShellGameState& GameData() const override { return m_gameData; }
    void ActivateManager(bool isActive) override;

    // A tap on the intro: it jumps to its end, and the music switch and the hand-over happen once, as
    // when it plays out.
    void Skip();

    // The length of the whole sequence: the latest end among its three steps.
    double SequenceDuration() const;
    const std::shared_ptr<Sequence>& IntroSequence() const { return _sequence; }
    Picture& IntroPicture() const { return *m_picture; }

private:
    void OnSequenceCompleted();

    Settings m_settings;
    IShellGameState& m_gameData;
    Animator& m_animator;
    Picture* m_picture;
    std::shared_ptr<Sequence> _sequence;
    IManagerSwitcher& _switcher;
    Vec2 m_startPosition;
    std::optional<MusicChangerMono> _musicChanger;
    bool m_handingOver = false;
    Subscription m_tapped;
};

} // namespace turf
