/*
 * Turns the "art" and "changeColors" members a layout carries into a filled ResultsArt, or throws
 * at the first entry that does not fit. From fetches the two objects and hands them to small
 * helpers that check and copy one entry or one list. Every helper knows the JSON path it stands
 * at, so the error can name the exact spot.
 */
#include "management/ResultsArt.h"

#include "platform/layout/Layout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace turf {

namespace {

[[noreturn]] void Fail(const Layout& layout, const std::string& where, const std::string& what) {
    throw std::runtime_error(layout.File() + ": " + where + ": " + what);
}

// The result refers into object, so it must not outlive the layout's JSON. The check also guards
// the const operator[] below, which must not be called with an absent key.
const nlohmann::json& Member(const Layout& layout, const nlohmann::json& object, const std::string& where,
                             const char* name) {
    if (!object.is_object() || !object.contains(name)) {
        Fail(layout, where + "/" + name, "is missing");
    }
    return object[name];
}

std::string Sprite(const Layout& layout, const nlohmann::json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        Fail(layout, where, "must be a picture's name");
    }
    return value.get<std::string>();
}

// The list must hold exactly N names: with N = 3, both 2 and 4 entries throw. A bad second entry
// of "results" is reported as "/art/results/1".
template <std::size_t N>
std::array<std::string, N> Sprites(const Layout& layout, const nlohmann::json& art, const char* name) {
    const nlohmann::json& list = Member(layout, art, "/art", name);
    const std::string where = std::string("/art/") + name;
    if (!list.is_array() || list.size() != N) {
        Fail(layout, where, "must list " + std::to_string(N) + " pictures");
    }
    std::array<std::string, N> sprites;
    for (std::size_t i = 0; i < N; ++i) {
        sprites[i] = Sprite(layout, list[i], where + "/" + std::to_string(i));
    }
    return sprites;
}

Color ColorOf(const Layout& layout, const nlohmann::json& colors, const char* name) {
    const nlohmann::json& value = Member(layout, colors, "/changeColors", name);
    // A value that is not a string skips FromHex, so a wrong type and an unreadable colour end in
    // the same error.
    const auto color = value.is_string() ? Color::FromHex(value.get<std::string>()) : std::nullopt;
    if (!color) {
        Fail(layout, std::string("/changeColors/") + name, "must be a colour \"#RRGGBB\"");
    }
    return *color;
}

} // namespace

ResultsArt ResultsArt::From(const Layout& layout) {
    const nlohmann::json& extra = layout.Extra();
    // The empty path stands for the root, which makes a missing member read "/art".
    const nlohmann::json& art = Member(layout, extra, "", "art");
    const nlohmann::json& colors = Member(layout, extra, "", "changeColors");
    ResultsArt result;
    result.results = Sprites<3>(layout, art, "results");
    result.resources = Sprites<3>(layout, art, "resources");
    result.statistics = Sprites<6>(layout, art, "statistics");
    result.starFull = Sprite(layout, Member(layout, art, "/art", "starFull"), "/art/starFull");
    result.starEmpty = Sprite(layout, Member(layout, art, "/art", "starEmpty"), "/art/starEmpty");
    result.positive = ColorOf(layout, colors, "positive");
    result.negative = ColorOf(layout, colors, "negative");
    result.zero = ColorOf(layout, colors, "zero");
    return result;
}

} // namespace turf
