#pragma once

#include "platform/ui/Node.h"

namespace turf {

// A screen's own display: the screen's root node, shown and hidden as a whole.
inline void ShowDisplay(Node& screen, bool isShown) {
    screen.SetActive(isShown);
}

} // namespace turf
