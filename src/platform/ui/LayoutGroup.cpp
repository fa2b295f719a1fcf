/*
 * Places a node's active children one after another along an axis, with padding, spacing and
 * alignment across it. The setters only store a value and mark a change; positions move when Apply
 * runs. Apply first fits the node to its content if asked, using ContentLength, then measures the
 * space across and walks the children in order.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/Node.h"

namespace turf {

void LayoutGroup::SetAxis(LayoutAxis axis) {
    m_axis = axis;
    MarkChanged();
}
void LayoutGroup::SetSpacing(float spacing) {
    m_spacing = spacing;
    MarkChanged();
}
void LayoutGroup::SetPadding(turf::Padding padding) {
    m_padding = padding;
    MarkChanged();
}
void LayoutGroup::SetAlign(ChildAlign align) {
    m_align = align;
    MarkChanged();
}
void LayoutGroup::SetStretchAcross(bool stretch) {
    m_stretchAcross = stretch;
    MarkChanged();
}
void LayoutGroup::SetFitContent(bool fit) {
    m_fitContent = fit;
    MarkChanged();
}

// Three active children of 50 with spacing 10 and padding 5 at both ends give 10 + 150 + 20 = 180.
// With no active child only the padding remains.
float LayoutGroup::ContentLength() const {
    const bool vertical = m_axis == LayoutAxis::Vertical;
    float total = vertical ? m_padding.top + m_padding.bottom : m_padding.left + m_padding.right;
    int count = 0;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        const Vec2 size = child->Rect().Size();
        total += vertical ? size.y : size.x;
        ++count;
    }
    if (count > 1) {
        total += m_spacing * static_cast<float>(count - 1);
    }
    return total;
}

void LayoutGroup::Apply() {
    Node& owner = Owner();
    RectTransform& own = owner.Rect();
    const bool vertical = m_axis == LayoutAxis::Vertical;
    // Must come before the node's size is read below, since it may change that size.
    if (m_fitContent) {
        const Vec2 size = own.Size();
        own.SetSize(vertical ? Vec2{size.x, ContentLength()} : Vec2{ContentLength(), size.y});
    }
    const Vec2 ownSize = own.Size();
    const float across = vertical ? ownSize.x - m_padding.left - m_padding.right
                                  : ownSize.y - m_padding.top - m_padding.bottom;
    float along = vertical ? m_padding.top : m_padding.left;
    for (const auto& childPtr : owner.Children()) {
        Node& child = *childPtr;
        if (!child.ActiveSelf()) {
            continue;
        }
        RectTransform& r = child.Rect();
        // Placing through the top-left anchor makes the offsets independent of the child's pivot.
        Vec2 size = r.Size();
        // The size is read before this, as moving the anchors can change what a size relative to
        // the parent works out to. With both anchors on one point, the size delta set below is the
        // full size.
        r.SetAnchors({0, 1}, {0, 1});
        if (m_stretchAcross) {
            if (vertical) {
                size.x = across;
            } else {
                size.y = across;
            }
        }
        r.SetSizeDelta(size);
        // For 200 across and a child of 120, the slack is 80 and centring shifts by 40. A child
        // that is too large gives negative slack and, centred, sticks out equally on both sides.
        const float slack = across - (vertical ? size.x : size.y);
        const float shift = m_align == ChildAlign::Start    ? 0.0f
                            : m_align == ChildAlign::Center ? slack * 0.5f
                                                            : slack;
        const Vec2 pivot = r.Pivot();
        Vec2 topLeft;
        if (vertical) {
            // y points up and the anchor is at the top, so moving down is negative.
            topLeft = {m_padding.left + shift, -along};
        } else {
            topLeft = {along, -(m_padding.top + shift)};
        }
        // Moves from the top-left corner to the pivot: a 100 by 40 child with a centred pivot and
        // its corner at (20, -10) is placed at (70, -30).
        r.SetAnchoredPosition({topLeft.x + pivot.x * size.x, topLeft.y - (1.0f - pivot.y) * size.y});
        along += (vertical ? size.y : size.x) + m_spacing;
    }
}

} // namespace turf
