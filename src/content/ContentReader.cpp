/*
 * Reads the JSON files of a content folder into plain ContentDefinitions, noting problems with
 * their file and path and carrying on rather than stopping at the first. ReadAll has Preload parse
 * the files on several threads into m_preparsed, then runs the section readers one by one on the
 * calling thread. Each reader takes its files out of that map with Fetch and walks them with
 * cursors that report to the caller's problem list. A value that cannot be used is replaced by a
 * fallback, so one mistake does not hide the next. A text given through UseText must come before
 * ReadAll to stand in for the file on disk.
 */
#include "content/ContentReader.h"

#include "content/JsonCursor.h"
#include "content/JsonText.h"
#include "core/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace turf {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

// One parsed file: keeps the file name alive for the cursors that point at it, and what was wrong with
// reading it.
struct ParsedContentFile {
    // Cursors hold the addresses of this name and of the root, so a parsed file must stay where it
    // is for as long as cursors made from it are used.
    std::string name;
    Json root;
    // Stays false when the file could not be read or parsed, and its reader then skips it. A
    // repeated key is reported but leaves this true, so the rest of the file is still read.
    bool ok = false;
    // Each file has a list of its own because files are parsed on several threads at once. Fetch
    // later adds it to the caller's list.
    ContentProblems problems;

    // The parameter hides the member of the same name: cursors report to the list passed in, not
    // to the one filled while parsing.
    JsonCursor Root(ContentProblems& problems) const { return JsonCursor(&root, &name, "", &problems); }
};

namespace {

using ParsedFile = ParsedContentFile;

// Parses with a callback that follows the parser through the text. A stack of frames mirrors the
// objects and arrays open at that moment, so that a repeated key can be given its full path.
ParsedFile ParseText(const std::string& relative, std::string_view text) {
    ParsedFile parsed;
    ContentProblems& problems = parsed.problems;
    parsed.name = relative;
    // A key written twice in one object would silently lose its first value: report it with its path.
    struct Frame {
        bool array = false;
        // Position of the array element being read now; unused for an object.
        std::size_t index = 0;
        // Keys seen so far in this object alone, so the same key in a sibling or nested object is
        // no repeat.
        std::set<std::string> keys;
        std::string key;
    };
    std::vector<Frame> frames;
    std::vector<std::pair<std::string, std::string>> repeated; // path, key
    // Joins the current key or index of each open frame. For a second "name" in the first entry of
    // {"tags": [...]} the frames hold "tags", 0 and "name", which gives "/tags/0/name".
    const auto pathOf = [&frames]() {
        std::string path;
        for (const auto& frame : frames) {
            path += "/" + (frame.array ? std::to_string(frame.index) : JsonCursor::EscapeKey(frame.key));
        }
        return path;
    };
    // Moves on to the next array position once an element is complete. Inside an object it does
    // nothing, since the next key event sets the position there.
    const auto elementDone = [&frames]() {
        if (!frames.empty() && frames.back().array) {
            ++frames.back().index;
        }
    };
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& value) {
        switch (event) {
        case Json::parse_event_t::object_start:
            // The parent array's index is not raised yet: while the new object is open, the index
            // must still be that object's own position.
            frames.emplace_back();
            break;
        case Json::parse_event_t::array_start:
            frames.emplace_back();
            frames.back().array = true;
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!frames.empty()) {
                // The pop has to come before elementDone, because the finished object or array
                // counts as an element of its parent, not of itself.
                frames.pop_back();
            }
            elementDone();
            break;
        case Json::parse_event_t::key:
            if (!frames.empty() && value.is_string()) {
                auto& frame = frames.back();
                // The key is stored before the test so that pathOf already ends in the repeated
                // key.
                frame.key = value.get<std::string>();
                if (!frame.keys.insert(frame.key).second) {
                    repeated.emplace_back(pathOf(), frame.key);
                }
            }
            break;
        case Json::parse_event_t::value:
            elementDone();
            break;
        }
        // Returning false would make the parser discard the value; this callback only watches.
        return true;
    };
    if (const auto error = ParseJsonText(text, parsed.root, /*comments=*/true, watch)) {
        // Drops whatever was parsed before the error, so no half-read tree is left behind.
        // Repeated keys found up to then are not reported either, and the syntax error stands
        // alone.
        parsed.root = Json();
        problems.Add(relative, "", JsonTextProblem(text, *error));
        return parsed;
    }
    parsed.ok = true;
    for (const auto& [path, key] : repeated) {
        problems.Add(relative, path, "the key \"" + key + "\" is written twice in the same object");
    }
    return parsed;
}

// Does not throw for a missing or unopenable file but returns a result that is not ok and carries
// the problem. The binary mode hands the parser the bytes as they are on disk, without line-end
// translation.
ParsedFile ParseFile(const std::filesystem::path& folder, const std::string& relative) {
    const auto full = folder / relative;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        ParsedFile parsed;
        parsed.name = relative;
        parsed.problems.Add(relative, "",
                            std::filesystem::exists(full) ? "cannot be read" : "file not found");
        return parsed;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return ParseText(relative, buffer.str());
}

SourcePlace Where(const JsonCursor& c) {
    return {c.File(), c.Path()};
}

// Lists the names a message may offer. With `from` = 1 the categories start at "Robbery" and
// "None" is not suggested.
template <std::size_t N>
std::string NameList(const std::array<std::string_view, N>& names, std::size_t from = 0) {
    std::string list;
    for (std::size_t i = from; i < N; ++i) {
        if (!list.empty()) {
            list += ", ";
        }
        list += names[i];
    }
    return list;
}

