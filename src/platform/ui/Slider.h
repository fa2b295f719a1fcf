#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

namespace turf {

class Node;

// A horizontal slider between MinValue and MaxValue. Pressing or dragging along the node's width sets
// the value; the Fill node's right anchor and the Handle node's anchors follow the value.
class Slider : public Component {
public:
    using Component::Component;

    float Value() const { return m_value; }
    // Clamps into the range; raises ValueChanged when the value changes.
    void SetValue(float value);
    // Sets the value without notification (for filling a screen from stored options).
    void SetValueWithoutNotify(float value);
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    // 0..1 within the range.
    float NormalizedValue() const;

    Node* Fill() const { return m_fill; }
    void SetFill(Node* fill);
    Node* Handle() const { return m_handle; }
    void SetHandle(Node* handle);

    bool InputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }

    // Sets the value from a design-surface x position over the slider.
    void SetFromWorldX(float x);

    Event<float> ValueChanged;

    bool CatchesPointer() const override { return true; }

private:
    void Refresh();

    float m_value = 0.0f;
    float m_min = 0.0f;
    float m_max = 1.0f;
    Node* m_fill = nullptr;
    Node* m_handle = nullptr;
    bool m_inputEnabled = true;
};

} // namespace turf
