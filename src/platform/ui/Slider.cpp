/*
 * Keeps a value inside a range and shows it by moving the anchors of the fill and handle nodes.
 * Pointer positions become values in SetFromWorldX and pass through SetValue, which raises
 * ValueChanged only on a real change. BeginDrag, DragTo and EndDrag share the grab offset, which
 * must last for the whole drag.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Node.h"

#include <algorithm>

namespace turf {

void Slider::SetValue(float value) {
    value = std::clamp(value, m_min, m_max);
    if (value == m_value) {
        return;
    }
    m_value = value;
    Refresh();
    ValueChanged.Raise(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = std::clamp(value, m_min, m_max);
    Refresh();
}

void Slider::SetRange(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    m_min = min;
    m_max = max;
    SetValue(m_value);
    // SetValue returns early when the value still fits, yet its fraction may have changed: 5 is
    // 0.5 of 0..10 but 0.25 of 0..20.
    Refresh();
}

float Slider::NormalizedValue() const {
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::SetFill(Node* fill) {
    m_fill = fill;
    Refresh();
}

void Slider::SetHandle(Node* handle) {
    m_handle = handle;
    Refresh();
}

void Slider::SetFromWorldX(float x) {
    const Rect r = Owner().Rect().WorldRect();
    if (r.width <= 0) {
        return;
    }
    const float t = std::clamp((x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(m_min + t * (m_max - m_min));
}

bool Slider::HandleContains(Vec2 point) const {
    return m_handle && m_handle->ActiveInHierarchy() && m_handle->Rect().ContainsWorldPoint(point);
}

void Slider::BeginDrag(float x) {
    m_grabOffset = 0.0f;
    if (m_handle && m_handle->ActiveInHierarchy()) {
        const Rect knob = m_handle->Rect().WorldRect();
        if (x >= knob.x && x <= knob.x + knob.width) {
            // A knob spanning 90 to 110 pressed at 95 gives an offset of 5, so a move to 97 puts
            // its centre at 102.
            m_grabOffset = knob.x + knob.width / 2.0f - x;
            return;
        }
    }
    SetFromWorldX(x);
}

void Slider::DragTo(float x) {
    SetFromWorldX(x + m_grabOffset);
}

void Slider::EndDrag() {
    m_grabOffset = 0.0f;
    // Raised even when the drag left the value unchanged.
    ValueCommitted.Raise(m_value);
}

void Slider::Refresh() {
    const float t = NormalizedValue();
    if (m_fill) {
        RectTransform& f = m_fill->Rect();
        f.SetAnchors({f.AnchorMin().x, f.AnchorMin().y}, {t, f.AnchorMax().y});
    }
    if (m_handle) {
        RectTransform& h = m_handle->Rect();
        h.SetAnchors({t, h.AnchorMin().y}, {t, h.AnchorMax().y});
    }
    MarkChanged();
}

} // namespace turf
