/*
 * Turns the plain save data into JSON text and back. Write builds an insertion-ordered document
 * through one small function per record, dumps it and closes it with a checksum over the bytes
 * before it. Read parses the text, notes missing root members and the state of the checksum, then
 * runs a matching set of checking readers that pass along the path of the value they look at. The
 * first value that breaks a rule throws a FormatError, which Read turns into its error text.
 * Member names appear in both halves as literals, so a writer and its reader have to change
 * together.
 */
#include "game/SaveFileFormat.h"

#include "content/JsonText.h"
#include "core/StatisticWrapper.h"
#include "game/SavingManager.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace turf {

namespace {

using Json = nlohmann::ordered_json;
using Data = SaveFileData;

// ---- writing ----

Json WriteResources(const Data::Resources& resources) {
    // The kind numbers start at 1 while the array starts at 0: amounts {50, 3, 7} are written as
    // Type 1, 2 and 3 in that order. ReadWrappers demands exactly this count and order.
    Json wrappers = Json::array();
    for (int i = 0; i < 3; ++i) {
        Json entry = Json::object();
        entry["Type"] = i + 1;
        entry["Amount"] = resources.amounts[i];
        wrappers.push_back(std::move(entry));
    }
    Json record = Json::object();
    record["ResourceWrappers"] = std::move(wrappers);
    return record;
}

// Same shape as the resources, with six entries. Characters in missions and the snapshot's
// statistics both go through here, so a change of shape reaches both.
Json WriteStats(const Data::Stats& stats) {
    Json wrappers = Json::array();
    for (int i = 0; i < 6; ++i) {
        Json entry = Json::object();
        entry["Stat"] = i + 1;
        entry["Value"] = stats.values[i];
        wrappers.push_back(std::move(entry));
    }
    Json record = Json::object();
    record["_statWrappers"] = std::move(wrappers);
    return record;
}

// Serves the root titles as well as each entry of the snapshot's gained titles.
Json WriteTitles(const Data::TitleScores& titles) {
    Json wrappers = Json::array();
    for (int i = 0; i < 4; ++i) {
        Json entry = Json::object();
        entry["Title"] = i + 1;
        entry["Value"] = titles.values[i];
        wrappers.push_back(std::move(entry));
    }
    Json record = Json::object();
    record["TitleWrappers"] = std::move(wrappers);
    return record;
}

Json WriteInts(const std::vector<int>& values) {
    Json array = Json::array();
    for (int value : values) {
        array.push_back(value);
    }
    return array;
}

// Members land in the file in the order they are assigned here, since ordered_json keeps insertion
// order. ReadMission finds them by name and requires each of them, so dropping or renaming one
// makes new saves unreadable until the reader follows.
Json WriteMission(const Data::Mission& mission) {
    Json record = Json::object();
    record["IsTraining"] = mission.isTraining;
    record["IsAccomplished"] = mission.isAccomplished;
    record["Reward"] = WriteResources(mission.reward);
    record["Cost"] = WriteResources(mission.cost);
    record["NotIssuedCost"] = WriteResources(mission.notIssuedCost);
    Json types = Json::array();
    for (const Data::MissionType& type : mission.types) {
        Json entry = Json::object();
        entry["_name"] = type.name;
        entry["_category"] = type.category;
        entry["_requiredStats"] = WriteInts(type.requiredStats);
        types.push_back(std::move(entry));
    }
    record["Types"] = std::move(types);
    record["MaxCharacters"] = mission.maxCharacters;
    record["Difficulty"] = mission.difficulty;
    record["Duration"] = mission.duration;
    record["Manpower"] = mission.manpower;
    Json characters = Json::array();
    for (const Data::Character& character : mission.characters) {
        Json entry = Json::object();
        entry["_name"] = character.name;
        entry["_stats"] = WriteStats(character.stats);
        characters.push_back(std::move(entry));
    }
    record["Characters"] = std::move(characters);
    record["DaysOccupied"] = mission.daysOccupied;
    record["StartingDay"] = mission.startingDay;
    record["Row"] = mission.row;
    record["RequiredStats"] = WriteInts(mission.requiredStats);
    return record;
}

Json WriteSnapshot(const Data::Snapshot& snapshot) {
    Json record = Json::object();
    record["_currentChapter"] = snapshot.currentChapter;
    record["_currentEpisode"] = snapshot.currentEpisode;
    record["_previousChapter"] = snapshot.previousChapter;
    record["_previousEpisode"] = snapshot.previousEpisode;
    Json names = Json::array();
    for (const std::string& name : snapshot.playingCharacters) {
        names.push_back(name);
    }
    record["_playingCharacters"] = std::move(names);
    // An entry's position is what ties it to its content object, so this list and the ones after
    // it must not be sorted, and no entry may be left out.
    Json stats = Json::array();
    for (const Data::Stats& entry : snapshot.charactersStats) {
        stats.push_back(WriteStats(entry));
    }
    record["_charactersStats"] = std::move(stats);
    Json played = Json::array();
    // The loop variable is a plain bool because vector<bool> hands out proxy objects, not
    // references to stored flags.
    for (bool flag : snapshot.haveBeenPlayed) {
        played.push_back(flag);
    }
    record["_haveBeenPlayed"] = std::move(played);
    Json titles = Json::array();
    for (const Data::TitleScores& entry : snapshot.gainedTitles) {
        titles.push_back(WriteTitles(entry));
    }
    record["_gainedTitles"] = std::move(titles);
    record["_gainedNamedTitles"] = WriteInts(snapshot.gainedNamedTitles);
    return record;
}

// Keeps episodes and scenes in log order. The two numbers of a scene pair become named members,
// which ReadLoggedEpisode puts back in the same order: scene first, then choice.
Json WriteStoryLog(const std::vector<Data::LoggedEpisode>& log) {
    Json episodes = Json::array();
    for (const Data::LoggedEpisode& logged : log) {
        Json scenes = Json::array();
        for (const auto& [scene, choice] : logged.scenes) {
            Json entry = Json::object();
            entry["_scene"] = scene;
            entry["_choice"] = choice;
            scenes.push_back(std::move(entry));
        }
        Json record = Json::object();
        record["_chapter"] = logged.chapter;
        record["_episode"] = logged.episode;
        record["_scenes"] = std::move(scenes);
        episodes.push_back(std::move(record));
    }
    return episodes;
}

// ---- reading ----

struct FormatError {
    // Thrown from any depth of the readers and caught in Read. The path is made of member names
    // and list positions joined by slashes, for example "/_missions/0/Duration".
    std::string path;
    std::string message;
};

// An empty path stands for the root and is shown as "/". The function never returns, which is what
// lets the readers use a value straight after their check.
[[noreturn]] void Fail(const std::string& path, std::string message) {
    throw FormatError{path.empty() ? "/" : path, std::move(message)};
}

// The library calls each kind of number just "number", so a 2.5 where an integer belongs reads
// "expected a whole number, found number".
const char* TypeName(const Json& value) {
    return value.is_discarded() ? "nothing" : value.type_name();
}

// Callers check for an object first; on another type the lookup finds nothing and the error would
// blame a missing member instead of the wrong type. The reference points into the parsed document
// and is valid only as long as that document lives.
const Json& Member(const Json& object, const char* name, const std::string& path) {
    const auto found = object.find(name);
    if (found == object.end()) {
        Fail(path, std::string("missing member \"") + name + "\"");
    }
    return *found;
}

void ExpectObject(const Json& value, const std::string& path) {
    if (!value.is_object()) {
        Fail(path, std::string("expected an object, found ") + TypeName(value));
    }
}

void ExpectArray(const Json& value, const std::string& path) {
    if (!value.is_array()) {
        Fail(path, std::string("expected an array, found ") + TypeName(value));
    }
}

// Goes by how the number was parsed, not by its value: 3 passes, while 3.0 is a float and is
// refused.
int ReadInt(const Json& value, const std::string& path) {
    if (!value.is_number_integer()) {
        Fail(path, std::string("expected a whole number, found ") + TypeName(value));
    }
    // Numbers without a minus sign are parsed as unsigned, so they are compared as unsigned 64-bit
    // values before being narrowed. 2147483647 passes and 2147483648 is out of range.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(path, "number out of range");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Fail(path, "number out of range");
    }
    return static_cast<int>(number);
}

