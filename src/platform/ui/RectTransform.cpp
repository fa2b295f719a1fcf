/*
 * Turns anchors, pivot, offset, size and scale into rectangles, in local units and on the design
 * surface. Sizes and positions are worked out at each read by walking up the parents; nothing is
 * cached, so a change to an ancestor shows at the next read. The plain setters tell the owner
 * through Changed only when a value differs. SetSize, SetLocalPosition and SetWorldPosition solve
 * backwards for SizeDelta or AnchoredPosition, so the anchors, the pivot and the parent must be
 * settled before them.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Node.h"

namespace turf {

void RectTransform::Changed() {
    m_owner.MarkChanged();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v != m_anchorMin) {
        m_anchorMin = v;
        Changed();
    }
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v != m_anchorMax) {
        m_anchorMax = v;
        Changed();
    }
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(Vec2 v) {
    if (v != m_pivot) {
        m_pivot = v;
        Changed();
    }
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v != m_anchoredPosition) {
        m_anchoredPosition = v;
        Changed();
    }
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v != m_sizeDelta) {
        m_sizeDelta = v;
        Changed();
    }
}
void RectTransform::SetLocalScale(Vec2 v) {
    if (v != m_localScale) {
        m_localScale = v;
        Changed();
    }
}

Vec2 RectTransform::ParentSize() const {
    const Node* parent = m_owner.Parent();
    return parent ? parent->Rect().Size() : Vec2{};
}

Vec2 RectTransform::Size() const {
    // In a parent 400 wide, anchors 0.25 and 0.75 with a delta of 20 give 400 * 0.5 + 20 = 220.
    // For a root, ParentSize is zero and only the delta remains.
    return ParentSize() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(size - ParentSize() * (m_anchorMax - m_anchorMin));
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    const Node* parent = m_owner.Parent();
    if (!parent) {
        return {};
    }
    const Rect parentRect = parent->Rect().LocalRect();
    const Vec2 parentSize = parentRect.Size();
    // With that parent's pivot at 0.5 its left edge is -200; anchors 0.25 to 0.75 and an own pivot
    // of 0 give -200 + 400 * 0.25 = -100.
    const Vec2 anchorPoint = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parentRect.Min() + parentSize * anchorPoint;
}

Vec2 RectTransform::LocalPosition() const {
    return AnchorReference() + m_anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 position) {
    SetAnchoredPosition(position - AnchorReference());
}

Vec2 RectTransform::WorldScale() const {
    Vec2 scale = m_localScale;
    for (const Node* n = m_owner.Parent(); n; n = n->Parent()) {
        scale = scale * n->Rect().LocalScale();
    }
    return scale;
}

Vec2 RectTransform::WorldPosition() const {
    const Node* parent = m_owner.Parent();
    if (!parent) {
        return m_anchoredPosition;
    }
    const RectTransform& p = parent->Rect();
    // The position is in parent units, so the parent's scale applies and this node's own scale
    // does not.
    return p.WorldPosition() + p.WorldScale() * LocalPosition();
}

void RectTransform::SetWorldPosition(Vec2 position) {
    const Node* parent = m_owner.Parent();
    if (!parent) {
        SetAnchoredPosition(position);
        return;
    }
    const RectTransform& p = parent->Rect();
    const Vec2 scale = p.WorldScale();
    // An axis scaled to zero cannot be inverted; it falls back to the parent's pivot point instead
    // of dividing by zero.
    const Vec2 local{scale.x != 0 ? (position.x - p.WorldPosition().x) / scale.x : 0.0f,
                     scale.y != 0 ? (position.y - p.WorldPosition().y) / scale.y : 0.0f};
    SetLocalPosition(local);
}

Rect RectTransform::WorldRect() const {
    const Rect local = LocalRect();
    const Vec2 scale = WorldScale();
    const Vec2 origin = WorldPosition();
    Rect r{origin.x + local.x * scale.x, origin.y + local.y * scale.y, local.width * scale.x,
           local.height * scale.y};
    // A negative scale mirrors the rectangle, so it is turned round to keep x the left edge: x 10
    // with width -30 becomes x -20 with width 30.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

} // namespace turf
