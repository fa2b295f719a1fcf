/*
 * Builds a character from its authored parts, moving each into place. The starting statistics are
 * stored beside the live record and are not applied to it here; ResetStats() later copies them
 * over.
 */
#include "core/Character.h"

namespace turf {

// The type is spelled turf::CharacterData because inside this class the plain name means the
// accessor of that name.
Character::Character(std::string portrait, std::string portraitSelected, std::string portraitInfo,
                     turf::CharacterData characterData, Statistics startingStats)
    : _portrait(std::move(portrait)), _portraitSelected(std::move(portraitSelected)),
      _portraitInfo(std::move(portraitInfo)), _characterData(std::move(characterData)),
      _startingStats(std::move(startingStats)) {}

} // namespace turf