// A name from a fixed vocabulary; `from` skips "None" where it is not a valid choice.
template <std::size_t N>
std::optional<int> ReadName(const JsonCursor& c, const std::array<std::string_view, N>& names,
                            const char* what, std::size_t from = 0) {
    const auto text = c.String();
    if (!text) {
        return std::nullopt;
    }
    const auto index = FindContentName(names, *text);
    // The result is a position in the whole list whatever `from` is. "None" as a category is found
    // at 0, which is below 1, and is refused like an unknown name; as a mood it is accepted as 0.
    if (!index || static_cast<std::size_t>(*index) < from) {
        c.Problem(std::string("unknown ") + what + " \"" + *text + "\" (one of " + NameList(names, from) +
                  ")");
        return std::nullopt;
    }
    return index;
}

// The place is recorded even when there is no text, so that the check can still say where one is
// wanted. The names in the ExpectObject call repeat CONTENT_LANGUAGES, and the two must be changed
// together.
LocalizedText ReadText(const JsonCursor& c) {
    LocalizedText text;
    text.where = Where(c);
    if (c.Absent()) {
        return text;
    }
    if (!c.ExpectObject({}, {"EN", "IT", "FR", "DE", "SP", "PT"})) {
        return text;
    }
    // A language that is not there stays empty. None is demanded here; which languages a text must
    // have is for the content check to decide.
    for (std::size_t i = 0; i < CONTENT_LANGUAGES.size(); ++i) {
        text.texts[i] = c[CONTENT_LANGUAGES[i]].String();
    }
    return text;
}

// Elements that are not strings are left out and the later ones move up, so a position in the
// result equals the authored one only when all the elements are strings.
std::vector<std::string> ReadStrings(const JsonCursor& c) {
    std::vector<std::string> values;
    for (const auto& element : c.Elements()) {
        if (auto value = element.String()) {
            values.push_back(std::move(*value));
        }
    }
    return values;
}

// A resource that is not named counts as 0, and so does a whole missing table: {"Thugs": 5} gives
// 0, 5, 0. A caller that needs all three has to check for them itself, as ReadGameSettings does.
ResourceAmounts ReadResources(const JsonCursor& c) {
    ResourceAmounts amounts{};
    if (c.Absent() || !c.ExpectObject({}, {"Money", "Thugs", "Respect"})) {
        return amounts;
    }
    for (std::size_t i = 0; i < CONTENT_RESOURCES.size(); ++i) {
        amounts[i] = c[CONTENT_RESOURCES[i]].IntOr(0);
    }
    return amounts;
}

// Statistics left out count as 0, so {"Oratory": 2} gives 0, 0, 2, 0, 0, 0. The allowed names
// repeat CONTENT_STATISTICS, whose order fixes the positions.
std::array<int, 6> ReadStatistics(const JsonCursor& c) {
    std::array<int, 6> values{};
    if (c.Absent() ||
        !c.ExpectObject({}, {"Combat", "Thievery", "Oratory", "Toughness", "Leadership", "Loyalty"})) {
        return values;
    }
    for (std::size_t i = 0; i < CONTENT_STATISTICS.size(); ++i) {
        values[i] = c[CONTENT_STATISTICS[i]].IntOr(0);
    }
    return values;
}

std::array<int, 4> ReadTitles(const JsonCursor& c) {
    std::array<int, 4> values{};
    if (c.Absent() || !c.ExpectObject({}, {"Bloody", "BusinessWoman", "Merciful", "Relentless"})) {
        return values;
    }
    for (std::size_t i = 0; i < CONTENT_TITLES.size(); ++i) {
        values[i] = c[CONTENT_TITLES[i]].IntOr(0);
    }
    return values;
}

// A tag table: decimal tag numbers as keys.
std::vector<std::pair<int, int>> ReadTagTable(const JsonCursor& c) {
    std::vector<std::pair<int, int>> table;
    for (const auto& [key, value] : c.Members()) {
        int number = 0;
        const auto* end = key.data() + key.size();
        const auto result = std::from_chars(key.data(), end, number);
        // The whole key must be a number: "12a" parses as 12 but stops before the "a", so its end
        // does not match and it is refused, as is a number too big for an int. Leading zeros and a
        // minus sign do pass. A bad key costs only its own entry.
        if (key.empty() || result.ec != std::errc() || result.ptr != end) {
            value.Problem("a tag table's keys are tag numbers, not \"" + key + "\"");
            continue;
        }
        if (auto amount = value.Int()) {
            table.emplace_back(number, *amount);
        }
    }
    return table;
}

// Each day sets the bit of its position, so Monday and Wednesday give 1 | 4 = 5. Naming a day
// twice changes nothing, and an unknown name is reported and sets no bit.
int ReadDays(const JsonCursor& c) {
    int days = 0;
    for (const auto& element : c.Elements()) {
        if (auto index = ReadName(element, CONTENT_DAYS, "day")) {
            days |= 1 << *index;
        }
    }
    return days;
}

// Returns bare file names, without the folder, and an empty list when the folder does not exist.
// Only the exact extension ".json" counts, and subfolders are not entered.
std::vector<std::string> SortedJsonFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return names;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(entry.path().filename().string());
        }
    }
    // A directory is listed in no particular order. Sorting makes the order of problems, and which
    // of two equal text identifiers counts as the first, the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

