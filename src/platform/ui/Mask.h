#pragma once

#include "platform/ui/Component.h"

namespace turf {

// Clips the node's descendants to its rectangle, for drawing and for touches: a child outside the
// mask is neither seen nor hit there.
class Mask : public Component {
public:
    using Component::Component;
};

} // namespace turf
