/*
 * Shows or hides the owner's display by passing the flag on.
 */
#include "game/screens/GameOverManagerMono.h"

#include "game/screens/ScreenDisplay.h"

namespace turf {

void GameOverManagerMono::ActivateManager(bool isActive) {
    ShowDisplay(Owner(), isActive);
}

} // namespace turf