ContentReader::ContentReader(std::filesystem::path folder) : m_folder(std::move(folder)) {}

// Defined here because ParsedContentFile is complete only in this file, and a unique pointer needs
// the complete type to delete what it holds.
ContentReader::~ContentReader() = default;

// Parses at once and holds the result for the next Fetch of that name; a second call for the same
// name replaces the first. The text, episode and screen readers take their file names from the
// disk, so a text for a file that is not in its folder is never asked for by them.
void ContentReader::UseText(const std::string& relative, std::string_view text) {
    m_preparsed[relative] = std::make_unique<ParsedFile>(ParseText(relative, text));
}

// Gives a file out once: the parsed result is moved out of m_preparsed and its entry erased, so a
// second Fetch of the same name would read the disk again. This changes the map inside a const
// method, so one reader must not be used from two threads at once.
ParsedContentFile ContentReader::Fetch(const std::string& relative, ContentProblems& problems) const {
    ParsedFile parsed;
    if (auto it = m_preparsed.find(relative); it != m_preparsed.end()) {
        parsed = std::move(*it->second);
        m_preparsed.erase(it);
    } else {
        parsed = ParseFile(m_folder, relative);
    }
    // Parse problems join the list when the file is fetched, not when it was parsed, so they stand
    // just before what its reader finds, whichever thread finished first.
    problems.Append(parsed.problems);
    return parsed;
}

void ContentReader::Preload() const {
    // Parsing is most of the time a load takes, and the files do not depend on each other: parse them all
    // at once, each thread taking the next file; the readers then take them in their own order, so the
    // problems come out in the same order as without this.
    std::vector<std::string> files;
    // A file that does not exist is simply not queued. Its reader then gets no entry from the map,
    // Fetch falls back to ParseFile, and that reports "file not found".
    for (const char* single :
         {CHARACTERS_FILE, MISSION_TYPES_FILE, GENERATOR_FILE, TUTORIAL_WEEKS_FILE, TUTORIAL_WINDOWS_FILE,
          GAME_FILE, TAGS_FILE, ASSET_INDEX_FILE, AUDIO_BANK_FILE}) {
        std::error_code error;
        if (std::filesystem::exists(m_folder / single, error)) {
            files.emplace_back(single);
        }
    }
    for (const char* folder : {TEXTS_FOLDER, EPISODES_FOLDER, SCREENS_FOLDER}) {
        for (const auto& name : SortedJsonFiles(m_folder / folder)) {
            files.push_back(std::string(folder) + "/" + name);
        }
    }
    // Sized before any thread starts and never resized, so each thread can write to its own slots
    // without a lock.
    std::vector<std::unique_ptr<ParsedFile>> results(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic counter gives each index to exactly one thread. A thread that finishes a
        // small file early takes the next one at once, so a large file does not hold up the
        // others. The first index past the end stops the loop.
        for (std::size_t i = next++; i < files.size(); i = next++) {
            // Nothing may escape a parsing thread: it would end the game without a word.
            try {
                results[i] = std::make_unique<ParsedFile>(ParseFile(m_folder, files[i]));
            } catch (const std::exception& error) {
                // The failed file still gets an entry, not ok and with its problem, so every slot
                // holds an object and Fetch can follow the pointer without a test.
                results[i] = std::make_unique<ParsedFile>();
                results[i]->name = files[i];
                results[i]->problems.Add(files[i], "", std::string("cannot be read: ") + error.what());
            }
        }
    };
    // No more threads than files. With no files this is 0: the loop below starts none, and the
    // call to work() returns at once.
    const std::size_t threads = std::min<std::size_t>(files.size(), WorkerThreadsAvailable());
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread does a share itself: for 4 threads, 3 are started
    // here.
    for (std::size_t t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    // All the threads must be done before the results are read below, and before the locals they
    // use by reference go out of scope.
    for (auto& worker : workers) {
        worker.join();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        m_preparsed.try_emplace(files[i], std::move(results[i])); // a text given by UseText stays
    }
}

ContentDefinitions ContentReader::ReadAll(ContentProblems& problems) const {
    ContentDefinitions content;
    content.folder = m_folder.string();
    // Stops with this one problem, since every reader would otherwise report its own missing file.
    if (!std::filesystem::is_directory(m_folder)) {
        problems.Add(m_folder.string(), "", "no such content folder");
        return content;
    }
    Preload();
    // The readers fill separate parts of the content and none reads what another wrote. Their
    // order decides only the order of the problems.
    ReadTexts(content, problems);
    ReadCharacters(content, problems);
    ReadMissionTypes(content, problems);
    ReadGenerator(content, problems);
    ReadTutorialWeeks(content, problems);
    ReadTutorialWindows(content, problems);
    ReadGameSettings(content, problems);
    ReadTags(content, problems);
    ReadEpisodes(content, problems);
    ReadAssetIndex(content, problems);
    ReadAudioBank(content, problems);
    ReadScreenReferences(content, problems);
    m_preparsed.clear(); // files no reader wanted (an episode file with a wrong name)
    return content;
}

void ContentReader::ReadTexts(ContentDefinitions& content, ContentProblems& problems) const {
    const auto files = SortedJsonFiles(m_folder / TEXTS_FOLDER);
    if (files.empty()) {
        problems.Add(TEXTS_FOLDER, "", "no text table files (texts/*.json)");
        return;
    }
    // Identifier to the file that first defined it, kept across all the text files. A repeat
    // within one file has already been found by ParseText.
    std::map<std::string, std::string, std::less<>> definedIn;
    for (const auto& fileName : files) {
        const auto parsed = Fetch(std::string(TEXTS_FOLDER) + "/" + fileName, problems);
        if (!parsed.ok) {
            continue;
        }
        const auto root = parsed.Root(problems);
        if (!root.ExpectObject({"texts"})) {
            continue;
        }
        for (const auto& [id, value] : root["texts"].Members()) {
            const auto [it, inserted] = definedIn.emplace(id, parsed.name);
            if (!inserted) {
                // The first definition stays and the later one is dropped. The problem is placed
                // at the later one and names the file of the first, so both ends can be found.
                value.Problem("the identifier \"" + id + "\" is already defined in " + it->second);
                continue;
            }
            content.texts.push_back({id, ReadText(value)});
        }
    }
}

void ContentReader::ReadCharacters(ContentDefinitions& content, ContentProblems& problems) const {
    const auto parsed = Fetch(CHARACTERS_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"characters"})) {
        return;
    }
    for (const auto& c : root["characters"].Elements()) {
        // An entry refused here is left out as a whole, while the characters after it are still
        // read.
        if (!c.ExpectObject(
                {"name", "portrait", "portraitSelected", "portraitInfo", "startingStats", "description"},
                {"proficiencies"})) {
            continue;
        }
        CharacterDefinition character;
        character.where = Where(c);
        character.name = c["name"].StringOr("");
        character.portrait = c["portrait"].StringOr("");
        character.portraitSelected = c["portraitSelected"].StringOr("");
        character.portraitInfo = c["portraitInfo"].StringOr("");
        character.startingStats = ReadStatistics(c["startingStats"]);
        const auto profs = c["proficiencies"];
        if (!profs.Absent() &&
            profs.ExpectObject({}, {"Combat", "Thievery", "Oratory", "Toughness", "Leadership"})) {
            // value_or(0) turns both an unnamed and an unknown proficiency into "None"; ReadName
            // has reported the unknown one by then. "Firearms" becomes 2, its position in the
            // list.
            character.proficiencies[0] =
                ReadName(profs["Combat"], CONTENT_COMBAT_PROFICIENCIES, "combat proficiency").value_or(0);
            character.proficiencies[1] =
                ReadName(profs["Thievery"], CONTENT_THIEVERY_PROFICIENCIES, "thievery proficiency")
                    .value_or(0);
            character.proficiencies[2] =
                ReadName(profs["Oratory"], CONTENT_ORATORY_PROFICIENCIES, "oratory proficiency").value_or(0);
            character.proficiencies[3] =
                ReadName(profs["Toughness"], CONTENT_TOUGHNESS_PROFICIENCIES, "toughness proficiency")
                    .value_or(0);
            character.proficiencies[4] =
                ReadName(profs["Leadership"], CONTENT_LEADERSHIP_PROFICIENCIES, "leadership proficiency")
                    .value_or(0);
        }
        character.description = ReadText(c["description"]);
        content.characters.push_back(std::move(character));
    }
}