// Both bounds are included. A 7 checked against 1 to 6 fails with "7 is not between 1 and 6".
int ReadIntInRange(const Json& value, const std::string& path, int low, int high) {
    const int number = ReadInt(value, path);
    if (number < low || number > high) {
        Fail(path, std::to_string(number) + " is not between " + std::to_string(low) + " and " +
                       std::to_string(high));
    }
    return number;
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) {
        Fail(path, std::string("expected true or false, found ") + TypeName(value));
    }
    return value.get<bool>();
}

std::string ReadString(const Json& value, const std::string& path) {
    if (!value.is_string()) {
        Fail(path, std::string("expected a string, found ") + TypeName(value));
    }
    return value.get<std::string>();
}

// A fixed-shape list of {kindMember, valueMember} entries whose kinds run 1, 2, … n in order.
template <std::size_t N>
std::array<int, N> ReadWrappers(const Json& record, const char* listName, const char* kindName,
                                const char* valueName, const std::string& path,
                                int low = std::numeric_limits<int>::min(),
                                int high = std::numeric_limits<int>::max()) {
    ExpectObject(record, path);
    const std::string listPath = path + "/" + listName;
    const Json& list = Member(record, listName, path);
    ExpectArray(list, listPath);
    // The count is settled before the loop, so list[i] below cannot run past the end and surplus
    // entries are not silently dropped.
    if (list.size() != N) {
        Fail(listPath, "expected " + std::to_string(N) + " entries, found " + std::to_string(list.size()));
    }
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::string entryPath = listPath + "/" + std::to_string(i);
        const Json& entry = list[i];
        ExpectObject(entry, entryPath);
        const int kind = ReadInt(Member(entry, kindName, entryPath), entryPath + "/" + kindName);
        // The kind has to match the position, because the value is stored by position alone. If
        // the third entry carries kind 2, the read fails at ".../2/" plus the kind's name with
        // "expected 3, found 2".
        if (kind != static_cast<int>(i) + 1) {
            Fail(entryPath + "/" + kindName,
                 "expected " + std::to_string(i + 1) + ", found " + std::to_string(kind));
        }
        values[i] =
            ReadIntInRange(Member(entry, valueName, entryPath), entryPath + "/" + valueName, low, high);
    }
    return values;
}

