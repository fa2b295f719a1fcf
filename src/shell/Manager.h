#pragma once

#include <cstdint>

namespace turf {

// The screens of the game by name. The flow itself works on flow nodes; the game intro and the
// end-of-game screen have no entry.
enum class Manager : std::int32_t {
    None = 0,
    MainMenu = 1,
    OptionsMenu = 2,
    MPIntro = 3,
    MPMain = 4,
    MPRecap = 5,
    APRecap = 6,
    APCharSelect = 7,
    APMain = 8,
    APTitle = 9,
    GameOver = 10,
};

} // namespace turf
