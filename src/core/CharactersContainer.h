#pragma once

#include "core/Character.h"

#include <memory>
#include <string_view>
#include <vector>

namespace turf {

// Every character of the game (authored), in authored order. Owns the characters; the roster, the
// episode party and the missions point at them.
class CharactersContainer {
public:
    CharactersContainer() = default;
    explicit CharactersContainer(std::vector<std::unique_ptr<Character>> characters);
    CharactersContainer(const CharactersContainer&) = delete;
    CharactersContainer& operator=(const CharactersContainer&) = delete;

    // The characters in authored order (the pointers stay valid as long as the container lives).
    const std::vector<Character*>& Characters() const { return _characters; }

    // The first character whose name is exactly `name`; nullptr when none.
    Character* FindByName(std::string_view name) const;

    // ResetStats() on every character in list order (a new game).
    void ResetStats();

private:
    std::vector<std::unique_ptr<Character>> _owned;
    std::vector<Character*> _characters;
};

} // namespace turf
