/*
 * Looks up one text and turns both an absent value and a thrown MissingTextError into an empty
 * string, logging only the error.
 */
#include "management/ResultsTexts.h"

#include "core/MissingTextError.h"
#include "platform/app/Log.h"

namespace turf {

std::string ResultsText(const IGameData& game, std::string_view key) {
    try {
        return game.GameTexts().TextFor(key, game.Language()).value_or(std::string());
    } catch (const MissingTextError& error) {
        Log::Error(error.what());
        return {};
    }
}

} // namespace turf
