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
