/*
 * Reads the flow file into a ScreenFlow and refuses it at the first fault. Load only fetches the
 * bytes; Parse does the checking. Parse first collects the screens one by one, then checks the
 * routes between them, then the start, game over and end screens, and last the two screens the
 * game cannot do without. A caller that gets a result can therefore look up any route by name
 * without checking again.
 */
#include "shell/ScreenFlow.h"

#include "content/JsonText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace turf {

namespace {

using nlohmann::json;

// Builds the one message form used here, file, place and fault, for example: flow.json:
// /screens/1: "next" is missing.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw std::runtime_error(file + ": " + where + ": " + what);
}

// Gives an empty string for an absent optional member, so callers test for empty. A member of the
// wrong type fails even when it is optional.
std::string StringMember(const json& object, const char* key, const std::string& file,
                         const std::string& where, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) {
            Fail(file, where, std::string("\"") + key + "\" is missing");
        }
        return {};
    }
    if (!it->is_string()) {
        Fail(file, where + "/" + key, "must be a text");
    }
    return it->get<std::string>();
}

} // namespace

ScreenFlow ScreenFlow::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ScreenFlow ScreenFlow::Parse(const std::string& text, const std::string& fileName) {
    json doc;
    // Comments are allowed in the flow file. A syntax error has no JSON path yet, so it is
    // reported from its position in the text instead of through Fail.
    if (const auto error = ParseJsonText(text, doc, /*comments=*/true)) {
        throw std::runtime_error(fileName + ": " + JsonTextProblem(text, *error));
    }
    const json& flow = doc;
    if (!flow.is_object() || !flow.contains("screens") || !flow["screens"].is_array()) {
        Fail(fileName, "/", "needs a \"screens\" list");
    }

    ScreenFlow read;
    std::vector<Screen>& entries = read.screens;
    const json& listed = flow["screens"];
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const json& described = listed[i];
        const std::string where = "/screens/" + std::to_string(i);
        if (!described.is_object()) {
            Fail(fileName, where, "must be an object");
        }
        // Unknown members are refused so that a misspelt optional one, such as "musik", is not
        // silently ignored. A new member must be added to this list as well as read below.
        for (const auto& [key, value] : described.items()) {
            static const char* KNOWN[] = {"name",           "layout", "next",    "resourcesBar",
                                          "continueButton", "music",  "heading", "startingManager"};
            if (std::find(std::begin(KNOWN), std::end(KNOWN), key) == std::end(KNOWN)) {
                Fail(fileName, where, "unknown member \"" + key + "\"");
            }
        }
        Screen entry;
        entry.name = StringMember(described, "name", fileName, where, true);
        entry.layout = StringMember(described, "layout", fileName, where, true);
        entry.next = StringMember(described, "next", fileName, where, true);
        entry.continueButton = StringMember(described, "continueButton", fileName, where, false);
        entry.music = StringMember(described, "music", fileName, where, false);
        entry.heading = StringMember(described, "heading", fileName, where, false);
        entry.startingManager = StringMember(described, "startingManager", fileName, where, false);
        if (auto it = described.find("resourcesBar"); it != described.end()) {
            if (!it->is_boolean()) {
                Fail(fileName, where + "/resourcesBar", "must be true or false");
            }
            entry.resourcesBar = it->get<bool>();
        }
        // Names are the keys of every route, so they must be unique. The fault is reported at the
        // second entry: with the same name at 0 and 3, the path is /screens/3/name.
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const Screen& e) { return e.name == entry.name; })) {
            Fail(fileName, where + "/name", "screen \"" + entry.name + "\" is listed twice");
        }
        entries.push_back(std::move(entry));
    }
    auto known = [&](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&](const Screen& e) { return e.name == name; });
    };
    // Routes are checked in a second pass because a screen may lead to one listed after it, or
    // back to itself.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!known(entries[i].next)) {
            Fail(fileName, "/screens/" + std::to_string(i) + "/next",
                 "no screen \"" + entries[i].next + "\"");
        }
        if (!entries[i].startingManager.empty() && !known(entries[i].startingManager)) {
            Fail(fileName, "/screens/" + std::to_string(i) + "/startingManager",
                 "no screen \"" + entries[i].startingManager + "\"");
        }
    }
    read.start = StringMember(flow, "start", fileName, "/", true);
    // A missing or empty sound keeps the default set in the struct.
    if (std::string sound = StringMember(flow, "buttonSound", fileName, "/", false); !sound.empty()) {
        read.buttonSound = std::move(sound);
    }
    read.gameOver = StringMember(flow, "gameOver", fileName, "/", true);
    read.endGame = StringMember(flow, "endGame", fileName, "/", true);
    for (const auto& [name, key] :
         {std::pair{read.start, "start"}, {read.gameOver, "gameOver"}, {read.endGame, "endGame"}}) {
        if (!known(name)) {
            Fail(fileName, std::string("/") + key, "no screen \"" + name + "\"");
        }
    }
    // ShellScreens picks out these two by name and uses their controllers without a null check.
    for (const char* required : {"MainMenu", "GameIntro"}) {
        if (!known(required)) {
            Fail(fileName, "/screens", std::string("the game needs a \"") + required + "\" screen");
        }
    }
    return read;
}

} // namespace turf
