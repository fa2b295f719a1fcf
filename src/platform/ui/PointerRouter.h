#pragma once

#include "core/Event.h"
#include "platform/ui/Geometry.h"

namespace turf {

class Node;
class ScrollView;
class Slider;

// Routes the one pointer (mouse or first finger) into a tree: hit testing, press / release / tap,
// scroll drags and flings, slider drags. Positions are on the design surface (y up).
//
// A press goes to the topmost node that catches touches (drawn last; active; no Group with input off
// above it; inside every Mask and ScrollView above it). Its release raises Released there, and
// Tapped plus the Button's handlers when the pointer comes up inside that node, unless the movement
// became a scroll drag. A node destroyed, deactivated or switched off meanwhile gets no tap.
//
// A tap after which something else lies under the finger (its screen was switched, its window closed,
// a window opened over it) holds every press for TAP_HOLD_SECONDS: the second tap of a double tap
// never reaches what appeared under the first.
class PointerRouter {
public:
    // Longer than the gap between the two taps of a quick double tap.
    static constexpr double TAP_HOLD_SECONDS = 0.4;

    explicit PointerRouter(Node& root);
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;
    ~PointerRouter();

    // The topmost node catching touches at this point, or nullptr.
    static Node* HitTest(Node& root, Vec2 point);
    // True when the node and every ancestor are active and no Group above switches input off.
    static bool InputReaches(const Node& node);

    void Press(Vec2 point, double now);
    void Move(Vec2 point, double now);
    void Release(Vec2 point, double now);
    // Forgets the pointer without a tap (the window lost focus, the screen changed).
    void Cancel();

    // Advances flings; true while any scroll view still moves.
    bool Update(double dt);
    bool IsAnimating() const;

    bool IsPressed() const { return m_pressed; }
    // True while presses are held after a tap that changed what lies under the finger.
    bool HoldsPressesAt(double now) const;
    Node* PressedNode() const { return m_target; }

    // How far (design units) the pointer travels before a press over a scroll view becomes a drag.
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float threshold) { m_dragThreshold = threshold; }

private:
    void Track(Node* node, Subscription& token, Node*& slot);

    Node& m_root;
    bool m_pressed = false;
    bool m_dragging = false;
    Vec2 m_pressPoint{};
    Vec2 m_lastPoint{};
    Node* m_target = nullptr;
    Node* m_scrollNode = nullptr;
    Node* m_flingNode = nullptr;
    Subscription m_targetGone;
    Subscription m_scrollGone;
    Subscription m_flingGone;
    float m_dragThreshold = 24.0f;
    double m_holdUntil = -1.0;
};

} // namespace turf
