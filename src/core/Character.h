#pragma once

#include "core/CharacterData.h"
#include "core/SaveFileAccess.h"
#include "core/Statistics.h"

#include <string>

namespace turf {

// A gang member (authored): pictures, starting statistics and the live record. Pictures are
// picture names that the screens resolve through the asset loader. A character exists once for the
// whole run and everything else points at it, so it is neither copied nor moved.
class Character {
public:
    Character(std::string portrait, std::string portraitSelected, std::string portraitInfo,
              turf::CharacterData characterData, Statistics startingStats);
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // The card picture of the planning screen's characters bar.
    const std::string& Portrait() const { return _portrait; }
    // The selected-state variant (authored; no screen shows it).
    const std::string& PortraitSelected() const { return _portraitSelected; }
    // The picture of the information panel, mission slots, results rows and episode selection.
    const std::string& PortraitInfo() const { return _portraitInfo; }
    const turf::CharacterData& CharacterData() const { return _characterData; }
    turf::CharacterData& CharacterData() { return _characterData; }
    const Statistics& StartingStats() const { return _startingStats; }

    // Statistics back to the starting ones (a starting value outside 1..20 keeps the current value);
    // proficiencies become None.
    void ResetStats() { _characterData.Stats().Reset(_startingStats); }

private:
    friend struct SaveFileAccess;

    std::string _portrait;
    std::string _portraitSelected;
    std::string _portraitInfo;
    turf::CharacterData _characterData;
    Statistics _startingStats;
};

} // namespace turf