Data::Resources ReadResources(const Json& value, const std::string& path) {
    // Every change of a resource stops at 0, so no game holds less.
    return {ReadWrappers<3>(value, "ResourceWrappers", "Type", "Amount", path, 0)};
}

Data::Stats ReadStats(const Json& value, const std::string& path) {
    return {ReadWrappers<6>(value, "_statWrappers", "Stat", "Value", path, StatisticWrapper::STAT_MIN_VALUE,
                            StatisticWrapper::STAT_MAX_VALUE)};
}

// Passes no limits, so the scores may be any int, negative ones included.
Data::TitleScores ReadTitles(const Json& value, const std::string& path) {
    return {ReadWrappers<4>(value, "TitleWrappers", "Title", "Value", path)};
}

// Checks each entry on its own: 0 to 6 is accepted, repeats are kept, and an empty array gives an
// empty list.
std::vector<int> ReadStatList(const Json& value, const std::string& path) {
    ExpectArray(value, path);
    std::vector<int> stats;
    for (std::size_t i = 0; i < value.size(); ++i) {
        stats.push_back(ReadIntInRange(value[i], path + "/" + std::to_string(i), 0, 6));
    }
    return stats;
}

// Reads an array of any length by calling readElement with each entry and its path, so an error
// names the position: the second mission fails under "/_missions/1". Order is kept, and the first
// bad entry ends the whole read by exception.
template <typename Element, typename ReadElement>
std::vector<Element> ReadList(const Json& value, const std::string& path, ReadElement readElement) {
    ExpectArray(value, path);
    std::vector<Element> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        list.push_back(readElement(value[i], path + "/" + std::to_string(i)));
    }
    return list;
}

