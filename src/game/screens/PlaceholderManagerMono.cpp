/*
 * Shows or hides the owner's display by passing the flag on.
 */
#include "game/screens/PlaceholderManagerMono.h"

#include "game/screens/ScreenDisplay.h"

namespace turf {

void PlaceholderManagerMono::ActivateManager(bool isActive) {
    ShowDisplay(Owner(), isActive);
}

} // namespace turf
