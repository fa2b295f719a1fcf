#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace turf {

// Press, release and tap notifications for any node. The node catches touches over its rectangle
// while it has a listener. Positions are on the design surface.
//  - Pressed: the pointer went down on this node (it was the topmost node catching touches).
//  - Released: the pointer that went down here came up, wherever it is now.
//  - Tapped: it came up inside this node's rectangle and was not taken over by a scroll drag.
class PointerListener : public Component {
public:
    using Component::Component;

    Event<Vec2> Pressed;
    Event<Vec2> Released;
    Event<Vec2> Tapped;

    bool CatchesPointer() const override { return true; }
};

} // namespace turf