Data::Mission ReadMission(const Json& record, const std::string& path) {
    ExpectObject(record, path);
    // The reference return type is spelled out because a lambda would otherwise deduce a plain
    // Json and copy the member with everything below it, leaving a reference bound to a temporary
    // copy.
    auto member = [&](const char* name) -> const Json& {
        return Member(record, name, path);
    };
    auto at = [&](const char* name) {
        return path + "/" + name;
    };
    Data::Mission mission;
    mission.isTraining = ReadBool(member("IsTraining"), at("IsTraining"));
    mission.isAccomplished = ReadBool(member("IsAccomplished"), at("IsAccomplished"));
    mission.reward = ReadResources(member("Reward"), at("Reward"));
    mission.cost = ReadResources(member("Cost"), at("Cost"));
    mission.notIssuedCost = ReadResources(member("NotIssuedCost"), at("NotIssuedCost"));
    mission.types = ReadList<Data::MissionType>(
        member("Types"), at("Types"), [](const Json& entry, const std::string& entryPath) {
            ExpectObject(entry, entryPath);
            Data::MissionType type;
            type.name = ReadString(Member(entry, "_name", entryPath), entryPath + "/_name");
            type.category =
                ReadIntInRange(Member(entry, "_category", entryPath), entryPath + "/_category", 0, 12);
            type.requiredStats =
                ReadStatList(Member(entry, "_requiredStats", entryPath), entryPath + "/_requiredStats");
            return type;
        });
    // Stands in as the upper bound where only the lower one matters.
    const int maxInt = std::numeric_limits<int>::max();
    mission.maxCharacters = ReadIntInRange(member("MaxCharacters"), at("MaxCharacters"), 1, maxInt);
    mission.difficulty = ReadIntInRange(member("Difficulty"), at("Difficulty"), 1, maxInt);
    mission.duration = ReadIntInRange(member("Duration"), at("Duration"), 1, 6);
    mission.manpower = ReadIntInRange(member("Manpower"), at("Manpower"), 0, maxInt);
    mission.characters = ReadList<Data::Character>(
        member("Characters"), at("Characters"), [](const Json& entry, const std::string& entryPath) {
            ExpectObject(entry, entryPath);
            Data::Character character;
            character.name = ReadString(Member(entry, "_name", entryPath), entryPath + "/_name");
            character.stats = ReadStats(Member(entry, "_stats", entryPath), entryPath + "/_stats");
            return character;
        });
    // Needs maxCharacters to have been read already. Three characters with MaxCharacters 2 fail
    // here, on the path of the list, not of the limit.
    if (mission.characters.size() > static_cast<std::size_t>(mission.maxCharacters)) {
        Fail(at("Characters"),
             "more characters than the mission's " + std::to_string(mission.maxCharacters) + " places");
    }
    mission.daysOccupied = ReadIntInRange(member("DaysOccupied"), at("DaysOccupied"), 0, 63);
    mission.startingDay = ReadIntInRange(member("StartingDay"), at("StartingDay"), 0, 5);
    mission.row = ReadIntInRange(member("Row"), at("Row"), 0, maxInt);
    mission.requiredStats = ReadStatList(member("RequiredStats"), at("RequiredStats"));
    return mission;
}

// Checks only the form of the snapshot. The chapter and episode numbers may be any int, and the
// lengths of the lists are not compared with one another here.
Data::Snapshot ReadSnapshot(const Json& record, const std::string& path) {
    ExpectObject(record, path);
    auto member = [&](const char* name) -> const Json& {
        return Member(record, name, path);
    };
    auto at = [&](const char* name) {
        return path + "/" + name;
    };
    Data::Snapshot snapshot;
    snapshot.currentChapter = ReadInt(member("_currentChapter"), at("_currentChapter"));
    snapshot.currentEpisode = ReadInt(member("_currentEpisode"), at("_currentEpisode"));
    snapshot.previousChapter = ReadInt(member("_previousChapter"), at("_previousChapter"));
    snapshot.previousEpisode = ReadInt(member("_previousEpisode"), at("_previousEpisode"));
    snapshot.playingCharacters = ReadList<std::string>(
        member("_playingCharacters"), at("_playingCharacters"),
        [](const Json& entry, const std::string& entryPath) { return ReadString(entry, entryPath); });
    // ReadStats already takes a value and its path, so it can be handed over directly as the
    // element reader, as can ReadBool and ReadTitles below.
    snapshot.charactersStats =
        ReadList<Data::Stats>(member("_charactersStats"), at("_charactersStats"), ReadStats);
    snapshot.haveBeenPlayed = ReadList<bool>(member("_haveBeenPlayed"), at("_haveBeenPlayed"), ReadBool);
    snapshot.gainedTitles =
        ReadList<Data::TitleScores>(member("_gainedTitles"), at("_gainedTitles"), ReadTitles);
    snapshot.gainedNamedTitles = ReadList<int>(member("_gainedNamedTitles"), at("_gainedNamedTitles"),
                                               [](const Json& entry, const std::string& entryPath) {
                                                   return ReadIntInRange(entry, entryPath, 0, 4);
                                               });
    return snapshot;
}

