#pragma once

#include "game/IGameData.h"

#include <string>
#include <string_view>

namespace turf {

// The text of `key` in the player's language for a label the results screen fills itself. A language
// the table lacks gives nothing; a key the table lacks (a mission type a newer content renamed under
// an old save) gives nothing too, and says which key once in the error log, instead of ending the game.
std::string ResultsText(const IGameData& game, std::string_view key);

} // namespace turf
