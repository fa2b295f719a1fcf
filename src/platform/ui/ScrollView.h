#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace turf {

class Node;

// A vertical scroll view: the node is the viewport (it clips like a Mask) and Content (by default its
// first child) slides up and down inside it. Dragged by the pointer, it flings on release and slows
// down by DecelerationRate per second; it never scrolls past either end.
// The normalized position is 1 at the top of the content and 0 at its bottom.
class ScrollView : public Component {
public:
    using Component::Component;

    // The content node; nullptr means the first child.
    Node* Content() const;
    void SetContent(Node* content) { m_content = content; }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // (horizontal, vertical); the horizontal part is always 0 for this vertical view.
    Vec2 NormalizedPosition() const { return {0.0f, VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 position) { SetVerticalNormalizedPosition(position.y); }

    // How far the content's top is above the viewport's top, in the viewport's units (0 = at the top).
    float Offset() const;
    void SetOffset(float offset);
    // The largest Offset: content height minus viewport height, or 0.
    float ScrollableLength() const;

    // With input off the view ignores drags (taps still reach its rows).
    bool InputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled);

    // The fraction of the fling speed kept after one second.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    // Units per second upward (positive moves the content up).
    float Velocity() const { return m_velocity; }

    // Pointer driving, in world units; the router calls these. Drag moves by the pointer's vertical
    // travel; EndDrag starts the fling with the recent drag speed.
    void BeginDrag(double now);
    void Drag(float worldDeltaY, double now);
    void EndDrag(double now);
    bool Dragging() const { return m_dragging; }

    // Advances the fling; true while the content is still moving.
    bool Update(double dt);

    bool CatchesPointer() const override { return true; }

private:
    Node* m_content = nullptr;
    bool m_inputEnabled = true;
    bool m_dragging = false;
    float m_velocity = 0.0f;
    float m_decelerationRate = 0.135f;
    double m_lastDragTime = 0.0;
};

} // namespace turf
