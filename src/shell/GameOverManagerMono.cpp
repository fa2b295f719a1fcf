/*
 * Shows or hides the screen's node; activation starts nothing else.
 */
#include "shell/GameOverManagerMono.h"

#include "shell/ScreenDisplay.h"

namespace turf {

void GameOverManagerMono::ActivateManager(bool isActive) {
    ShowDisplay(Owner(), isActive);
}

} // namespace turf