std::vector<std::pair<int, int>> ReadTags(const Json& record, const std::string& path) {
    ExpectObject(record, path);
    const Json& dict = Member(record, "Dict", path);
    ExpectObject(dict, path + "/Dict");
    std::vector<std::pair<int, int>> tags;
    // The pairs come out in file order because the document type keeps insertion order.
    for (const auto& [key, value] : dict.items()) {
        const std::string entryPath = path + "/Dict/" + key;
        int number = 0;
        // from_chars stops at the first character that is no digit, so success alone is not
        // enough: "12a" yields 12 with the end short of the key's end and is refused. A minus sign
        // is accepted, a plus sign or leading space is not, and a number too large for int sets
        // the error.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (error != std::errc() || end != key.data() + key.size() || key.empty()) {
            Fail(entryPath, "a tag number must be a decimal whole number");
        }
        tags.emplace_back(number, ReadInt(value, entryPath));
    }
    return tags;
}

// Unlike the story log as a whole, no member of an entry is optional: an episode without its scene
// list fails the read, while an empty list passes.
Data::LoggedEpisode ReadLoggedEpisode(const Json& record, const std::string& path) {
    ExpectObject(record, path);
    Data::LoggedEpisode logged;
    logged.chapter = ReadInt(Member(record, "_chapter", path), path + "/_chapter");
    logged.episode = ReadInt(Member(record, "_episode", path), path + "/_episode");
    logged.scenes = ReadList<std::pair<int, int>>(
        Member(record, "_scenes", path), path + "/_scenes", [](const Json& entry, const std::string& entryPath) {
            ExpectObject(entry, entryPath);
            const int scene = ReadInt(Member(entry, "_scene", entryPath), entryPath + "/_scene");
            // -1: the scene was on screen, unanswered (never the case once an episode is over).
            const int choice = ReadIntInRange(Member(entry, "_choice", entryPath), entryPath + "/_choice", -1,
                                              std::numeric_limits<int>::max());
            return std::pair{scene, choice};
        });
    return logged;
}

} // namespace

namespace {

// FNV-1a over the bytes: any change of a single byte changes it, which is what a check against damage
// in storage needs (it is no defence against a player editing the file on purpose, nor meant to be).
std::string Checksum(std::string_view text) {
    // The start value and the multiplier are part of the file format: changing either makes the
    // checksum of every save already written differ.
    std::uint64_t hash = 14695981039346656037ULL;
    // Reading bytes as unsigned matters for text beyond ASCII. A negative char would be
    // sign-extended and flip the upper bits of the hash too, giving other results where char is
    // signed.
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    // Sixteen hex digits and a terminator. The loop fills them from the right, lowest four bits
    // first, so leading zeros are kept and the length is fixed.
    char digits[17];
    static const char* hex = "0123456789abcdef";
    for (int i = 15; i >= 0; --i) {
        digits[i] = hex[hash & 0xF];
        hash >>= 4;
    }
    digits[16] = '\0';
    return std::string(SaveFileFormat::CHECKSUM_KIND) + digits;
}

// The member that closes the file: `prefix` is every byte before its comma.
std::string ChecksumTail(std::string_view prefix) {
    // Supplies the closing brace that Write cuts off the dump. The comma, line break and two-space
    // indent have to equal the marker in CheckChecksum and the indent of the dump, or fresh saves
    // would be reported as differing.
    return std::string(",\n  \"") + SaveFileFormat::CHECKSUM_MEMBER + "\": \"" + Checksum(prefix) + "\"\n}\n";
}

// Judges the raw text, not the parsed values, so a change of layout counts as well: a file whose
// line ends became "\r\n" no longer contains the marker and gives Differs.
SaveFileFormat::ChecksumState CheckChecksum(std::string_view text, const Json& root) {
    if (!root.contains(SaveFileFormat::CHECKSUM_MEMBER)) {
        // Saves from before the checksum end with the snapshot. Anything else in its place is a
        // checksum whose name was damaged.
        const bool older = !root.empty() && std::prev(root.end()).key() == "_soWrapper";
        // Relies on the document keeping file order, so that the last member is the one that
        // closes the file. A file without a checksum that ends with "_storyLog" therefore gives
        // Differs.
        return older ? SaveFileFormat::ChecksumState::Absent : SaveFileFormat::ChecksumState::Differs;
    }
    const std::string marker = std::string(",\n  \"") + SaveFileFormat::CHECKSUM_MEMBER + "\": \"";
    // The marker begins with a real line break, which valid JSON allows only between values, so a
    // name inside a string cannot imitate it.
    const std::size_t at = text.rfind(marker);
    if (at == std::string_view::npos) {
        return SaveFileFormat::ChecksumState::Differs;
    }
    const std::string_view prefix = text.substr(0, at);
    // Rebuilds the whole tail and compares it to the end of the text, so an extra byte after the
    // closing brace also counts as a difference.
    return text.substr(at) == ChecksumTail(prefix) ? SaveFileFormat::ChecksumState::Matches
                                                   : SaveFileFormat::ChecksumState::Differs;
}

// The members that Write puts into each file, used by Read to report what is absent. The story log
// and the checksum are left out because a sound file may lack them; a name added here is reported
// as missing for every save written before it.
constexpr const char* ROOT_MEMBERS[] = {
    "_MPCalendarManager",
    "_resources",
    "_tags",
    "_titles",
    "_missions",
    "_gameDay",
    "_isNextMPPhaseActive",
    "_hasAnyResourceReachedZero",
    "_savingManager",
    "_soWrapper",
};

} // namespace

