/*
 * Slides a content node vertically inside its viewport, by drag, by fling or by a set position.
 * The scroll position is not stored: Offset derives it from the content's rectangle, and SetOffset
 * clamps the target and shifts the content, so both ends hold for all ways of moving. A drag runs
 * BeginDrag, Drag, EndDrag and leaves a velocity behind, which Update then plays out frame by
 * frame.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Node.h"

#include <algorithm>
#include <cmath>

namespace turf {

Node* ScrollView::Content() const {
    if (m_content) {
        return m_content;
    }
    return Owner().ChildCount() > 0 ? &Owner().Child(0) : nullptr;
}

float ScrollView::ScrollableLength() const {
    const Node* content = Content();
    if (!content) {
        return 0.0f;
    }
    const float contentHeight = content->Rect().Size().y * content->Rect().LocalScale().y;
    return std::max(0.0f, contentHeight - Owner().Rect().Size().y);
}

float ScrollView::Offset() const {
    const Node* content = Content();
    if (!content) {
        return 0.0f;
    }
    const RectTransform& r = content->Rect();
    // Both tops are measured from the viewport's pivot. A viewport 200 high with pivot 0.5 has its
    // top at 100; content with pivot 1 at local y 130 has its top at 130, so the offset is 30.
    const float contentTop = r.LocalPosition().y + (1.0f - r.Pivot().y) * r.Size().y * r.LocalScale().y;
    const float viewTop = Owner().Rect().LocalRect().Max().y;
    return contentTop - viewTop;
}

void ScrollView::SetOffset(float offset) {
    Node* content = Content();
    if (!content) {
        return;
    }
    offset = std::clamp(offset, 0.0f, ScrollableLength());
    const float move = offset - Offset();
    if (move != 0.0f) {
        const Vec2 p = content->Rect().AnchoredPosition();
        // Moving by the difference works under any anchors and pivot of the content.
        content->Rect().SetAnchoredPosition({p.x, p.y + move});
    }
}

float ScrollView::VerticalNormalizedPosition() const {
    const float length = ScrollableLength();
    if (length <= 0.0f) {
        // Content that fits has nowhere to scroll and counts as being at the top; this also avoids
        // dividing by zero.
        return 1.0f;
    }
    return std::clamp(1.0f - Offset() / length, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    m_velocity = 0.0f;
    SetOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * ScrollableLength());
}

void ScrollView::SetInputEnabled(bool enabled) {
    m_inputEnabled = enabled;
    if (!enabled) {
        m_dragging = false;
        m_velocity = 0.0f;
    }
}

void ScrollView::BeginDrag(double now) {
    m_dragging = true;
    m_velocity = 0.0f;
    m_lastDragTime = now;
}

void ScrollView::Drag(float worldDeltaY, double now) {
    if (!m_dragging) {
        return;
    }
    const float scale = Owner().Rect().WorldScale().y;
    const float delta = scale != 0.0f ? worldDeltaY / scale : 0.0f;
    SetOffset(Offset() + delta);
    const double dt = now - m_lastDragTime;
    // Events with the same time still move the content but give no speed. Starting from rest, two
    // steps at 100 units per second bring the velocity to 50, then 75.
    if (dt > 0.0) {
        // Smoothed, so one jittery event does not decide the fling.
        const float instant = static_cast<float>(delta / dt);
        m_velocity = m_velocity * 0.5f + instant * 0.5f;
        m_lastDragTime = now;
    }
}

void ScrollView::EndDrag(double now) {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    // A finger that rested before lifting does not fling.
    if (now - m_lastDragTime > 0.1) {
        m_velocity = 0.0f;
    }
}

bool ScrollView::Update(double dt) {
    if (m_dragging || m_velocity == 0.0f || dt <= 0.0) {
        return false;
    }
    const float before = Offset();
    SetOffset(before + m_velocity * static_cast<float>(dt));
    // The power makes the slowdown independent of the frame rate: two half-second steps slow it as
    // much as one full second.
    m_velocity *= static_cast<float>(std::pow(m_decelerationRate, dt));
    // Ends the fling below one unit per second, or when the clamp in SetOffset lets the content
    // move no further.
    if (std::fabs(m_velocity) < 1.0f || Offset() == before) {
        m_velocity = 0.0f;
    }
    return m_velocity != 0.0f;
}

} // namespace turf
