#pragma once

#include "shell/PhaseScreenServices.h"
#include "shell/ShellScreens.h"

#include <map>
#include <string>

namespace turf {

// Registers the story's screens (chapter recap, character selection, episode, title) by their flow names, so
// that the screen builder puts their controllers on the screens it builds from their layouts.
void AddActionScreens(std::map<std::string, ShellScreens::ScreenFactory>& factories,
                      const PhaseScreenServices& services);

} // namespace turf