void ContentReader::ReadMissionTypes(ContentDefinitions& content, ContentProblems& problems) const {
    const auto parsed = Fetch(MISSION_TYPES_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"missionTypes"})) {
        return;
    }
    for (const auto& c : root["missionTypes"].Elements()) {
        if (!c.ExpectObject({"name", "category", "requiredStats", "descriptions"})) {
            continue;
        }
        MissionTypeDefinition type;
        type.where = Where(c);
        type.name = c["name"].StringOr("");
        // Starts from 1, so "None" is refused. The 0 stored after a failure therefore never comes
        // without a problem on the list, unless the value was no string for ReadName to judge.
        type.category = ReadName(c["category"], CONTENT_CATEGORIES, "category", 1).value_or(0);
        for (const auto& stat : c["requiredStats"].Elements()) {
            if (auto index = ReadName(stat, CONTENT_STATISTICS, "statistic")) {
                // Statistics are counted from 1 while the name list counts from 0: "Oratory" is
                // found at 2 and stored as 3.
                type.requiredStats.push_back(*index + 1);
            }
        }
        for (const auto& description : c["descriptions"].Elements()) {
            // A description with nothing usable in it still takes its place in the list, so the
            // later ones keep their authored positions.
            type.descriptions.push_back(ReadText(description));
        }
        content.missionTypes.push_back(std::move(type));
    }
}

