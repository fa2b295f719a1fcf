#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace turf {

class Node;

// Fits a screen's top rectangle into the device's safe area (the part not covered by notches and
// rounded corners). Applied once, when made.
class SafeAreaMono : public Component {
public:
    // safeArea and screenSize in screen pixels, y up from the lower edge.
    SafeAreaMono(Node& owner, Rect safeArea, Vec2 screenSize);

    void ApplySafeArea(Rect r);

private:
    Vec2 m_screenSize;
};

} // namespace turf
