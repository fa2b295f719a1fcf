#pragma once

#include "core/GameTextWrapper.h"
#include "core/Language.h"

#include <optional>
#include <string>
#include <string_view>

namespace turf {

// The game's text table (authored). Every interface text is Text()[identifier][language].
class GameText {
public:
    GameText() = default;
    explicit GameText(GameTextWrapper gameTextWrapper) : _gameTextWrapper(std::move(gameTextWrapper)) {}
    GameText(const GameText&) = delete;
    GameText& operator=(const GameText&) = delete;

    // The table, built from the authored lists on the first read and kept from then on (every read
    // returns the same object). Throws std::invalid_argument on broken lists, and again on the next
    // read: a broken table is never half built.
    const GameTextTable& Text() const;

    // The texts of `identifier`; throws MissingTextError naming it when the table lacks it.
    const LanguageTexts& TextsOf(std::string_view identifier) const;
    // The text of `identifier` in `language`; throws MissingTextError when the identifier is missing
    // and gives nothing when only the language is missing (the caller decides what to show).
    std::optional<std::string> TextFor(std::string_view identifier, Language language) const;

    const GameTextWrapper& Wrapper() const { return _gameTextWrapper; }

private:
    GameTextWrapper _gameTextWrapper;
    mutable std::optional<GameTextTable> _text;
};

} // namespace turf