std::string SaveFileFormat::Write(const SaveFileData& data) {
    Json root = Json::object();
    if (data.numberOfRows) {
        Json calendar = Json::object();
        calendar["_numberOfRows"] = *data.numberOfRows;
        root["_MPCalendarManager"] = std::move(calendar);
    } else {
        // The member is written even without a value. Read takes null as absent, so numberOfRows
        // comes back empty.
        root["_MPCalendarManager"] = nullptr;
    }
    // From here on an empty optional is written as its zero value, not left out. Data read from a
    // file without "_gameDay" and written again therefore holds day 0 and no longer counts as
    // lacking it.
    root["_resources"] = WriteResources(data.resources.value_or(Data::Resources{}));
    Json dict = Json::object();
    // If a tag number occurs twice in the list, the later value replaces the earlier one and keeps
    // its place.
    for (const auto& [tag, value] : data.tags.value_or(std::vector<std::pair<int, int>>{})) {
        dict[std::to_string(tag)] = value;
    }
    Json tags = Json::object();
    tags["Dict"] = std::move(dict);
    root["_tags"] = std::move(tags);
    root["_titles"] = WriteTitles(data.titles.value_or(Data::TitleScores{}));
    Json missions = Json::array();
    for (const Data::Mission& mission : data.missions.value_or(std::vector<Data::Mission>{})) {
        missions.push_back(WriteMission(mission));
    }
    root["_missions"] = std::move(missions);
    root["_gameDay"] = data.gameDay.value_or(0);
    root["_isNextMPPhaseActive"] = data.isNextMPPhaseActive.value_or(false);
    root["_hasAnyResourceReachedZero"] = data.hasAnyResourceReachedZero.value_or(false);
    root["_savingManager"] = data.savingManager.value_or(0);
    root["_soWrapper"] = WriteSnapshot(data.soWrapper.value_or(Data::Snapshot{}));
    // Optional and last, so a game without a log writes the same file as before there was one.
    if (data.storyLog && !data.storyLog->empty()) {
        // An empty log leaves no trace in the file, so it comes back from Read as no value, not as
        // an empty list.
        root["_storyLog"] = WriteStoryLog(*data.storyLog);
    }
    // Names come from checked content; an invalid UTF-8 sequence is written as U+FFFD rather than
    // failing the whole save.
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    // The checksum closes the file, over every byte before it: "…\n  }" + ",\n  \"_checksum\": …\n}\n".
    text.resize(text.size() - 2); // "\n}"
    return text + ChecksumTail(text);
}