void ContentReader::ReadGenerator(ContentDefinitions& content, ContentProblems& problems) const {
    const auto parsed = Fetch(GENERATOR_FILE, problems);
    auto& g = content.generator;
    // Set before the file is known to be readable, so the definitions name their file even when
    // nothing else could be read.
    g.file = GENERATOR_FILE;
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"costList", "rewardList", "difficultyTable"},
                           {"numberOfCharactersAvailable", "daysInAWeek", "minCharactersPerMission",
                            "maxCharactersPerMission", "minDaysPerMission", "maxDaysPerMission",
                            "targetManpowerLowerRangeMod", "targetManpowerUpperRangeMod", "maxCharactersProb",
                            "missionTypesProb", "amountToReduceChosenTypeProb", "baseRewardModifier",
                            "baseCostModifier", "baseCostMultiplier", "chooseSameRewardResProb",
                            "notIssuedCostProb", "notIssuedCostProbModifier", "notIssuedCostModifier",
                            "trainingMissionProb"})) {
        return;
    }
    // Each setting falls back to the value already in the struct, so a setting left out of the
    // file keeps the default from GeneratorDefinition. Only the two lists and the difficulty table
    // have to be authored.
    g.numberOfCharactersAvailable = root["numberOfCharactersAvailable"].IntOr(g.numberOfCharactersAvailable);
    g.daysInAWeek = root["daysInAWeek"].IntOr(g.daysInAWeek);
    g.minCharactersPerMission = root["minCharactersPerMission"].IntOr(g.minCharactersPerMission);
    g.maxCharactersPerMission = root["maxCharactersPerMission"].IntOr(g.maxCharactersPerMission);
    g.minDaysPerMission = root["minDaysPerMission"].IntOr(g.minDaysPerMission);
    g.maxDaysPerMission = root["maxDaysPerMission"].IntOr(g.maxDaysPerMission);
    g.targetManpowerLowerRangeMod =
        root["targetManpowerLowerRangeMod"].NumberOr(g.targetManpowerLowerRangeMod);
    g.targetManpowerUpperRangeMod =
        root["targetManpowerUpperRangeMod"].NumberOr(g.targetManpowerUpperRangeMod);
    // A missing list keeps its default, while one that is there replaces it whole. Without the
    // clear, an authored [0.5, 0.5] would be added after the three default values and make five.
    // An empty list in the file gives an empty result.
    const auto readNumbers = [](const JsonCursor& c, std::vector<double>& out) {
        if (c.Absent()) {
            return;
        }
        out.clear();
        for (const auto& element : c.Elements()) {
            if (auto value = element.Number()) {
                out.push_back(*value);
            }
        }
    };
    readNumbers(root["maxCharactersProb"], g.maxCharactersProb);
    readNumbers(root["missionTypesProb"], g.missionTypesProb);
    g.amountToReduceChosenTypeProb =
        root["amountToReduceChosenTypeProb"].NumberOr(g.amountToReduceChosenTypeProb);
    g.baseRewardModifier = root["baseRewardModifier"].NumberOr(g.baseRewardModifier);
    g.baseCostModifier = root["baseCostModifier"].NumberOr(g.baseCostModifier);
    g.baseCostMultiplier = root["baseCostMultiplier"].NumberOr(g.baseCostMultiplier);
    g.chooseSameRewardResProb = root["chooseSameRewardResProb"].NumberOr(g.chooseSameRewardResProb);
    g.notIssuedCostProb = root["notIssuedCostProb"].NumberOr(g.notIssuedCostProb);
    g.notIssuedCostProbModifier = root["notIssuedCostProbModifier"].NumberOr(g.notIssuedCostProbModifier);
    g.notIssuedCostModifier = root["notIssuedCostModifier"].NumberOr(g.notIssuedCostModifier);
    g.trainingMissionProb = root["trainingMissionProb"].NumberOr(g.trainingMissionProb);
    // These lists have no defaults, so elements are added to an empty vector. An element that is
    // not an integer is skipped.
    for (const auto& element : root["costList"].Elements()) {
        if (auto value = element.Int()) {
            g.costList.push_back(*value);
        }
    }
    for (const auto& element : root["rewardList"].Elements()) {
        if (auto value = element.Int()) {
            g.rewardList.push_back(*value);
        }
    }
    for (const auto& row : root["difficultyTable"].Elements()) {
        if (!row.ExpectObject({"day", "probabilities"})) {
            continue;
        }
        DifficultyRowDefinition definition;
        definition.where = Where(row);
        definition.day = row["day"].IntOr(0);
        // The row is new and its list empty, so the same helper serves here with nothing to fall
        // back on.
        readNumbers(row["probabilities"], definition.probabilities);
        g.difficultyTable.push_back(std::move(definition));
    }
}

void ContentReader::ReadTutorialWeeks(ContentDefinitions& content, ContentProblems& problems) const {
    const auto parsed = Fetch(TUTORIAL_WEEKS_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"weeks"})) {
        return;
    }
    for (const auto& w : root["weeks"].Elements()) {
        if (!w.ExpectObject({"gameDay", "missions"})) {
            continue;
        }
        TutorialWeekDefinition week;
        week.where = Where(w);
        // The weeks stay in authored order and are not sorted by this day, though the built
        // content later finds them by position.
        week.gameDay = w["gameDay"].IntOr(0);
        for (const auto& m : w["missions"].Elements()) {
            if (!m.ExpectObject({"types", "difficulty", "maxCharacters", "duration", "startingDay", "row",
                                 "days", "reward", "cost"},
                                {"notIssuedCost", "isTraining"})) {
                // Only this mission is dropped; the week and its other missions are still read.
                continue;
            }
            TutorialMissionDefinition mission;
            mission.where = Where(m);
            mission.types = ReadStrings(m["types"]);
            mission.difficulty = m["difficulty"].IntOr(1);
            mission.maxCharacters = m["maxCharacters"].IntOr(1);
            mission.duration = m["duration"].IntOr(1);
            mission.startingDay = m["startingDay"].IntOr(0);
            mission.row = m["row"].IntOr(0);
            mission.daysOccupied = ReadDays(m["days"]);
            mission.reward = ReadResources(m["reward"]);
            mission.cost = ReadResources(m["cost"]);
            // An optional field: when it is left out, ReadResources returns three zeros.
            mission.notIssuedCost = ReadResources(m["notIssuedCost"]);
            mission.isTraining = m["isTraining"].BoolOr(false);
            week.missions.push_back(std::move(mission));
        }
        content.tutorialWeeks.push_back(std::move(week));
    }
}

