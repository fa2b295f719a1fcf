#include "action/ActionScreens.h"

namespace turf {

void AddActionScreens(std::map<std::string, ShellScreens::ScreenFactory>& factories,
                      const PhaseScreenServices& services) {
    // Each screen of the story adds its factory here: "APRecap", "APCharSelect", "APMain", "APTitle".
    (void)factories;
    (void)services;
}

} // namespace turf
