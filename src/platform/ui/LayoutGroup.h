#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace turf {

enum class LayoutAxis { Horizontal, Vertical };
enum class ChildAlign { Start, Center, End };

// Lines up the node's active children along one axis, in child order: left to right, or top to
// bottom; Padding inside the node's rectangle, Spacing between children. Each child keeps its own
// size along the axis; across the axis it is aligned by Align (Start = left or top) or, with
// StretchAcross, sized to the padded width (or height). With FitContent the node's own length
// along the axis becomes the children's total plus padding, as scrolled lists need.
// Children are placed through their anchors (top-left), so their authored anchors are overridden.
class LayoutGroup : public Component {
public:
    explicit LayoutGroup(Node& owner, LayoutAxis axis = LayoutAxis::Vertical)
        : Component(owner), m_axis(axis) {}

    LayoutAxis Axis() const { return m_axis; }
    void SetAxis(LayoutAxis axis);
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    const turf::Padding& Padding() const { return m_padding; }
    void SetPadding(turf::Padding padding);
    ChildAlign Align() const { return m_align; }
    void SetAlign(ChildAlign align);
    bool StretchAcross() const { return m_stretchAcross; }
    void SetStretchAcross(bool stretch);
    bool FitContent() const { return m_fitContent; }
    void SetFitContent(bool fit);

    // The length the children need along the axis: their sizes, the spacing between them and the
    // padding at both ends.
    float ContentLength() const;
    // Places the children now. The renderer and hit tests call it before using the rectangles.
    void Apply();

private:
    LayoutAxis m_axis;
    float m_spacing = 0.0f;
    turf::Padding m_padding{};
    ChildAlign m_align = ChildAlign::Start;
    bool m_stretchAcross = false;
    bool m_fitContent = false;
};

} // namespace turf