void ContentReader::ReadTutorialWindows(ContentDefinitions& content, ContentProblems& problems) const {
    auto& windows = content.tutorialWindows;
    windows.file = TUTORIAL_WINDOWS_FILE;
    const auto parsed = Fetch(TUTORIAL_WINDOWS_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"masks", "windows"})) {
        return;
    }
    // Windows name masks by position, so the order of this list matters, and adding a mask
    // anywhere but at the end shifts the numbers after it.
    windows.masks = ReadStrings(root["masks"]);
    for (const auto& w : root["windows"].Elements()) {
        if (!w.ExpectObject({"number", "textKey"}, {"next", "liftsMasks", "pointer"})) {
            continue;
        }
        TutorialWindowDefinition window;
        window.where = Where(w);
        window.number = w["number"].IntOr(-1);
        window.textKey = w["textKey"].StringOr("");
        // The value is asked for only when the field is there. Without it `next` stays empty,
        // which means that the button only closes the windows, and that must stay distinct from a
        // number such as 0.
        if (w.Has("next")) {
            window.next = w["next"].Int();
        }
        for (const auto& mask : w["liftsMasks"].Elements()) {
            if (auto value = mask.Int()) {
                window.liftsMasks.push_back(*value);
            }
        }
        const auto pointer = w["pointer"];
        if (!pointer.Absent() && pointer.ExpectObject({}, {"mask", "spot"})) {
            // Comparing the two answers catches both mistakes in one test: both fields given (true
            // and true) and neither given (false and false).
            if (pointer.Has("mask") == pointer.Has("spot")) {
                pointer.Problem("a pointer names either a \"mask\" or a \"spot\"");
            }
            if (pointer.Has("mask")) {
                window.pointerMask = pointer["mask"].Int();
            }
            // Read whether or not a mask was given, so an entry with both keeps both values next
            // to its problem. Without a spot this is empty, the mark for no named spot.
            window.pointerSpot = pointer["spot"].StringOr("");
        }
        windows.windows.push_back(std::move(window));
    }
}

void ContentReader::ReadGameSettings(ContentDefinitions& content, ContentProblems& problems) const {
    auto& game = content.game;
    // Set first, so that the settings name their file even when it cannot be read and the defaults
    // stand.
    game.file = GAME_FILE;
    const auto parsed = Fetch(GAME_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"startingResources", "startingCharacters", "startingGameDay", "musicEvents",
                            "language", "maxChoicesPerScene"})) {
        return;
    }
    const auto resources = root["startingResources"];
    game.startingResources = ReadResources(resources);
    // ReadResources takes a missing resource as 0, which suits costs and rewards. The starting
    // amounts must all be written out, so each one is asked for here. The object test keeps a
    // value of the wrong kind from being reported three more times.
    for (const auto name : CONTENT_RESOURCES) {
        if (resources.Value() != nullptr && resources.Value()->is_object() && !resources.Has(name)) {
            resources.Problem("missing required field \"" + std::string(name) + "\"");
        }
    }
    game.startingCharacters = ReadStrings(root["startingCharacters"]);
    game.startingGameDay = root["startingGameDay"].IntOr(game.startingGameDay);
    const auto music = root["musicEvents"];
    // Event names that cannot be read keep the defaults of GameSettingsDefinition, as does the
    // whole group when it is refused.
    if (music.ExpectObject({"mainMenu", "managementPhase", "actionPhase", "gameIntro"})) {
        game.mainMenuEvent = music["mainMenu"].StringOr(game.mainMenuEvent);
        game.managementEvent = music["managementPhase"].StringOr(game.managementEvent);
        game.actionEvent = music["actionPhase"].StringOr(game.actionEvent);
        game.introEvent = music["gameIntro"].StringOr(game.introEvent);
    }
    if (auto language = ReadName(root["language"], CONTENT_LANGUAGES, "language")) {
        // Languages count from 1 in the game and from 0 in the name list: "FR" is found at 2 and
        // stored as 3. An unknown name leaves the default, 1 for EN.
        game.language = *language + 1;
    }
    game.maxChoicesPerScene = root["maxChoicesPerScene"].IntOr(game.maxChoicesPerScene);
}

void ContentReader::ReadTags(ContentDefinitions& content, ContentProblems& problems) const {
    const auto parsed = Fetch(TAGS_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"tags"})) {
        return;
    }
    for (const auto& t : root["tags"].Elements()) {
        if (!t.ExpectObject({"number", "name"}, {"meaning"})) {
            continue;
        }
        // The tags keep their authored order, and the tag tables built for the choices later
        // follow it.
        content.tags.push_back(
            {t["number"].IntOr(0), t["name"].StringOr(""), t["meaning"].StringOr(""), Where(t)});
    }
}

