#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace turf {

class Node;

// A horizontal slider between MinValue and MaxValue. Pressing or dragging along the node's width sets
// the value; the Fill node's right anchor and the Handle node's anchors follow the value. The whole
// knob takes presses, also where it stands out past the ends of the track, and a press on the knob
// grabs it where it is instead of jumping it under the finger.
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

    // True when a design-surface point lies on the knob (the Handle node's rectangle).
    bool HandleContains(Vec2 point) const;
    // A finger went down at x: on the knob it takes hold of it, elsewhere the value jumps there.
    void BeginDrag(float x);
    // The finger moved to x.
    void DragTo(float x);
    // The finger came up: ValueCommitted tells the value it left.
    void EndDrag();

    // Every change of the value, while the finger moves too.
    Event<float> ValueChanged;
    // The value a drag or press ended on, once the finger lifts: the moment to store it.
    Event<float> ValueCommitted;

    bool CatchesPointer() const override { return true; }

private:
    void Refresh();

    float m_value = 0.0f;
    float m_min = 0.0f;
    float m_max = 1.0f;
    Node* m_fill = nullptr;
    Node* m_handle = nullptr;
    bool m_inputEnabled = true;
    // How far right of the finger the knob's centre was when it was taken hold of.
    float m_grabOffset = 0.0f;
};

} // namespace turf