// On success data is replaced as a whole, along with the report if one was passed; on failure both
// stay untouched and only error is set.
bool SaveFileFormat::Read(std::string_view text, SaveFileData& data, std::string& error, ReadReport* report) {
    // Refused before parsing so that the message names the cause. Write never puts such a mark
    // out.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        error = "/: starts with a byte-order mark";
        return false;
    }
    Json root;
    if (const auto problem = ParseJsonText(text, root, /*comments=*/false)) {
        error = "/: not valid JSON: " + problem->message;
        return false;
    }
    ReadReport found;
    // A root of another type skips these checks and is turned away by ExpectObject below, which
    // names the type it found.
    if (root.is_object()) {
        for (const char* member : ROOT_MEMBERS) {
            if (!root.contains(member)) {
                found.missingMembers.emplace_back(member);
            }
        }
        // One known member is enough to go on. An empty object, or JSON of some other kind with
        // none of these names, stops here; otherwise it would pass as a save in which everything
        // is absent.
        if (found.missingMembers.size() == std::size(ROOT_MEMBERS)) {
            error = "/: holds no saved game (none of its members)";
            return false;
        }
        // The result is only reported. A differing checksum does not stop the read, so the caller
        // has to decide what to do with it.
        found.checksum = CheckChecksum(text, root);
    }
    try {
        ExpectObject(root, "");
        SaveFileData read;
        // Each `found` declared in these conditions hides the report of the same name, but only
        // inside its own if.
        if (const auto found = root.find("_MPCalendarManager"); found != root.end() && !found->is_null()) {
            ExpectObject(*found, "/_MPCalendarManager");
            if (const auto rows = found->find("_numberOfRows"); rows != found->end()) {
                read.numberOfRows = ReadIntInRange(*rows, "/_MPCalendarManager/_numberOfRows", 0,
                                                   std::numeric_limits<int>::max());
            }
        }
        if (const auto found = root.find("_resources"); found != root.end()) {
            read.resources = ReadResources(*found, "/_resources");
        }
        if (const auto found = root.find("_tags"); found != root.end()) {
            read.tags = ReadTags(*found, "/_tags");
        }
        if (const auto found = root.find("_titles"); found != root.end()) {
            read.titles = ReadTitles(*found, "/_titles");
        }
        if (const auto found = root.find("_missions"); found != root.end()) {
            read.missions = ReadList<Data::Mission>(*found, "/_missions", ReadMission);
        }
        if (const auto found = root.find("_gameDay"); found != root.end()) {
            read.gameDay = ReadInt(*found, "/_gameDay");
        }
        if (const auto found = root.find("_isNextMPPhaseActive"); found != root.end()) {
            read.isNextMPPhaseActive = ReadBool(*found, "/_isNextMPPhaseActive");
        }
        if (const auto found = root.find("_hasAnyResourceReachedZero"); found != root.end()) {
            read.hasAnyResourceReachedZero = ReadBool(*found, "/_hasAnyResourceReachedZero");
        }
        if (const auto found = root.find("_savingManager"); found != root.end()) {
            // Every save point a game can resume at; None (or any other number) would leave Continue
            // doing nothing.
            read.savingManager = ReadInt(*found, "/_savingManager");
            // The message below spells out the numbers 1 to 4, so it has to follow if these two
            // bounds change.
            if (*read.savingManager < static_cast<int>(SavingManager::MPMain) ||
                *read.savingManager > static_cast<int>(SavingManager::APMain)) {
                Fail("/_savingManager",
                     "no save point " + std::to_string(*read.savingManager) + " to resume at (1 to 4)");
            }
        }
        if (const auto found = root.find("_soWrapper"); found != root.end()) {
            read.soWrapper = ReadSnapshot(*found, "/_soWrapper");
        }
        // Optional means it may be absent, not that it may be malformed: a bad entry in the log
        // fails the whole read.
        if (const auto found = root.find("_storyLog"); found != root.end()) {
            read.storyLog = ReadList<Data::LoggedEpisode>(*found, "/_storyLog", ReadLoggedEpisode);
        }
        // Reached only once every member present has passed, so the caller never sees half-read
        // data.
        data = std::move(read);
        if (report != nullptr) {
            *report = std::move(found);
        }
        return true;
    } catch (const FormatError& formatError) {
        // Only format errors are turned into text here; other exceptions, such as running out of
        // memory, pass on to the caller.
        error = formatError.path + ": " + formatError.message;
        return false;
    }
}

} // namespace turf