void ContentReader::ReadEpisodes(ContentDefinitions& content, ContentProblems& problems) const {
    const auto files = SortedJsonFiles(m_folder / EPISODES_FOLDER);
    if (files.empty()) {
        problems.Add(EPISODES_FOLDER, "", "no episode files (episodes/cCCeEE.json)");
        return;
    }
    // Static, so the pattern is compiled only on the first call. It has to match the whole name:
    // "c01e02.json" gives the groups "01" and "02", while "c1e2.json" is refused.
    static const std::regex fileNamePattern(R"(c(\d\d)e(\d\d)\.json)");
    for (const auto& fileName : files) {
        const std::string relative = std::string(EPISODES_FOLDER) + "/" + fileName;
        std::smatch match;
        if (!std::regex_match(fileName, match, fileNamePattern)) {
            problems.Add(relative, "",
                         "an episode file is named cCCeEE.json, with two-digit chapter and episode");
            continue;
        }
        const auto parsed = Fetch(relative, problems);
        if (!parsed.ok) {
            continue;
        }
        const auto root = parsed.Root(problems);
        if (!root.ExpectObject({"chapter", "episode", "title", "intro", "requiredNumberOfCharacters",
                                "musicMood", "musicIntensity", "scenes"},
                               {"requiredNamedCharacters"})) {
            continue;
        }
        EpisodeDefinition episode;
        episode.file = relative;
        episode.chapter = root["chapter"].IntOr(0);
        episode.episode = root["episode"].IntOr(0);
        // The numbers are compared as integers, so "01" in the name equals 1 in the file. Both
        // fields must be present, or the fallback 0 would be reported as a mismatch. The episode
        // is read on either way, under the numbers the file holds.
        if (root.Has("chapter") && root.Has("episode") &&
            (episode.chapter != std::stoi(match[1].str()) || episode.episode != std::stoi(match[2].str()))) {
            root.Problem("the file holds chapter " + std::to_string(episode.chapter) + " episode " +
                         std::to_string(episode.episode) + ", not the one its name says");
        }
        episode.title = ReadText(root["title"]);
        episode.intro = ReadText(root["intro"]);
        episode.requiredNumberOfCharacters = root["requiredNumberOfCharacters"].IntOr(0);
        episode.requiredNamedCharacters = ReadStrings(root["requiredNamedCharacters"]);
        episode.musicMood = ReadName(root["musicMood"], CONTENT_MOODS, "mood").value_or(0);
        episode.musicIntensity = root["musicIntensity"].IntOr(0);
        for (const auto& s : root["scenes"].Elements()) {
            if (!s.ExpectObject({"id", "picture", "musicMood", "musicIntensity", "text", "choices"})) {
                continue;
            }
            SceneDefinition scene;
            // The path holds the authored position. It stays right even when an earlier scene was
            // skipped and this scene's index in the vector is a lower one.
            scene.where = Where(s);
            scene.id = s["id"].IntOr(0);
            scene.picture = s["picture"].StringOr("");
            scene.musicMood = ReadName(s["musicMood"], CONTENT_MOODS, "mood").value_or(0);
            scene.musicIntensity = s["musicIntensity"].IntOr(0);
            scene.text = ReadText(s["text"]);
            for (const auto& ch : s["choices"].Elements()) {
                if (!ch.ExpectObject({"text"}, {"nextScene", "endEpisode", "requiredStats", "titles",
                                                "resources", "tagsModifiers", "tagsChecks", "characterToAdd",
                                                "characterToRemove"})) {
                    continue;
                }
                ChoiceDefinition choice;
                choice.where = Where(ch);
                choice.text = ReadText(ch["text"]);
                // As with a tutorial pointer, equal answers mean that both fields are there or
                // both are missing.
                if (ch.Has("nextScene") == ch.Has("endEpisode")) {
                    ch.Problem("a choice has exactly one of \"nextScene\" and \"endEpisode\"");
                }
                // With both fields given the ending wins and nextScene stays 0. With neither, the
                // choice counts as staying in the episode and leads to scene 0. The choice is kept
                // in each case, so its other fields are still read.
                if (ch.Has("endEpisode")) {
                    choice.isLastScene = true;
                    choice.nextEpisode = ch["endEpisode"].IntOr(0);
                } else {
                    choice.nextScene = ch["nextScene"].IntOr(0);
                }
                // The effects and conditions below are all optional. Left out, they become zeros,
                // empty tables or empty names, so a choice with just a text and a target is
                // complete.
                choice.requiredStats = ReadStatistics(ch["requiredStats"]);
                choice.titles = ReadTitles(ch["titles"]);
                choice.resources = ReadResources(ch["resources"]);
                choice.tagsModifiers = ReadTagTable(ch["tagsModifiers"]);
                choice.tagsChecks = ReadTagTable(ch["tagsChecks"]);
                choice.characterToAdd = ch["characterToAdd"].StringOr("");
                choice.characterToRemove = ch["characterToRemove"].StringOr("");
                scene.choices.push_back(std::move(choice));
            }
            episode.scenes.push_back(std::move(scene));
        }
        content.episodes.push_back(std::move(episode));
    }
    // Sorts by the numbers inside the files, which can differ from the order of the names when a
    // file holds another episode than its name says. Chapter 2 episode 1 comes after chapter 1
    // episode 9, because the episode is compared only within one chapter. Two files with the same
    // numbers keep their name order.
    std::stable_sort(content.episodes.begin(), content.episodes.end(), [](const auto& a, const auto& b) {
        return a.chapter != b.chapter ? a.chapter < b.chapter : a.episode < b.episode;
    });
}

