/*
 * Turns the identifier macro of the header into a list that can be walked at run time, and
 * composes the identifiers of mission types and categories from their names. The composed ones are
 * not checked against the list.
 */
#include "core/GameTextConstsContainer.h"

namespace turf {

const std::vector<std::string>& GameTextConstsContainer::TextIDs() {
    // Built on the first call and kept for the whole run, so later calls return the same list.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        list.reserve(TEXT_ID_COUNT);
// Uses the constant and ignores the literal: X(YES, "Yes") becomes list.emplace_back(YES), which
// adds "Yes". The list thus follows the macro without being kept by hand.
#define TURF_LIST_TEXT_ID(name, text) list.emplace_back(name);
        TURF_GAME_TEXT_IDS(TURF_LIST_TEXT_ID)
#undef TURF_LIST_TEXT_ID
        return list;
    }();
    return ids;
}

// For example, "Bank Robbery" gives "MP Type Bank Robbery", the same text as MP_TYPE_BANK_ROBBERY.
// The name goes in unchanged, so case and spaces matter.
std::string GameTextConstsContainer::MissionTypeTextID(std::string_view typeName) {
    return "MP Type " + std::string(typeName);
}

// A value without an enumerator has an empty name, which leaves just the prefix "MP Category "
// with its trailing space.
std::string GameTextConstsContainer::MissionCategoryTextID(TypeCategory category) {
    return "MP Category " + std::string(EnumName(category));
}

} // namespace turf
