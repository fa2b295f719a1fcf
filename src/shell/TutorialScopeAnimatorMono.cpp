/*
 * Runs a scale punch on its node from OnEnable to OnDisable. The constructor records the resting
 * scale before any punch can change it, and each start returns to that scale.
 */
#include "shell/TutorialScopeAnimatorMono.h"

#include "platform/anim/NodeTweens.h"
#include "platform/ui/Node.h"

namespace turf {

TutorialScopeAnimatorMono::TutorialScopeAnimatorMono(Node& owner, Animator& animator, Settings settings)
    : Component(owner), m_animator(animator), m_settings(settings), m_restScale(owner.Rect().LocalScale()) {
    // A node already showing starts pulsing here; during construction the call reaches this
    // class's own OnEnable.
    if (owner.ActiveInHierarchy()) {
        OnEnable();
    }
}

TutorialScopeAnimatorMono::~TutorialScopeAnimatorMono() {
    if (m_animation) {
        m_animation->Kill();
    }
}

void TutorialScopeAnimatorMono::OnEnable() {
    // Two live tweens would both write the same scale.
    if (m_animation) {
        m_animation->Kill();
    }
    // Every showing starts from the pointer's own size, not from wherever the last one stopped.
    Owner().Rect().SetLocalScale(m_restScale);
    m_animation = PunchScale(m_animator, Owner().Rect(), m_settings._punchVector,
                             m_settings._animationDuration, m_settings._vibrato, m_settings._elasticity);
    // Settings of 0 or -3 pulses still give one punch.
    m_animation->SetLoops(m_settings._pulses < 1 ? 1 : m_settings._pulses);
}

void TutorialScopeAnimatorMono::OnDisable() {
    if (m_animation) {
        m_animation->Kill();
        m_animation.reset();
    }
}

bool TutorialScopeAnimatorMono::IsAnimating() const {
    return m_animation != nullptr && m_animation->IsActive();
}

} // namespace turf
