#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

#include <memory>

namespace turf {

class Animator;
class PunchTween;

// The pulse of a tutorial window's pointer: when its node is shown, the pointer punches its scale out
// and back a few times, so the eye finds what the window explains, then rests at its own size, so a
// note left on screen lets the screen fall idle (nothing drawn, the battery spared); hidden, it stops
// where it is.
class TutorialScopeAnimatorMono : public Component {
public:
    struct Settings {
        Vec2 _punchVector{0.25f, 0.25f};
        double _animationDuration = 0.9;
        int _vibrato = 2;
        float _elasticity = 0.5f;
        // Punches per showing; at least one.
        int _pulses = 4;
    };

    TutorialScopeAnimatorMono(Node& owner, Animator& animator, Settings settings);
    ~TutorialScopeAnimatorMono() override;

    void OnEnable() override;
    void OnDisable() override;

    // Pulsing now (false once the pulses of this showing are over).
    bool IsAnimating() const;

private:
    Animator& m_animator;
    Settings m_settings;
    Vec2 m_restScale{1.0f, 1.0f};
    std::shared_ptr<PunchTween> m_animation;
};

} // namespace turf
