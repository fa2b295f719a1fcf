#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

#include <memory>

namespace turf {

class Animator;
class PunchTween;

// The pulse of a tutorial window's pointer: while its node is shown, the pointer punches its scale out
// and back again and again, so the eye finds what the window explains; hidden, it stops where it is.
class TutorialScopeAnimatorMono : public Component {
public:
    struct Settings {
        Vec2 _punchVector{0.25f, 0.25f};
        double _animationDuration = 0.9;
        int _vibrato = 2;
        float _elasticity = 0.5f;
    };

    TutorialScopeAnimatorMono(Node& owner, Animator& animator, Settings settings);
    ~TutorialScopeAnimatorMono() override;

    void OnEnable() override;
    void OnDisable() override;

    bool IsAnimating() const;

private:
    Animator& m_animator;
    Settings m_settings;
    Vec2 m_restScale{1.0f, 1.0f};
    std::shared_ptr<PunchTween> m_animation;
};

} // namespace turf