void ContentReader::ReadAssetIndex(ContentDefinitions& content, ContentProblems& problems) const {
    const auto parsed = Fetch(ASSET_INDEX_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    const auto root = parsed.Root(problems);
    if (!root.ExpectObject({"pictures"})) {
        return;
    }
    for (const auto& p : root["pictures"].Elements()) {
        if (!p.ExpectObject({"name", "svg", "size"}, {"labels"})) {
            continue;
        }
        PictureDefinition picture;
        picture.where = Where(p);
        picture.name = p["name"].StringOr("");
        picture.svg = p["svg"].StringOr("");
        const auto size = p["size"].Elements();
        // Only a list of exactly two elements is read as a size. Anything else leaves width and
        // height at 0 and is reported here, except a missing size, which is a matter for the field
        // check above.
        if (size.size() == 2) {
            picture.width = size[0].IntOr(0);
            picture.height = size[1].IntOr(0);
        } else if (!p["size"].Absent()) {
            p["size"].Problem("a size is [width, height]");
        }
        picture.labels = ReadStrings(p["labels"]);
        content.pictures.push_back(std::move(picture));
    }
}

void ContentReader::ReadAudioBank(ContentDefinitions& content, ContentProblems& problems) const {
    // Without a bank the game plays silently; there is nothing to check then.
    std::error_code error;
    if (!std::filesystem::exists(m_folder / AUDIO_BANK_FILE, error)) {
        return;
    }
    const auto parsed = Fetch(AUDIO_BANK_FILE, problems);
    if (!parsed.ok) {
        return;
    }
    // Set only after the bank has parsed, so a broken bank counts as none and its parse problem is
    // what gets reported.
    content.hasAudioBank = true;
    // The bank's own format belongs to the sound build; the content check needs only the event names.
    const auto root = parsed.Root(problems);
    // Asks for the one field rather than calling ExpectObject with a full list, so that whatever
    // else the bank holds is not reported as unknown.
    if (!root.Has("events")) {
        root.Problem("missing required field \"events\"");
    }
    // Only the name and place of an event are kept; its contents are not looked at.
    for (const auto& [name, event] : root["events"].Members()) {
        content.sounds.push_back({name, Where(event)});
    }
}

namespace {

// Every "sprite" and "music" string and every "key" string inside a "label" object, anywhere in a layout.
void CollectScreenReferences(const Json& value, const std::string& file, const std::string& path,
                             bool inLabel, ContentDefinitions& content, ContentProblems& problems,
                             int depth = 0) {
    // Layouts are a few levels deep; a runaway nesting is reported rather than followed.
    constexpr int MAX_DEPTH = 200;
    // Gives up on this branch alone; the layout's other branches are still searched. The limit
    // also bounds the recursion, and with it the use of the stack.
    if (depth > MAX_DEPTH) {
        problems.Add(file, path, "nested more than " + std::to_string(MAX_DEPTH) + " levels deep");
        return;
    }
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            const std::string at = path + "/" + JsonCursor::EscapeKey(key);
            // The key alone decides, at whatever level it is found. A "sprite" or "music" that is
            // not a string is no reference, and falls through to the search of its own members
            // below.
            if (member.is_string() && key == "sprite") {
                content.screenPictures.push_back({member.get<std::string>(), {file, at}});
            } else if (member.is_string() && key == "music") {
                // Each reference keeps the file and the full path of the string itself, so a name
                // that does not exist can be reported at the very spot that uses it.
                content.screenMusic.push_back({member.get<std::string>(), {file, at}});
            } else if (member.is_string() && key == "key" && inLabel) {
                // Counts only directly inside a label: {"label": {"key": "Start"}} gives the text
                // key "Start" at "/label/key", while a "key" in another object is passed over.
                content.screenTextKeys.push_back({member.get<std::string>(), {file, at}});
            } else {
                // The label flag is set afresh at each step and not handed down, so an object
                // nested deeper inside a label is no label itself.
                CollectScreenReferences(member, file, at, key == "label", content, problems, depth + 1);
            }
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The elements of an array never count as a label, even when the array stands under
            // "label". Strings and numbers reached this way match neither branch and end the
            // search.
            CollectScreenReferences(value[i], file, path + "/" + std::to_string(i), false, content, problems,
                                    depth + 1);
        }
    }
}

} // namespace

void ContentReader::ReadScreenReferences(ContentDefinitions& content, ContentProblems& problems) const {
    for (const auto& fileName : SortedJsonFiles(m_folder / SCREENS_FOLDER)) {
        const auto parsed = Fetch(std::string(SCREENS_FOLDER) + "/" + fileName, problems);
        if (!parsed.ok) {
            continue;
        }
        // Searches the raw JSON and not through cursors, since a layout has no fixed set of fields
        // to check here. The styles file is searched like any other layout before its styles are
        // read.
        CollectScreenReferences(parsed.root, parsed.name, "", false, content, problems);
        // The tests must stay in this order: the parsed file is const, and indexing a const JSON
        // object with a key it does not have is not allowed.
        if (fileName == STYLES_FILE_NAME && parsed.root.is_object() && parsed.root.contains("text") &&
            parsed.root["text"].is_object()) {
            // The set is created before the loop, so a "text" object without entries gives an
            // empty set, which is not the same as having no styles at all. Only the names are
            // kept.
            content.textStyles.emplace();
            for (const auto& [name, style] : parsed.root["text"].items()) {
                content.textStyles->insert(name);
            }
        }
    }
}

} // namespace turf
