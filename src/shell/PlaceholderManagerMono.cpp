/*
 * Activation goes straight to the screen's root node, nothing more.
 */
#include "shell/PlaceholderManagerMono.h"

#include "shell/ScreenDisplay.h"

namespace turf {

void PlaceholderManagerMono::ActivateManager(bool isActive) {
    ShowDisplay(Owner(), isActive);
}

} // namespace turf
