#pragma once

#include "platform/ui/Geometry.h"

namespace turf {

class Node;

// The rectangle of a node, placed in its parent's rectangle by anchors.
//
// Coordinates are design units with y pointing up: anchors (0, 0) are the parent's lower-left corner,
// (1, 1) its upper-right corner. The node's size is the parent's size times (AnchorMax - AnchorMin)
// plus SizeDelta; its pivot point (Pivot, 0..1 inside its own rectangle) sits at AnchoredPosition from
// the anchor reference point (the anchors' rectangle at the pivot's fraction). A node without parent
// is a root: its size is SizeDelta and its pivot point is at AnchoredPosition in world space.
// World space is the design surface, (0, 0) at its lower-left corner.
class RectTransform {
public:
    explicit RectTransform(Node& owner) : m_owner(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Node& Owner() const { return m_owner; }

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    Vec2 LocalScale() const { return m_localScale; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    // Both anchors at once (a point when min == max, stretched otherwise).
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);

    // The node's width and height in its own units.
    Vec2 Size() const;
    // Sets SizeDelta so that Size() becomes size under the current anchors.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }

    // The rectangle in local units relative to the pivot point (x = -pivot.x * width, ...).
    turf::Rect LocalRect() const;

    // The pivot point relative to the parent's pivot point, in parent units.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    // The pivot point on the design surface.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    // The product of the local scales of this node and its ancestors.
    Vec2 WorldScale() const;
    // The rectangle on the design surface.
    turf::Rect WorldRect() const;
    // True when the design-surface point lies inside WorldRect.
    bool ContainsWorldPoint(Vec2 point) const { return WorldRect().Contains(point); }

private:
    void Changed();
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;

    Node& m_owner;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100.0f, 100.0f};
    Vec2 m_localScale{1.0f, 1.0f};
};

} // namespace turf
