#include "management/ManagementScreens.h"

namespace turf {

void AddManagementScreens(std::map<std::string, ShellScreens::ScreenFactory>& factories,
                          const PhaseScreenServices& services) {
    // Each screen of the week adds its factory here: "MPIntro", "MPMain", "MPRecap".
    (void)factories;
    (void)services;
}

} // namespace turf
