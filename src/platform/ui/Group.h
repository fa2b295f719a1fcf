#pragma once

#include "platform/ui/Component.h"

namespace turf {

// Fades a whole subtree (its opacity multiplies every picture and label under it) and switches its
// touch input: with input off, nothing in the subtree is hit and touches go to what lies beneath.
// A screen's input switch is a Group on the screen's root node.
class Group : public Component {
public:
    using Component::Component;

    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity);

    bool InputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }

private:
    float m_opacity = 1.0f;
    bool m_inputEnabled = true;
};

} // namespace turf
