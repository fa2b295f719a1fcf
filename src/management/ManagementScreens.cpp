#include "management/ManagementScreens.h"

#include "management/MPRecapManagerMono.h"

namespace turf {

void AddManagementScreens(std::map<std::string, ShellScreens::ScreenFactory>& factories,
                          const PhaseScreenServices& services) {
    // Each screen of the week adds its factory here: "MPIntro", "MPMain", "MPRecap".

    // The week's results: resolving the week, its rows, and the way on to the chapter recap or game over.
    factories["MPRecap"] = [services](const ShellScreens::ScreenContext& context) {
        MPRecapManagerMono::AttachTo(context, services);
    };
}

} // namespace turf
