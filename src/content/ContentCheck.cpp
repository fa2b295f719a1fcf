/*
 * Checks authored content for mistakes that reading the files alone does not show, such as broken
 * references, values out of range, missing translations and stories that cannot go on. Run calls
 * one check after another, and each reads the same definitions and adds what it finds to the
 * caller's ContentProblems with the file and the path inside it. No check stops the later ones, so
 * each has to cope with content that another one reports as broken. Where a whole list is missing,
 * many checks skip the references into it so that one cause does not bring a flood of reports. The
 * helpers in front of them supply wording, markup and typography tests and tables of numbers that
 * the game fixes.
 */
#include "content/ContentCheck.h"

#include "content/ContentReader.h"
#include "core/GameTextConstsContainer.h"
#include "core/MissionTypesList.h"
#include "core/TypeCategory.h"
#include "generation/MissionsGenerator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace turf {

namespace {

// Chances written as decimals rarely add up exactly in binary, so a sum counts as too large only
// when it passes 1 by more than this.
constexpr double PROBABILITY_TOLERANCE = 1e-6;
// Days are numbered 0 to 5 from Monday, and the same numbers serve as bit positions in a mission's
// daysOccupied.
constexpr int DAYS_ON_THE_CALENDAR = 6;
// This lower bound holds for starting statistics only. A choice may require 0, which means that it
// asks for nothing.
constexpr int STAT_MIN = 1;
constexpr int STAT_MAX = 20;
// Masks of the mission window that the game addresses by number.
constexpr int MISSION_WINDOW_MASKS = 5;
// Window numbers the game uses for itself: -1 switches the tutorial off, -2 uncovers the mission window.
constexpr int UNCOVER_MISSION_WINDOW = -2;
// The episode at which the story branches by the dominant title, and the scenes it may end on.
constexpr int BRANCH_CHAPTER = 7;
constexpr int BRANCH_EPISODE = 4;
// The chapter that opens on episode 1 or 2 by story tag 2.
constexpr int TAG_OPENED_CHAPTER = 5;
// Tags are numbered from 1 without gaps, so a tag list with at least this many entries contains
// the tag.
constexpr int CHAPTER_OPENING_TAG = 2;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Gives the form that picture labels must have, so chapter 7 episode 12 becomes C07E12.
// CheckEpisodes compares it letter for letter with the labels of a picture, so the two digits
// matter.
std::string Label(int chapter, int episode) {
    char label[32];
    std::snprintf(label, sizeof label, "C%02dE%02d", chapter, episode);
    return label;
}

std::string EpisodeName(int chapter, int episode) {
    return "chapter " + std::to_string(chapter) + " episode " + std::to_string(episode);
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) {
            text += ", ";
        }
        text += part;
    }
    return text;
}

std::string JoinedBy(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const auto& part : parts) {
        text += (text.empty() ? "" : separator) + part;
    }
    return text;
}

// Writes masks the way the content file lists them, so 0, 2 and 3 become [0, 2, 3] and no masks
// become [].
std::string Numbers(const std::vector<int>& numbers) {
    std::vector<std::string> parts;
    for (int n : numbers) {
        parts.push_back(std::to_string(n));
    }
    return "[" + Join(parts) + "]";
}

// The languages in which a text is missing or empty.
std::vector<std::string> MissingLanguages(const LocalizedText& text) {
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < CONTENT_LANGUAGES.size(); ++i) {
        const auto& value = text.texts[i];
        bool blank = !value.has_value();
        if (value) {
            // A text made only of white space counts as missing. So does an empty one, because
            // all_of is true when there is nothing to test.
            blank = std::all_of(value->begin(), value->end(),
                                [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        }
        if (blank) {
            missing.emplace_back(CONTENT_LANGUAGES[i]);
        }
    }
    return missing;
}

// What is wrong with the rich-text tags of one text, if anything. The label markup knows <style=NAME>,
// <color=#…>, <b>, <i>, <u>, <size=…%> (each closed by its own closing tag, which closes the innermost
// open tag of its kind) and <br>; anything else in angle brackets is plain text.
std::optional<std::string> MarkupProblem(const std::string& text, const std::set<std::string>* styles) {
    static const std::array<std::string_view, 6> kinds{"style", "color", "b", "i", "u", "size"};
    // The kinds of the tags still open, outermost first. Closing tags remove entries, and whatever
    // is left at the end was never closed.
    std::vector<std::string> open;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const std::size_t end = text.find('>', at);
        // Without a later ">" nothing from here on can be a tag, so the rest is plain text.
        if (end == std::string::npos) {
            break;
        }
        std::string tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) {
            tag.erase(0, 1);
        }
        std::string kind = tag;
        std::string argument;
        // Only an opening tag is split at the equals sign. "</style=x>" keeps "style=x" as its
        // kind, which is not in the list, and so passes as plain text.
        if (const auto equals = tag.find('='); equals != std::string::npos && !closing) {
            kind = tag.substr(0, equals);
            argument = tag.substr(equals + 1);
        }
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            continue; // <br> or plain text
        }
        const bool takesArgument = kind == "style" || kind == "color" || kind == "size";
        // The two sides are equal exactly when the tag has the wrong shape: an argument is needed
        // but empty, or one is given where none is taken.
        if (!closing && takesArgument == argument.empty()) {
            continue; // "<b=1>" or "<style>" is plain text to the label
        }
        if (!closing) {
            // Without a list of styles the name cannot be judged, so it is let through and only
            // the nesting is checked.
            if (kind == "style" && styles != nullptr && !styles->contains(argument)) {
                return "the style \"" + argument + "\" is not one of the text styles of screens/styles.json";
            }
            open.push_back(kind);
            continue;
        }
        // The search runs from the innermost tag outwards and need not match the last one opened.
        // In "<b><i></b></i>" the first closing tag removes b from under i, and the second then
        // finds i, so overlapping tags are accepted.
        const auto innermost = std::find(open.rbegin(), open.rend(), kind);
        if (innermost == open.rend()) {
            return "</" + kind + "> closes no open <" + kind + ">";
        }
        // erase needs a forward iterator, and the base of a reverse iterator points one element
        // past it. Stepping on once before taking the base lands on the element that was found:
        // with b, i, b open, closing b erases the last one.
        open.erase(std::next(innermost).base());
    }
    // Several tags may be open, but only the one opened last is named.
    if (!open.empty()) {
        return "<" + open.back() + "> is never closed";
    }
    return std::nullopt;
}

// Reports `what` at the text's place when it lacks a language or its markup is broken.
void CheckAllLanguages(const LocalizedText& text, const std::string& what, ContentProblems& problems,
                       const std::set<std::string>* styles) {
    // Markup and typography are checked in each language that has a text, and the problem is
    // placed at that language's own key. Missing languages are gathered below into a single report
    // for the whole text.
    for (std::size_t i = 0; i < CONTENT_LANGUAGES.size(); ++i) {
        if (text.texts[i]) {
            if (auto problem = MarkupProblem(*text.texts[i], styles)) {
                problems.Add(text.where.file, text.where.path + "/" + std::string(CONTENT_LANGUAGES[i]),
                             what + ": " + *problem);
            }
            if (auto problem = ContentCheck::TypographyProblem(*text.texts[i], CONTENT_LANGUAGES[i])) {
                problems.Add(text.where.file, text.where.path + "/" + std::string(CONTENT_LANGUAGES[i]),
                             what + ": " + *problem);
            }
        }
    }
    const auto missing = MissingLanguages(text);
    if (missing.empty()) {
        return;
    }
    // A text absent everywhere gets a shorter message than a list naming each language.
    if (missing.size() == CONTENT_LANGUAGES.size()) {
        problems.Add(text.where.file, text.where.path, what + " has no text in any language");
    } else {
        problems.Add(text.where.file, text.where.path, what + " has no text in " + Join(missing));
    }
}

double Sum(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return sum;
}

// Uses %g so that a sum reads as 1.2 and not as 1.200000, as std::to_string would write it.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The masks the tutorial layer lifts when it shows a window, by window number; the content's
// "liftsMasks" says the same so that the layout and the game agree.
std::vector<int> GameLiftedMasks(int window) {
    // Each list is in ascending order without repeats, because CheckTutorialWindows compares it
    // with the sorted masks of the content. A window that is not named here must lift no mask at
    // all.
    switch (window) {
    case 8:
    case 13:
        return {0};
    case 9:
    case 19:
        return {3};
    case 10:
        return {1};
    case 11:
    case 16:
        return {4};
    case 12:
        return {2, 3};
    case 17:
    case 20:
        return {0, 2, 3};
    case 23:
        return {0, 1, 2, 3, 4};
    default:
        return {};
    }
}

// isdigit is defined only for values an unsigned char can hold, and the bytes of accented letters
// in UTF-8 may be negative as plain char, hence the cast.
bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Returns only the first problem found, looking for straight apostrophes, then straight quotation
// marks, then French spacing. A text with several mistakes therefore shows them one at a time as
// they are corrected.
std::optional<std::string> ContentCheck::TypographyProblem(std::string_view text, std::string_view language) {
    // The markup's tags are the game's, not the reader's: only the words between them are looked at.
    std::string words;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t end = text.find('>', i);
            // A "<" counts as the start of a tag only if no other "<" comes before the next ">".
            // In "a < b <b>c</b>" the first one is kept as a word character, while <b> and </b>
            // are left out.
            if (end != std::string_view::npos &&
                text.substr(i + 1, end - i - 1).find('<') == std::string_view::npos) {
                // The loop's own increment then steps past the closing bracket.
                i = end;
                continue;
            }
        }
        words += text[i];
    }
    // Quotes up to 24 bytes before the place and 8 from it on, so a mark at byte 30 shows bytes 6
    // to 37. Both ends move outwards while they stand on a UTF-8 continuation byte (binary
    // 10xxxxxx), so that no character is cut in half.
    auto excerpt = [&](std::size_t at) {
        std::size_t from = at > 24 ? at - 24 : 0;
        while (from > 0 && (static_cast<unsigned char>(words[from]) & 0xC0) == 0x80) {
            --from;
        }
        std::size_t to = std::min(words.size(), at + 8);
        while (to < words.size() && (static_cast<unsigned char>(words[to]) & 0xC0) == 0x80) {
            ++to;
        }
        return Quoted(words.substr(from, to - from));
    };
    if (const auto at = words.find('\''); at != std::string::npos) {
        return "a straight apostrophe where the typographic \xE2\x80\x99 belongs, in " + excerpt(at);
    }
    if (const auto at = words.find('"'); at != std::string::npos) {
        return "a straight quotation mark where the language's own quotation marks belong, in " + excerpt(at);
    }
    if (language != "FR") {
        return std::nullopt;
    }
    // French sets a no-break space (plain or narrow) before : ; ! ? and » and after «.
    static const std::string_view NBSP = "\xC2\xA0", NARROW = "\xE2\x80\xAF", OPEN = "\xC2\xAB",
                                  CLOSE = "\xC2\xBB";
    // Both no-break spaces take several bytes, so the test looks at the end of the text before the
    // mark and not at a single character.
    auto spacedBefore = [&](std::size_t at) {
        const std::string_view head(words.data(), at);
        return head.ends_with(NBSP) || head.ends_with(NARROW);
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view rest(words.data() + i, words.size() - i);
        std::string_view mark;
        if (words[i] == ':' || words[i] == ';' || words[i] == '!' || words[i] == '?') {
            mark = rest.substr(0, 1);
        } else if (rest.starts_with(CLOSE)) {
            mark = CLOSE;
        } else if (rest.starts_with(OPEN)) {
            // An opening quotation mark is judged by what follows it, unlike the other marks. At
            // the very end of the text nothing follows, and that is reported as well.
            const std::string_view after = rest.substr(OPEN.size());
            if (!after.starts_with(NBSP) && !after.starts_with(NARROW)) {
                return "no no-break space after \xC2\xAB in French, in " + excerpt(i);
            }
            continue;
        } else {
            continue;
        }
        // A mark that opens the text has nothing in front of it to be spaced from. Tags were
        // removed earlier, so a mark that follows only a tag counts as the first character too.
        if (i == 0 || spacedBefore(i)) {
            continue;
        }
        // This is the last byte of the character before the mark. The comparisons below are with
        // ASCII characters only, which never occur inside a longer UTF-8 character.
        const char previous = words[i - 1];
        // A colon between two digits is read as a time: in "12:30" the neighbours are 2 and 3, so
        // no space is asked for. In "?!" the second mark likewise needs no space of its own.
        const bool time = mark == ":" && Digit(previous) && i + 1 < words.size() && Digit(words[i + 1]);
        const bool doubled = (mark == "!" || mark == "?") && (previous == '!' || previous == '?');
        if (time || doubled) {
            continue;
        }
        return "no no-break space before \"" + std::string(mark) + "\" in French, in " + excerpt(i);
    }
    return std::nullopt;
}

// Lists each episode an ending may lead to, without knowing the tags or the dominant title, so
// that the caller can check them all. A positive nextEpisode stays in the chapter, and a negative
// one opens the chapter of that number.
std::vector<std::pair<int, int>> ContentCheck::NextEpisodes(int chapter, int episode, int endingScene,
                                                            int nextEpisode) {
    if (nextEpisode <= 0) {
        if (nextEpisode == -TAG_OPENED_CHAPTER) {
            return {{TAG_OPENED_CHAPTER, 1}, {TAG_OPENED_CHAPTER, 2}};
        }
        // An ending of -3 leads to chapter 3 episode 1, while -5 was answered above with both
        // possible openings. 0 means the end of the game, and the caller must sort it out before
        // calling, or it would come out as chapter 0.
        return {{-nextEpisode, 1}};
    }
    std::vector<std::pair<int, int>> next{{chapter, nextEpisode}};
    if (chapter == BRANCH_CHAPTER && episode == BRANCH_EPISODE) {
        // The dominant title picks the episode: Bloody, BusinessWoman, Merciful, Relentless.
        static const std::map<int, std::vector<int>> byScene{
            {43, {12, 12, 7, 7}}, {40, {11, 6, 6, 11}}, {39, {10, 9, 5, 8}}};
        // The title's episodes are added to the written one and do not replace it. Scene 43 with
        // nextEpisode 12 gives 12 three times and 7 twice, so a caller that wants each episode
        // once has to drop the repeats.
        if (auto it = byScene.find(endingScene); it != byScene.end()) {
            for (int e : it->second) {
                next.emplace_back(chapter, e);
            }
        }
    }
    return next;
}

ContentCheck::ContentCheck(const ContentDefinitions& content, std::filesystem::path folder)
    : m_content(content), m_folder(std::move(folder)) {}

// CheckTutorialWindows takes these as the windows that open without a next button. A number that
// is not here, such as 1 or 7, must be named as the next of some window, or it is reported as
// never opening. The list has to change together with the calls the game makes.
const std::vector<int>& ContentCheck::GameCalledTutorialWindows() {
    static const std::vector<int> windows{0, 5, 6, 8, 13, 14, 15, 16, 18, 19, 21, 22, 24, 25, 27, 29};
    return windows;
}

// A window's pointer may name only one of these spots, spelt exactly as here. The whole list is
// also printed in the message about an unknown spot.
const std::vector<std::string>& ContentCheck::TutorialPointerSpots() {
    static const std::vector<std::string> spots{"ResourcesBar",         "CharactersBar", "FirstCharacter",
                                                "CharacterWindowClose", "Calendar",      "FirstMission",
                                                "SecondMission",        "ThirdMission",  "TrainingBadge",
                                                "MissionClose",
                                                "ConfirmButton",        "Choices",       "ChoiceIcons"};
    return spots;
}

// The order decides only the order in which problems are listed, since no check uses what another
// one found. A new check has to be called from here to take effect.
void ContentCheck::Run(ContentProblems& problems) const {
    CheckTexts(problems);
    CheckLocalizedTexts(problems);
    CheckCharacters(problems);
    CheckMissionTypes(problems);
    CheckGenerator(problems);
    CheckTutorialWeeks(problems);
    CheckTutorialWindows(problems);
    CheckGameSettings(problems);
    CheckTags(problems);
    CheckEpisodes(problems);
    CheckDeadEnds(problems);
    CheckEpisodeProgression(problems);
    CheckPictures(problems);
    CheckScreenPictures(problems);
    CheckSounds(problems);
}

// Gathers the texts the game asks for by identifier: its fixed ones, a name for each mission type
// and for each category in use, and the text of each tutorial window. New mission types and
// windows therefore bring their texts into the check without a change here.
std::vector<std::string> ContentCheck::RequiredTextIDs() const {
    std::vector<std::string> ids = GameTextConstsContainer::TextIDs();
    std::set<int> categories;
    for (const auto& type : m_content.missionTypes) {
        ids.push_back(GameTextConstsContainer::MissionTypeTextID(type.name));
        // Only categories above 0 need a text of their own, and the set keeps a category shared by
        // many types from being asked for repeatedly.
        if (type.category > 0) {
            categories.insert(type.category);
        }
    }
    for (int category : categories) {
        ids.push_back(GameTextConstsContainer::MissionCategoryTextID(static_cast<TypeCategory>(category)));
    }
    ids.emplace_back(GameTextConstsContainer::MP_CATEGORY_TRAINING);
    for (const auto& window : m_content.tutorialWindows.windows) {
        if (!window.textKey.empty()) {
            ids.push_back(window.textKey);
        }
    }
    std::vector<std::string> unique;
    std::unordered_set<std::string> seen;
    // Keeps the first of equal identifiers in its place, so the reports come in a steady order.
    // seen takes its own copy before the text is moved out of ids.
    for (auto& id : ids) {
        if (seen.insert(id).second) {
            unique.push_back(std::move(id));
        }
    }
    return unique;
}

void ContentCheck::CheckTexts(ContentProblems& problems) const {
    std::unordered_set<std::string> defined;
    for (const auto& entry : m_content.texts) {
        // Collected in the same pass that checks the languages, so the identifiers are complete
        // before the references below are looked up.
        defined.insert(entry.id);
        CheckAllLanguages(entry.text, "the text " + Quoted(entry.id), problems, Styles());
    }
    if (m_content.texts.empty()) {
        return; // the reader already said that there is no text table at all
    }
    for (const auto& reference : m_content.screenTextKeys) {
        if (!defined.contains(reference.name)) {
            problems.Add(reference.where.file, reference.where.path,
                         "no text " + Quoted(reference.name) + " in the text table");
        }
    }
    // A text that nobody defines has no place to point at, so the problem is put on the texts
    // folder with no path.
    for (const auto& id : RequiredTextIDs()) {
        if (!defined.contains(id)) {
            problems.Add(ContentReader::TEXTS_FOLDER, "",
                         "the game needs the text " + Quoted(id) + ", which no file defines");
        }
    }
}

// These texts stand inside their characters, mission types and episodes and have no entry in the
// text table, so CheckTexts does not come across them.
void ContentCheck::CheckLocalizedTexts(ContentProblems& problems) const {
    for (const auto& character : m_content.characters) {
        CheckAllLanguages(character.description, "the description of " + character.name, problems, Styles());
    }
    for (const auto& type : m_content.missionTypes) {
        for (const auto& description : type.descriptions) {
            CheckAllLanguages(description, "a description of " + type.name, problems, Styles());
        }
    }
    for (const auto& episode : m_content.episodes) {
        CheckAllLanguages(episode.title, "the episode's title", problems, Styles());
        CheckAllLanguages(episode.intro, "the episode's introduction", problems, Styles());
        for (const auto& scene : episode.scenes) {
            CheckAllLanguages(scene.text, "the text of scene " + std::to_string(scene.id), problems,
                              Styles());
            for (const auto& choice : scene.choices) {
                CheckAllLanguages(choice.text, "a choice of scene " + std::to_string(scene.id), problems,
                                  Styles());
            }
        }
    }
}

const std::set<std::string>* ContentCheck::Styles() const {
    // Null means that no style list was read, which makes MarkupProblem skip the names of styles.
    // Otherwise the pointer leads into the content itself and is valid as long as that is.
    return m_content.textStyles ? &*m_content.textStyles : nullptr;
}

bool ContentCheck::HasCharacter(const std::string& name) const {
    return std::any_of(m_content.characters.begin(), m_content.characters.end(),
                       [&](const CharacterDefinition& c) { return c.name == name; });
}

// Returns the first picture of that name, or null. A repeated name is reported by CheckPictures,
// so here the later one is simply never found.
const PictureDefinition* ContentCheck::FindPicture(const std::string& name) const {
    for (const auto& picture : m_content.pictures) {
        if (picture.name == name) {
            return &picture;
        }
    }
    return nullptr;
}

void ContentCheck::CheckCharacters(ContentProblems& problems) const {
    std::set<std::string> names;
    for (const auto& c : m_content.characters) {
        if (c.name.empty()) {
            problems.Add(c.where.file, c.where.path + "/name", "a character needs a name");
        } else if (!names.insert(c.name).second) {
            // An empty name never enters the set, so two nameless characters are reported as
            // nameless and not as duplicates.
            problems.Add(c.where.file, c.where.path + "/name",
                         "a second character named " + Quoted(c.name) + ": choices find characters by name");
        }
        // The position in startingStats is also the position in CONTENT_STATISTICS, which gives
        // the path the statistic's name in place of a bare number.
        for (std::size_t i = 0; i < c.startingStats.size(); ++i) {
            const int value = c.startingStats[i];
            if (value < STAT_MIN || value > STAT_MAX) {
                problems.Add(c.where.file,
                             c.where.path + "/startingStats/" + std::string(CONTENT_STATISTICS[i]),
                             "a starting statistic lies between 1 and 20, not " + std::to_string(value));
            }
        }
        const std::pair<const char*, const std::string*> portraits[] = {
            {"portrait", &c.portrait},
            {"portraitSelected", &c.portraitSelected},
            {"portraitInfo", &c.portraitInfo}};
        for (const auto& [key, picture] : portraits) {
            // With no pictures read at all each portrait would be reported, so the test is left
            // out.
            if (!m_content.pictures.empty() && FindPicture(*picture) == nullptr) {
                problems.Add(c.where.file, c.where.path + "/" + key,
                             "no picture named " + Quoted(*picture) + " in " +
                                 ContentReader::ASSET_INDEX_FILE);
            }
        }
    }
}

void ContentCheck::CheckMissionTypes(ContentProblems& problems) const {
    std::set<std::string> names;
    for (const auto& type : m_content.missionTypes) {
        if (type.name.empty()) {
            problems.Add(type.where.file, type.where.path + "/name", "a mission type needs a name");
        } else if (!names.insert(type.name).second) {
            problems.Add(type.where.file, type.where.path + "/name",
                         "a second mission type named " + Quoted(type.name));
        }
        if (type.requiredStats.empty()) {
            problems.Add(type.where.file, type.where.path + "/requiredStats",
                         "a mission type involves at least one statistic, or no character can help it");
        }
        // The set drops repeats, so a smaller size gives them away: statistics 2, 3, 2 leave two
        // entries out of three.
        std::set<int> stats(type.requiredStats.begin(), type.requiredStats.end());
        if (stats.size() != type.requiredStats.size()) {
            problems.Add(type.where.file, type.where.path + "/requiredStats", "a statistic is listed twice");
        }
        if (type.descriptions.empty()) {
            problems.Add(type.where.file, type.where.path + "/descriptions",
                         "a mission type has at least one description");
        }
    }
}

// Builds a real MissionsGenerator from the file's values and lets it judge them, then adds the
// rules that its own test does not cover. This keeps the generator's conditions in one place.
void ContentCheck::CheckGenerator(ContentProblems& problems) const {
    const auto& g = m_content.generator;
    const std::string& file = g.file;
    if (g.difficultyTable.empty() && g.costList.empty() && g.rewardList.empty()) {
        return; // nothing was read: the reader reported why
    }

    // The generator's own test of its settings, run on what the file says.
    MissionsGeneratorSettings settings;
    // Each setting has to be copied by hand. One that is left out would keep whatever
    // MissionsGeneratorSettings starts with, and Validate would then judge that value and not the
    // one in the file.
    settings.numberOfCharactersAvailable = g.numberOfCharactersAvailable;
    settings.daysInAWeek = g.daysInAWeek;
    settings.minCharactersPerMission = g.minCharactersPerMission;
    settings.maxCharactersPerMission = g.maxCharactersPerMission;
    settings.minDaysPerMission = g.minDaysPerMission;
    settings.maxDaysPerMission = g.maxDaysPerMission;
    settings.targetManpowerLowerRangeMod = g.targetManpowerLowerRangeMod;
    settings.targetManpowerUpperRangeMod = g.targetManpowerUpperRangeMod;
    settings.maxCharactersProb = g.maxCharactersProb;
    settings.missionTypesProb = g.missionTypesProb;
    settings.amountToReduceChosenTypeProb = g.amountToReduceChosenTypeProb;
    settings.baseRewardModifier = g.baseRewardModifier;
    settings.baseCostModifier = g.baseCostModifier;
    settings.baseCostMultiplier = g.baseCostMultiplier;
    settings.chooseSameRewardResProb = g.chooseSameRewardResProb;
    settings.notIssuedCostProb = g.notIssuedCostProb;
    settings.notIssuedCostProbModifier = g.notIssuedCostProbModifier;
    settings.notIssuedCostModifier = g.notIssuedCostModifier;
    settings.trainingMissionProb = g.trainingMissionProb;
    std::vector<std::unique_ptr<MissionType>> types;
    // Only names and categories are passed on. Statistics and descriptions stay empty because
    // CheckMissionTypes tests them on the definitions themselves.
    for (const auto& type : m_content.missionTypes) {
        types.push_back(std::make_unique<MissionType>(type.name, static_cast<TypeCategory>(type.category),
                                                      std::vector<Statistic>{}, std::vector<TextWrapper>{}));
    }
    MissionTypesList typeList(std::move(types));
    std::vector<DayDifficulty> rows;
    for (const auto& row : g.difficultyTable) {
        rows.emplace_back(row.day, row.probabilities);
    }
    MissionsGenerator generator;
    generator.SetSettings(settings);
    // The generator is given the address of the list, so typeList has to stay alive until Validate
    // has run.
    generator.SetMissionTypeList(&typeList);
    generator.SetCostList(CostList(g.costList));
    generator.SetRewardList(RewardList(g.rewardList));
    generator.SetDiffTable(DifficultyTable(std::move(rows)));
    // These problems come as plain sentences without a place, so they are put on the file as a
    // whole.
    for (const auto& problem : generator.Validate()) {
        problems.Add(file, "", problem);
    }

    // What the generator's own test leaves to the content.
    if (g.maxCharactersPerMission > 0 &&
        g.maxCharactersProb.size() > static_cast<std::size_t>(g.maxCharactersPerMission)) {
        problems.Add(file, "/maxCharactersProb",
                     "one entry per place count up to maxCharactersPerMission (" +
                         std::to_string(g.maxCharactersPerMission) + "), not " +
                         std::to_string(g.maxCharactersProb.size()));
    }
    // Only a sum above 1 is reported here; a smaller one passes this test.
    if (Sum(g.maxCharactersProb) > 1.0 + PROBABILITY_TOLERANCE) {
        problems.Add(file, "/maxCharactersProb",
                     "the chances of 1, 2, 3… places sum to " + NumberText(Sum(g.maxCharactersProb)) +
                         ", more than 1");
    }
    if (g.missionTypesProb.size() > 1) {
        // Every chance after the first is scaled by the places; the first takes what is left.
        const double scaled =
            (Sum(g.missionTypesProb) - g.missionTypesProb.front()) * std::max(1, g.maxCharactersPerMission);
        // With chances 0.7, 0.2 and 0.1 and 3 places, the later ones scale to 0.3 times 3, or 0.9,
        // and leave 0.1 for a single type. With 4 places they reach 1.2, which would leave -0.2,
        // and that is reported.
        if (scaled > 1.0 + PROBABILITY_TOLERANCE) {
            problems.Add(file, "/missionTypesProb",
                         "with " + std::to_string(g.maxCharactersPerMission) +
                             " places the chances of a second or later type add up to " + NumberText(scaled) +
                             ", leaving a negative chance of a single type");
        }
    }
    if (g.daysInAWeek > DAYS_ON_THE_CALENDAR) {
        problems.Add(file, "/daysInAWeek",
                     "the calendar has six days, Monday to Saturday, not " + std::to_string(g.daysInAWeek));
    }
    for (std::size_t i = 0; i < g.costList.size(); ++i) {
        if (g.costList[i] < 0) {
            problems.Add(file, "/costList/" + std::to_string(i), "a cost base is not negative");
        }
    }
    std::set<int> days;
    // insert returns false for a day that is already there, which marks this row as the repeated
    // one.
    for (const auto& row : g.difficultyTable) {
        if (!days.insert(row.day).second) {
            problems.Add(row.where.file, row.where.path + "/day",
                         "a second row for day " + std::to_string(row.day) +
                             ", which the generator never uses");
        }
        for (std::size_t i = 0; i < row.probabilities.size(); ++i) {
            if (row.probabilities[i] < 0.0 || row.probabilities[i] > 1.0) {
                problems.Add(row.where.file, row.where.path + "/probabilities/" + std::to_string(i),
                             "a probability lies between 0 and 1");
            }
        }
        const double sum = Sum(row.probabilities);
        // A row that adds up to more than 1 is reported. One that falls short passes this test.
        if (sum > 1.0 + PROBABILITY_TOLERANCE) {
            problems.Add(row.where.file, row.where.path + "/probabilities",
                         "the row sums to " + NumberText(sum) + ", not 1");
        }
    }
    // Each row is compared with the one before it, and equal days count as out of order too. The
    // loop stops at the first such row, since one misplaced row can upset the comparisons after
    // it.
    for (std::size_t i = 1; i < g.difficultyTable.size(); ++i) {
        if (g.difficultyTable[i].day <= g.difficultyTable[i - 1].day) {
            const auto& row = g.difficultyTable[i];
            problems.Add(row.where.file, row.where.path + "/day",
                         "rows run by increasing day (the last row serves every later week)");
            break;
        }
    }
}

// Checks that the tutorial weeks cover each game day they must, that the first three missions of
// day 0 match what the windows say about them, and that each mission could stand on the calendar
// and be played.
void ContentCheck::CheckTutorialWeeks(ContentProblems& problems) const {
    const auto& weeks = m_content.tutorialWeeks;
    const std::string file = ContentReader::TUTORIAL_WEEKS_FILE;
    // Every week from the one after the starting game day up to game day 0 is a tutorial week.
    const int firstWeek = m_content.game.startingGameDay + 1;
    // Only weeks with a usable, unrepeated day get in, so the gap search below does not mistake a
    // refused week for a valid one.
    std::map<int, const TutorialWeekDefinition*> byDay;
    for (const auto& week : weeks) {
        if (week.gameDay > 0) {
            problems.Add(week.where.file, week.where.path + "/gameDay",
                         "tutorial weeks are game days 0 and below, not " + std::to_string(week.gameDay));
        } else if (week.gameDay < firstWeek) {
            problems.Add(week.where.file, week.where.path + "/gameDay",
                         "a new game starts at game day " + std::to_string(m_content.game.startingGameDay) +
                             ", so no week of game day " + std::to_string(week.gameDay) + " is ever played");
        } else if (!byDay.emplace(week.gameDay, &week).second) {
            problems.Add(week.where.file, week.where.path + "/gameDay",
                         "a second tutorial week for game day " + std::to_string(week.gameDay));
        }
    }
    // A new game starting at day -3 makes firstWeek -2, so days -2, -1 and 0 must each have a
    // week. Starting at day 0 makes firstWeek 1, and no tutorial week is needed.
    for (int day = firstWeek; day <= 0; ++day) {
        if (!byDay.contains(day)) {
            problems.Add(file, "/weeks",
                         "no tutorial week for game day " + std::to_string(day) +
                             " (a new game starts at game day " +
                             std::to_string(m_content.game.startingGameDay) + ")");
        }
    }
    for (std::size_t i = 1; i < weeks.size(); ++i) {
        if (weeks[i].gameDay < weeks[i - 1].gameDay) {
            problems.Add(weeks[i].where.file, weeks[i].where.path + "/gameDay",
                         "tutorial weeks are listed earliest first");
            break;
        }
    }
    if (auto it = byDay.find(0); it != byDay.end() && it->second->missions.size() < 3) {
        problems.Add(it->second->where.file, it->second->where.path + "/missions",
                     "the game-day-0 week needs at least three missions: its tutorial windows open with the "
                     "first three");
    }

    // The windows opened on the game-day-0 missions explain them, so the missions must be what the texts
    // say: a not-issued cost on the first, days shared by the first two, a training job third.
    if (auto it = byDay.find(0); it != byDay.end()) {
        const auto& missions = it->second->missions;
        // Gives the text key of a window, or an empty one when the list is too short, so that the
        // comparisons below never read past its end.
        const auto windowText = [&](int number) -> std::string {
            const auto& windows = m_content.tutorialWindows.windows;
            return number < static_cast<int>(windows.size())
                       ? windows[static_cast<std::size_t>(number)].textKey
                       : std::string();
        };
        const auto at = [&](std::size_t index) {
            return it->second->where.path + "/missions/" + std::to_string(index);
        };
        // The rule applies only while window 16 shows the text that explains this cost. If another
        // text is put in that window, the first mission is free to have none.
        if (!missions.empty() && windowText(16) == GameTextConstsContainer::TUTORIAL_NIC_EXPLAINED &&
            std::all_of(missions[0].notIssuedCost.begin(), missions[0].notIssuedCost.end(),
                        [](int v) { return v <= 0; })) {
            problems.Add(file, at(0) + "/notIssuedCost",
                         "window 16 explains the first mission's not-issued cost, but it has none");
        }
        // Each bit stands for a day, so a common bit is a shared day. Monday and Tuesday (3) with
        // Tuesday alone (2) give 2, which passes, while 3 with Wednesday (4) gives 0 and is
        // reported.
        if (missions.size() >= 2 &&
            windowText(19) == GameTextConstsContainer::TUTORIAL_CHARACTER_UNAVAILABILITY &&
            (missions[0].daysOccupied & missions[1].daysOccupied) == 0) {
            problems.Add(
                file, at(1) + "/days",
                "window 19 shows that people on the first mission are busy for the second, but the two "
                "share no day");
        }
        if (missions.size() >= 3 &&
            windowText(22) == GameTextConstsContainer::TUTORIAL_SOLVE_TRAINING_MISSION &&
            !missions[2].isTraining) {
            problems.Add(file, at(2) + "/isTraining",
                         "window 22 explains training on the third mission, which is no training mission");
        }
    }

    const int maxPlaces = m_content.generator.maxCharactersPerMission;
    // A difficulty needs both a cost and a reward, so the shorter list sets the highest one. When
    // either list is empty the result is 0, and the upper limit below is not applied.
    const int difficulties = static_cast<int>(
        std::min(m_content.generator.costList.size(), m_content.generator.rewardList.size()));
    for (const auto& week : weeks) {
        std::map<int, int> rowDays; // row -> days taken on it
        for (const auto& m : week.missions) {
            const auto at = [&](const char* key) {
                return m.where.path + "/" + key;
            };
            if (m.types.empty()) {
                problems.Add(m.where.file, at("types"),
                             "a mission has at least one type; the first names it");
            }
            for (std::size_t t = 0; t < m.types.size(); ++t) {
                const bool known =
                    std::any_of(m_content.missionTypes.begin(), m_content.missionTypes.end(),
                                [&](const MissionTypeDefinition& d) { return d.name == m.types[t]; });
                if (!known) {
                    problems.Add(m.where.file, at("types") + "/" + std::to_string(t),
                                 "no mission type named " + Quoted(m.types[t]) + " in " +
                                     ContentReader::MISSION_TYPES_FILE);
                }
            }
            if (m.difficulty < 1 || (difficulties > 0 && m.difficulty > difficulties)) {
                problems.Add(m.where.file, at("difficulty"),
                             "difficulty runs from 1 to " + std::to_string(std::max(difficulties, 1)) +
                                 ", not " + std::to_string(m.difficulty));
            }
            if (m.maxCharacters < 1 || m.maxCharacters > maxPlaces) {
                problems.Add(m.where.file, at("maxCharacters"),
                             "a mission has 1 to " + std::to_string(maxPlaces) + " places, not " +
                                 std::to_string(m.maxCharacters));
            }
            // The end of the mission is its start plus its length and may be 6 at most: from day 4
            // two days fit, but three would reach 7. Bad values stop here, so the shifts below
            // work on small numbers only.
            if (m.duration < 1 || m.startingDay < 0 || m.startingDay + m.duration > DAYS_ON_THE_CALENDAR) {
                problems.Add(m.where.file, at("duration"),
                             "starting on day " + std::to_string(m.startingDay) + " for " +
                                 std::to_string(m.duration) + " days does not fit Monday to Saturday");
            } else {
                // Makes as many set bits as there are days and moves them to the starting day. Two
                // days from day 3 give 3 shifted by 3, which is 24, the bits of days 3 and 4.
                const int expected = ((1 << m.duration) - 1) << m.startingDay;
                if (m.daysOccupied != expected) {
                    problems.Add(m.where.file, at("days"),
                                 "the days are the " + std::to_string(m.duration) +
                                     " consecutive days from the starting day " +
                                     std::to_string(m.startingDay));
                }
                if (m.row < 0) {
                    // A row used for the first time starts at 0 in the map, so nothing on it
                    // clashes. A common bit means that two missions would lie on top of each
                    // other.
                    problems.Add(m.where.file, at("row"), "calendar rows are numbered from 0");
                } else if ((rowDays[m.row] & expected) != 0) {
                    problems.Add(m.where.file, at("row"),
                                 "another mission of the week takes some of these days on row " +
                                     std::to_string(m.row));
                } else {
                    // The days worked out from start and length are marked, and not the written
                    // mask, so a wrong mask is reported once and causes no false clashes with
                    // other missions.
                    rowDays[m.row] |= expected;
                }
            }
            const auto positive = [](const ResourceAmounts& r) {
                return std::any_of(r.begin(), r.end(), [](int v) { return v > 0; });
            };
            for (const auto& [key, amounts] :
                 {std::pair{"reward", &m.reward}, {"cost", &m.cost}, {"notIssuedCost", &m.notIssuedCost}}) {
                // The position in the amounts matches CONTENT_RESOURCES, so the path names the
                // resource at fault.
                for (std::size_t r = 0; r < amounts->size(); ++r) {
                    if ((*amounts)[r] < 0) {
                        problems.Add(m.where.file, at(key) + "/" + std::string(CONTENT_RESOURCES[r]),
                                     "amounts are not negative");
                    }
                }
            }
            // Training and ordinary missions have opposite rules about rewards: the first must pay
            // nothing, and the second needs more than 0 of at least one resource.
            if (m.isTraining) {
                if (m.maxCharacters != 1) {
                    problems.Add(m.where.file, at("maxCharacters"),
                                 "a training mission has one place: it trains its one character");
                }
                if (positive(m.reward)) {
                    problems.Add(m.where.file, at("reward"), "a training mission pays no reward");
                }
            } else if (!positive(m.reward)) {
                problems.Add(m.where.file, at("reward"), "a mission that is not training pays a reward");
            }
        }
    }
}

void ContentCheck::CheckTutorialWindows(ContentProblems& problems) const {
    const auto& tw = m_content.tutorialWindows;
    const auto& windows = tw.windows;
    // Without windows there is nothing to compare, and going on would report each window that the
    // game opens as absent.
    if (windows.empty()) {
        return;
    }
    if (tw.masks.size() < static_cast<std::size_t>(MISSION_WINDOW_MASKS)) {
        problems.Add(
            tw.file, "/masks",
            "the game uncovers masks 0 to 4 of the mission window, so there are at least five, not " +
                std::to_string(tw.masks.size()));
    }
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        const auto& w = windows[static_cast<std::size_t>(i)];
        // Windows are looked up by their position in the list, so a number that differs from it
        // would make a reference open another window.
        if (w.number != i) {
            problems.Add(w.where.file, w.where.path + "/number",
                         "windows are listed by number from 0: this is position " + std::to_string(i) +
                             ", not " + std::to_string(w.number));
        }
        if (w.textKey.empty()) {
            problems.Add(w.where.file, w.where.path + "/textKey", "a window shows a text");
        }
        // A next button may lead to any other window in the list or carry -2. Other negative
        // numbers are refused, and so is a window that leads to itself, as it could never be left
        // that way.
        if (w.next && *w.next != UNCOVER_MISSION_WINDOW &&
            (*w.next < 0 || *w.next >= count || *w.next == i)) {
            problems.Add(w.where.file, w.where.path + "/next",
                         "no window " + std::to_string(*w.next) + " to go on to (windows 0 to " +
                             std::to_string(count - 1) + ", or -2 to uncover the mission window)");
        }
        for (std::size_t m = 0; m < w.liftsMasks.size(); ++m) {
            if (w.liftsMasks[m] < 0 || w.liftsMasks[m] >= static_cast<int>(tw.masks.size())) {
                problems.Add(w.where.file, w.where.path + "/liftsMasks/" + std::to_string(m),
                             "no mask " + std::to_string(w.liftsMasks[m]));
            }
        }
        // Sorted and without repeats, the written masks can be compared directly, so their order
        // in the file does not matter: 3, 2, 3 becomes 2, 3 and matches window 12.
        std::vector<int> lifted = w.liftsMasks;
        std::sort(lifted.begin(), lifted.end());
        lifted.erase(std::unique(lifted.begin(), lifted.end()), lifted.end());
        if (lifted != GameLiftedMasks(i)) {
            problems.Add(w.where.file, w.where.path + "/liftsMasks",
                         "the tutorial uncovers masks " + Numbers(GameLiftedMasks(i)) + " for window " +
                             std::to_string(i) + ", not " + Numbers(lifted));
        }
        if (w.pointerMask && (*w.pointerMask < 0 || *w.pointerMask >= static_cast<int>(tw.masks.size()))) {
            problems.Add(w.where.file, w.where.path + "/pointer/mask",
                         "no mask " + std::to_string(*w.pointerMask));
        }
        if (!w.pointerSpot.empty()) {
            const auto& spots = TutorialPointerSpots();
            if (std::find(spots.begin(), spots.end(), w.pointerSpot) == spots.end()) {
                problems.Add(w.where.file, w.where.path + "/pointer/spot",
                             "no screen spot " + Quoted(w.pointerSpot) + " (one of " + Join(spots) + ")");
            }
        }
    }
    // Every window opens: the game calls some by number, the others follow a next button.
    std::set<int> reached;
    // Windows opened by the game count as reached from the start. One beyond the end of the list
    // is reported here, because the loop over existing windows further down could not notice it.
    for (int called : GameCalledTutorialWindows()) {
        if (called >= count) {
            problems.Add(tw.file, "/windows",
                         "the game opens window " + std::to_string(called) + ", but there are only " +
                             std::to_string(count) + " windows");
        }
        reached.insert(called);
    }
    for (const auto& w : windows) {
        if (w.next) {
            // This may also put -2 into the set, which does no harm because only the numbers from
            // 0 to count - 1 are looked up.
            reached.insert(*w.next);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!reached.contains(i)) {
            const auto& w = windows[static_cast<std::size_t>(i)];
            problems.Add(w.where.file, w.where.path,
                         "window " + std::to_string(i) +
                             " never opens: the game does not call it and no next "
                             "button leads to it");
        }
    }
}

void ContentCheck::CheckGameSettings(ContentProblems& problems) const {
    const auto& game = m_content.game;
    const std::string& file = game.file;
    if (game.startingCharacters.empty()) {
        problems.Add(file, "/startingCharacters", "a new game starts with at least one character");
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < game.startingCharacters.size(); ++i) {
        const auto& name = game.startingCharacters[i];
        if (!m_content.characters.empty() && !HasCharacter(name)) {
            problems.Add(file, "/startingCharacters/" + std::to_string(i),
                         "no character named " + Quoted(name) + " in " + ContentReader::CHARACTERS_FILE);
        }
        // Each repeat after the first is reported at its own position, so the first mention stays
        // valid.
        if (!names.insert(name).second) {
            problems.Add(file, "/startingCharacters/" + std::to_string(i), Quoted(name) + " is listed twice");
        }
    }
    const int planned = m_content.generator.numberOfCharactersAvailable;
    // Only too few characters are a problem: a generator planning for 5 is reported when a new
    // game starts with 4, but not when it starts with 6.
    if (!game.startingCharacters.empty() && static_cast<int>(game.startingCharacters.size()) < planned) {
        problems.Add(file, "/startingCharacters",
                     "the generator plans weeks for " + std::to_string(planned) +
                         " characters, but a new game starts with " +
                         std::to_string(game.startingCharacters.size()));
    }
    for (std::size_t r = 0; r < game.startingResources.size(); ++r) {
        if (game.startingResources[r] <= 0) {
            problems.Add(file, "/startingResources/" + std::string(CONTENT_RESOURCES[r]),
                         "a new game starts with more than 0 of every resource");
        }
    }
    if (game.maxChoicesPerScene < 1) {
        problems.Add(file, "/maxChoicesPerScene", "the episode screen has at least one choice button");
    }
    // The keys are the names used in the settings file and complete the path of a report.
    // CheckSounds has the same table and looks the events up in the audio bank.
    const std::pair<const char*, const std::string*> events[] = {{"mainMenu", &game.mainMenuEvent},
                                                                 {"managementPhase", &game.managementEvent},
                                                                 {"actionPhase", &game.actionEvent},
                                                                 {"gameIntro", &game.introEvent}};
    for (const auto& [key, name] : events) {
        if (name->empty()) {
            problems.Add(file, std::string("/musicEvents/") + key, "a music event needs a name");
        }
    }
}

void ContentCheck::CheckTags(ContentProblems& problems) const {
    const std::string file = ContentReader::TAGS_FILE;
    std::set<std::string> names;
    for (std::size_t i = 0; i < m_content.tags.size(); ++i) {
        const auto& tag = m_content.tags[i];
        // The tag at position i has number i + 1. CheckDeadEnds relies on this when it finds a
        // tag's name at its number less one.
        if (tag.number != static_cast<int>(i) + 1) {
            problems.Add(tag.where.file, tag.where.path + "/number",
                         "tags are numbered from 1 without gaps: this is tag " + std::to_string(i + 1) +
                             ", not " + std::to_string(tag.number));
        }
        if (tag.name.empty()) {
            problems.Add(tag.where.file, tag.where.path + "/name", "a tag needs a name");
        } else if (!names.insert(tag.name).second) {
            problems.Add(tag.where.file, tag.where.path + "/name", "a second tag named " + Quoted(tag.name));
        }
    }
    if (m_content.tags.size() < static_cast<std::size_t>(CHAPTER_OPENING_TAG)) {
        problems.Add(file, "/tags", "tag 2 must exist: chapter 5 opens on episode 1 or 2 by it");
    }
}

// Goes from the outside in: the opening of the story and the tutorial's scenes, the numbering of
// chapters, then each episode with its scenes and choices, and last whether the scenes of an
// episode connect.
void ContentCheck::CheckEpisodes(ContentProblems& problems) const {
    const auto& episodes = m_content.episodes;
    const int maxChoices = m_content.game.maxChoicesPerScene;
    std::set<int> tagNumbers;
    for (const auto& tag : m_content.tags) {
        tagNumbers.insert(tag.number);
    }
    if (!episodes.empty()) {
        const auto& first = episodes.front();
        if (first.scenes.empty() || first.scenes.front().choices.empty()) {
            problems.Add(
                first.file, "/scenes/0/choices",
                "a new game starts on the first choice of the first scene of the first episode: it must "
                "exist");
        }
    }
    // The tutorial's windows of the first chapter open on given scenes of given episodes.
    struct SceneHook {
        int episode;
        std::vector<int> scenes; // any one of them
        int window;
    };
    static const SceneHook hooks[] = {{2, {1}, 27}, {2, {16, 18}, 25}, {4, {1}, 29}};
    for (const auto& hook : hooks) {
        for (const auto& episode : episodes) {
            // An episode that is not there gives no report, so a story without it is not held to
            // the tutorial's scenes.
            if (episode.chapter != 1 || episode.episode != hook.episode) {
                continue;
            }
            const bool found =
                std::any_of(episode.scenes.begin(), episode.scenes.end(), [&](const auto& scene) {
                    // One of the listed scenes is enough, so episode 2 passes for window 25 with
                    // either scene 16 or scene 18.
                    return std::find(hook.scenes.begin(), hook.scenes.end(), scene.id) != hook.scenes.end();
                });
            if (!found) {
                problems.Add(episode.file, "/scenes",
                             "the tutorial opens window " + std::to_string(hook.window) + " on scene " +
                                 (hook.scenes.size() == 1 ? std::to_string(hook.scenes[0])
                                                          : std::to_string(hook.scenes[0]) + " or " +
                                                                std::to_string(hook.scenes[1])) +
                                 " of this episode, which has no such scene");
            }
        }
    }

    // Chapters from 1 without gaps; episode numbers from 1, none twice.
    std::set<std::pair<int, int>> seen;
    int previousChapter = 0;
    for (const auto& episode : episodes) {
        if (episode.chapter < 1 || episode.episode < 1) {
            problems.Add(episode.file, "", "chapters and episodes are numbered from 1");
        }
        if (!seen.insert({episode.chapter, episode.episode}).second) {
            problems.Add(episode.file, "",
                         "a second file for " + EpisodeName(episode.chapter, episode.episode));
        }
        // Chapters listed as 1, 1, 3 are reported at the 3, because nothing of chapter 2 came
        // before it. Afterwards previousChapter is 3, so the same gap is not reported again.
        if (episode.chapter > previousChapter + 1) {
            problems.Add(episode.file, "/chapter",
                         "chapters run from 1 without gaps: no episode of chapter " +
                             std::to_string(previousChapter + 1) + " comes before chapter " +
                             std::to_string(episode.chapter));
        }
        // Taking the larger number keeps an earlier chapter listed late from lowering the mark and
        // causing false gaps.
        previousChapter = std::max(previousChapter, episode.chapter);
    }

    for (const auto& episode : episodes) {
        const std::string& file = episode.file;
        if (episode.requiredNumberOfCharacters < 0) {
            problems.Add(file, "/requiredNumberOfCharacters", "the number of characters is not negative");
        } else if (!m_content.characters.empty() &&
                   episode.requiredNumberOfCharacters > static_cast<int>(m_content.characters.size())) {
            problems.Add(file, "/requiredNumberOfCharacters",
                         "the episode needs " + std::to_string(episode.requiredNumberOfCharacters) +
                             " characters, more than the game has");
        }
        for (std::size_t i = 0; i < episode.requiredNamedCharacters.size(); ++i) {
            if (!m_content.characters.empty() && !HasCharacter(episode.requiredNamedCharacters[i])) {
                problems.Add(file, "/requiredNamedCharacters/" + std::to_string(i),
                             "no character named " + Quoted(episode.requiredNamedCharacters[i]));
            }
        }
        if (episode.musicIntensity < 0) {
            problems.Add(file, "/musicIntensity", "the music intensity is not negative");
        }
        if (episode.scenes.empty()) {
            problems.Add(file, "/scenes", "an episode has at least one scene");
            // The steps below start from the first scene, so an episode without scenes must not
            // get that far.
            continue;
        }
        // Without a party every statistic of the party is 0, so a choice that asks for one stays shut,
        // unless someone joins during the episode.
        if (episode.requiredNumberOfCharacters == 0) {
            bool joins = false;
            for (const auto& scene : episode.scenes) {
                for (const auto& choice : scene.choices) {
                    // One choice anywhere in the episode that adds someone is enough to switch
                    // this test off. Whether it comes before the choice that asks for statistics
                    // is not examined.
                    joins = joins || !choice.characterToAdd.empty();
                }
            }
            for (const auto& scene : episode.scenes) {
                for (const auto& choice : scene.choices) {
                    const bool asks = std::any_of(choice.requiredStats.begin(), choice.requiredStats.end(),
                                                  [](int v) { return v > 0; });
                    if (asks && !joins) {
                        problems.Add(
                            choice.where.file, choice.where.path + "/requiredStats",
                            "the episode takes no party and nobody joins in it, so a choice that asks "
                            "for statistics can never be picked");
                    }
                }
            }
        }
        std::map<int, const SceneDefinition*> byID;
        for (const auto& scene : episode.scenes) {
            // For a repeated number the map keeps the first scene, and the later searches follow
            // that one's choices.
            if (!byID.emplace(scene.id, &scene).second) {
                problems.Add(scene.where.file, scene.where.path + "/id",
                             "a second scene " + std::to_string(scene.id) + " in this episode");
            }
        }
        const std::string label = Label(episode.chapter, episode.episode);
        for (const auto& scene : episode.scenes) {
            if (scene.choices.empty()) {
                problems.Add(scene.where.file, scene.where.path + "/choices",
                             "a scene offers at least one choice, or the player is stuck on it");
            }
            if (static_cast<int>(scene.choices.size()) > maxChoices) {
                problems.Add(scene.where.file, scene.where.path + "/choices",
                             std::to_string(scene.choices.size()) + " choices, but the episode screen has " +
                                 std::to_string(maxChoices) + " buttons");
            }
            if (scene.musicIntensity < 0) {
                problems.Add(scene.where.file, scene.where.path + "/musicIntensity",
                             "the music intensity is not negative");
            }
            if (!scene.picture.empty() && !m_content.pictures.empty()) {
                const auto* picture = FindPicture(scene.picture);
                if (picture == nullptr) {
                    // A missing picture is recorded as unfinished, apart from the ordinary
                    // problems, because the scene can be played while its drawing is still to
                    // come.
                    problems.AddUnfinished(scene.where.file, scene.where.path + "/picture",
                                           "no picture named " + Quoted(scene.picture) + " in " +
                                               ContentReader::ASSET_INDEX_FILE);
                } else if (std::find(picture->labels.begin(), picture->labels.end(), label) ==
                           picture->labels.end()) {
                    problems.AddUnfinished(scene.where.file, scene.where.path + "/picture",
                                           "the picture " + Quoted(scene.picture) + " is not labelled " +
                                               label + ", so the episode does not load it");
                }
            }
            for (const auto& choice : scene.choices) {
                const auto at = [&](const std::string& key) {
                    return choice.where.path + "/" + key;
                };
                // nextScene counts only when the choice does not end the episode, so whatever a
                // final choice holds there is not tested.
                if (!choice.isLastScene && !byID.contains(choice.nextScene)) {
                    problems.Add(choice.where.file, at("nextScene"),
                                 "no scene " + std::to_string(choice.nextScene) + " in this episode");
                }
                for (std::size_t s = 0; s < choice.requiredStats.size(); ++s) {
                    if (choice.requiredStats[s] < 0 || choice.requiredStats[s] > STAT_MAX) {
                        problems.Add(choice.where.file,
                                     at("requiredStats/" + std::string(CONTENT_STATISTICS[s])),
                                     "a required statistic lies between 0 (none) and 20");
                    }
                }
                // Changes and checks of tags have the same shape, a tag number with a value, so
                // one loop serves both and the key tells them apart in the path.
                for (const auto& [key, table] : {std::pair{"tagsModifiers", &choice.tagsModifiers},
                                                 {"tagsChecks", &choice.tagsChecks}}) {
                    for (const auto& entry : *table) {
                        const int number = entry.first;
                        const std::string where = at(std::string(key) + "/" + std::to_string(number));
                        if (!tagNumbers.contains(number)) {
                            problems.Add(choice.where.file, where,
                                         "no tag " + std::to_string(number) + " in " +
                                             ContentReader::TAGS_FILE);
                        }
                    }
                }
                // The episode screen shows a required statistic in the icon slot a resource would take,
                // so a cost next to a statistic would never be seen by the player who pays it.
                const bool asksStatistic = std::any_of(
                    choice.requiredStats.begin(), choice.requiredStats.end(), [](int v) { return v > 0; });
                if (asksStatistic) {
                    // Only negative amounts are costs. A choice may ask for a statistic and still
                    // give the player resources.
                    for (std::size_t r = 0; r < choice.resources.size(); ++r) {
                        if (choice.resources[r] < 0) {
                            problems.Add(choice.where.file,
                                         at("resources/" + std::string(CONTENT_RESOURCES[r])),
                                         "a choice that asks for a statistic shows it where this cost would "
                                         "show, so the player never sees the cost: ask for the statistic or "
                                         "charge the resource, not both");
                        }
                    }
                }
                const bool haveCharacters = !m_content.characters.empty(); // else the reader said why
                if (haveCharacters && !choice.characterToAdd.empty() &&
                    !HasCharacter(choice.characterToAdd)) {
                    problems.Add(choice.where.file, at("characterToAdd"),
                                 "no character named " + Quoted(choice.characterToAdd));
                }
                if (haveCharacters && !choice.characterToRemove.empty() &&
                    !HasCharacter(choice.characterToRemove)) {
                    problems.Add(choice.where.file, at("characterToRemove"),
                                 "no character named " + Quoted(choice.characterToRemove));
                }
            }
        }

        // Every scene is reachable from the first, and from every scene the episode can end.
        std::set<int> reachable;
        std::vector<int> open{episode.scenes.front().id};
        while (!open.empty()) {
            const int id = open.back();
            open.pop_back();
            // insert fails for a scene already visited. This ends the search even when choices
            // lead round in a circle.
            if (!reachable.insert(id).second) {
                continue;
            }
            if (auto it = byID.find(id); it != byID.end()) {
                for (const auto& choice : it->second->choices) {
                    // Targets that do not exist were reported with the choice, and leaving them
                    // out keeps reachable to real scenes.
                    if (!choice.isLastScene && byID.contains(choice.nextScene)) {
                        open.push_back(choice.nextScene);
                    }
                }
            }
        }
        std::set<int> canEnd;
        // Works backwards in passes until one adds nothing. If scene 1 leads to 2, and 2 leads
        // back to 1 or ends the episode, the first pass adds 2, the second adds 1 and the third
        // stops. Two scenes that lead only to each other are never added.
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& scene : episode.scenes) {
                if (canEnd.contains(scene.id)) {
                    continue;
                }
                const bool ends = std::any_of(scene.choices.begin(), scene.choices.end(), [&](const auto& c) {
                    return c.isLastScene || canEnd.contains(c.nextScene);
                });
                if (ends) {
                    canEnd.insert(scene.id);
                    grew = true;
                }
            }
        }
        for (const auto& scene : episode.scenes) {
            // A scene that cannot be reached gets this report only, since whether the episode
            // could end from it matters to nobody who plays.
            if (!reachable.contains(scene.id)) {
                problems.Add(scene.where.file, scene.where.path,
                             "scene " + std::to_string(scene.id) +
                                 " cannot be reached from the first scene (" +
                                 std::to_string(episode.scenes.front().id) + ")");
            } else if (!scene.choices.empty() && !canEnd.contains(scene.id)) {
                problems.Add(scene.where.file, scene.where.path,
                             "from scene " + std::to_string(scene.id) +
                                 " no run of choices ends the episode");
            }
        }
    }
}

// Looks for scenes where a player with a weak party and an empty purse could have no choice left.
// For each scene it takes the choices that ask for no statistic and no payment, then tries the
// values of the tags that could hide them and reports the first case in which all are hidden.
void ContentCheck::CheckDeadEnds(ContentProblems& problems) const {
    // The episode player tests every declared tag, 1 to N.
    const int declared = static_cast<int>(m_content.tags.size());
    // Tags outside the declared range take no part in the test, which also keeps the look-up of a
    // tag's name within the list. CheckEpisodes reports numbers that no tag has.
    const auto tested = [&](int number) {
        return number >= 1 && number <= declared;
    };
    // The values a tag can hold when a scene comes up: 0, which every tag starts with, and every amount a
    // choice of the story adds to it.
    std::map<int, std::set<int>> tagValues;
    for (const auto& episode : m_content.episodes) {
        for (const auto& scene : episode.scenes) {
            for (const auto& choice : scene.choices) {
                for (const auto& [number, amount] : choice.tagsModifiers) {
                    if (tested(number)) {
                        tagValues[number].insert(amount);
                    }
                }
            }
        }
    }
    const auto tagName = [&](int number) {
        const std::string& name = m_content.tags[static_cast<std::size_t>(number) - 1].name;
        return "tag " + std::to_string(number) + (name.empty() ? "" : " (" + name + ")");
    };
    // A shown choice with no statistic to meet and nothing to pay can always be taken, whatever the party
    // and the purse.
    const auto alwaysTakable = [](const ChoiceDefinition& choice) {
        return std::none_of(choice.requiredStats.begin(), choice.requiredStats.end(),
                            [](int v) { return v > 0; }) &&
               std::none_of(choice.resources.begin(), choice.resources.end(), [](int v) { return v < 0; });
    };
    // The episode screen's tag test: a positive check wants the tag at or above it, a negative one at or
    // below it, 0 asks nothing.
    const auto passes = [&](const ChoiceDefinition& choice, const std::map<int, int>& tags) {
        // All the checks of a choice must hold together, and a choice without checks always
        // passes.
        return std::all_of(choice.tagsChecks.begin(), choice.tagsChecks.end(), [&](const auto& check) {
            const auto [number, value] = check;
            if (!tested(number) || value == 0) {
                return true;
            }
            // at would throw for a tag without a value. That cannot happen here, because each
            // declared tag with a check other than 0 on a takable choice was collected and given a
            // value first.
            const int tag = tags.at(number);
            // A check of 2 passes with the tag at 3 and fails at 1. A check of -1 passes at -2 and
            // fails at 0.
            return value < 0 ? tag <= value : tag >= value;
        });
    };
    // 65536 cases per scene at most, because the number of combinations multiplies with each
    // further tag.
    constexpr std::size_t MAX_TAG_COMBINATIONS = 1 << 16;

    for (const auto& episode : m_content.episodes) {
        for (const auto& scene : episode.scenes) {
            if (scene.choices.empty()) {
                continue; // reported with the scene
            }
            std::vector<const ChoiceDefinition*> takable;
            for (const auto& choice : scene.choices) {
                if (alwaysTakable(choice)) {
                    takable.push_back(&choice);
                }
            }
            const std::string where = scene.where.path + "/choices";
            if (takable.empty()) {
                problems.Add(scene.where.file, where,
                             "every choice of scene " + std::to_string(scene.id) +
                                 " asks for a statistic or costs a resource, so a weak party or an empty "
                                 "purse leaves the player stuck on it");
                continue;
            }
            // Only the tags the takable choices check can hide them all; try every value those tags can
            // hold together, 0 first.
            std::vector<int> checked;
            for (const auto* choice : takable) {
                for (const auto& [number, value] : choice->tagsChecks) {
                    if (tested(number) && value != 0) {
                        checked.push_back(number);
                    }
                }
            }
            // Several choices may check the same tag, but it must appear once only, or it would be
            // given two values in one combination.
            std::sort(checked.begin(), checked.end());
            checked.erase(std::unique(checked.begin(), checked.end()), checked.end());
            std::vector<std::vector<int>> values;
            std::size_t combinations = 1;
            for (const int number : checked) {
                // A tag that no choice changes has no recorded amounts. It gets an empty set here
                // and is tried with 0 alone.
                std::set<int> held = tagValues[number];
                held.insert(0);
                // The set is sorted and could begin with a negative amount, so 0 is put in front
                // and left out of the copy. The first combination tried is then the one with each
                // tag at 0.
                std::vector<int> ordered{0};
                std::copy_if(held.begin(), held.end(), std::back_inserter(ordered),
                             [](int v) { return v != 0; });
                // Cutting the product off one above the limit at each step keeps it from
                // overflowing and still shows that the limit was passed. Two tags with 300 values
                // each would give 90000, which is held at 65537.
                combinations = std::min(combinations * ordered.size(), MAX_TAG_COMBINATIONS + 1);
                values.push_back(std::move(ordered));
            }
            if (combinations > MAX_TAG_COMBINATIONS) {
                problems.Add(scene.where.file, where,
                             "the choices of scene " + std::to_string(scene.id) + " check " +
                                 std::to_string(checked.size()) +
                                 " tags with too many values between them to try every case; give it a "
                                 "choice that checks no tag, asks for no statistic and costs nothing");
                continue;
            }
            // One position for each tag in its list of values. Together they work like the digits
            // of a counter and start at 0.
            std::vector<std::size_t> at(checked.size(), 0);
            std::map<int, int> tags;
            for (bool more = true; more;) {
                for (std::size_t i = 0; i < checked.size(); ++i) {
                    tags[checked[i]] = values[i][at[i]];
                }
                // When no takable choice checks a tag, the loop runs once with an empty map, and
                // the first choice passes straight away.
                const bool open = std::any_of(takable.begin(), takable.end(),
                                              [&](const auto* c) { return passes(*c, tags); });
                if (!open) {
                    std::vector<std::string> state;
                    for (const auto& [number, value] : tags) {
                        state.push_back(tagName(number) + " is " + std::to_string(value));
                    }
                    problems.Add(scene.where.file, where,
                                 "when " + JoinedBy(state, " and ") + ", scene " + std::to_string(scene.id) +
                                     " shows no choice that asks for no statistic and costs nothing, so a "
                                     "weak party or an empty purse leaves the player stuck on it");
                    // One failing state is enough to show the dead end, so a scene is reported
                    // once and not for each bad combination.
                    break;
                }
                // Next combination, the last tag turning fastest.
                more = false;
                // Adds one to the last position and carries to the left when it runs over. With
                // lists of 2 and 3 values the order is 0 0, 0 1, 0 2, 1 0, 1 1, 1 2, and after
                // that each position wraps and more stays false.
                for (std::size_t i = checked.size(); i-- > 0;) {
                    if (++at[i] < values[i].size()) {
                        more = true;
                        break;
                    }
                    at[i] = 0;
                }
            }
        }
    }
}

// Follows the endings of the episodes from the first one listed, reporting endings that lead to no
// episode and episodes that no run of endings reaches. It judges endings only; the scenes within
// an episode are checked in CheckEpisodes.
void ContentCheck::CheckEpisodeProgression(ContentProblems& problems) const {
    const auto& episodes = m_content.episodes;
    if (episodes.empty()) {
        return;
    }
    std::set<std::pair<int, int>> exists;
    for (const auto& episode : episodes) {
        exists.insert({episode.chapter, episode.episode});
    }
    std::map<std::pair<int, int>, std::set<std::pair<int, int>>> leadsTo;
    for (const auto& episode : episodes) {
        // Creates the entry even for an episode that leads nowhere. If two files describe the same
        // episode, their targets are gathered in one set.
        auto& next = leadsTo[{episode.chapter, episode.episode}];
        for (const auto& scene : episode.scenes) {
            for (const auto& choice : scene.choices) {
                if (!choice.isLastScene) {
                    continue;
                }
                if (choice.nextEpisode == 0) {
                    continue; // the end of the game
                }
                // Chapter 5 has two possible openings chosen by this tag, so an ending of -5 needs
                // the tag as well as the episodes.
                if (choice.nextEpisode == -TAG_OPENED_CHAPTER &&
                    m_content.tags.size() < static_cast<std::size_t>(CHAPTER_OPENING_TAG)) {
                    problems.Add(choice.where.file, choice.where.path + "/endEpisode",
                                 "chapter 5 opens by story tag 2, which does not exist");
                }
                // Each episode that a tag or title might pick has to exist, even though one play
                // will go to only one of them.
                for (const auto& target :
                     NextEpisodes(episode.chapter, episode.episode, scene.id, choice.nextEpisode)) {
                    if (!exists.contains(target)) {
                        problems.Add(choice.where.file, choice.where.path + "/endEpisode",
                                     "leads to " + EpisodeName(target.first, target.second) +
                                         ", which does not exist (an ending that finishes the game says "
                                         "\"endEpisode\": 0)");
                    }
                    next.insert(target);
                }
            }
        }
    }
    const std::pair<int, int> start{episodes.front().chapter, episodes.front().episode};
    std::set<std::pair<int, int>> reached;
    std::vector<std::pair<int, int>> open{start};
    while (!open.empty()) {
        const auto current = open.back();
        open.pop_back();
        // Targets that do not exist are dropped here, having been reported above, and episodes
        // already visited are skipped, so a story that loops back cannot keep the search going.
        if (!exists.contains(current) || !reached.insert(current).second) {
            continue;
        }
        for (const auto& target : leadsTo[current]) {
            open.push_back(target);
        }
    }
    // Reports each file the search never came to. The first episode always counts as reached,
    // being the start of the search.
    for (const auto& episode : episodes) {
        if (!reached.contains({episode.chapter, episode.episode})) {
            problems.Add(episode.file, "",
                         "no run of episodes from " + EpisodeName(start.first, start.second) + " leads here");
        }
    }
}

void ContentCheck::CheckPictures(ContentProblems& problems) const {
    std::set<std::string> names;
    for (const auto& picture : m_content.pictures) {
        if (picture.name.empty()) {
            problems.Add(picture.where.file, picture.where.path + "/name", "a picture needs a name");
        } else if (!names.insert(picture.name).second) {
            problems.Add(picture.where.file, picture.where.path + "/name",
                         "a second picture named " + Quoted(picture.name));
        }
        if (picture.width < 1 || picture.height < 1) {
            problems.Add(picture.where.file, picture.where.path + "/size",
                         "a picture is at least 1 by 1 pixel");
        }
        // Joining an absolute path discards the folders in front of it, which is one reason why
        // the path is looked up only after the test below has passed.
        const auto svg = m_folder / "art" / picture.svg;
        // Any two dots in a row are refused, so no path can climb out of the art folder. A file
        // name such as a..b.svg is refused with them.
        if (picture.svg.empty() || picture.svg.find("..") != std::string::npos ||
            std::filesystem::path(picture.svg).is_absolute()) {
            problems.Add(picture.where.file, picture.where.path + "/svg",
                         "a picture's source is a file inside the art folder");
        } else if (std::error_code error;
                   !std::filesystem::is_regular_file(svg, error) &&
                   !std::filesystem::is_regular_file(m_folder / "art" / (picture.name + ".png"), error)) {
            // A built content folder may ship the rasterised picture without its drawing (the
            // browser build does, to keep its download small).
            problems.Add(picture.where.file, picture.where.path + "/svg",
                         "no file art/" + picture.svg + " in the content folder");
        }
        for (std::size_t i = 0; i < picture.labels.size(); ++i) {
            const auto& l = picture.labels[i];
            // The length is tested first, so the positions read after it exist. C01E02 passes,
            // while C1E2 has only four characters and fails at once.
            const bool wellFormed = l.size() == 6 && l[0] == 'C' && l[3] == 'E' && Digit(l[1]) &&
                                    Digit(l[2]) && Digit(l[4]) && Digit(l[5]);
            if (!wellFormed) {
                problems.Add(picture.where.file, picture.where.path + "/labels/" + std::to_string(i),
                             "an episode label is C and E with two digits each, like C01E02, not " +
                                 Quoted(l));
            }
        }
    }
}

// Looks up the pictures that the screens name themselves. Portraits and the pictures of scenes are
// looked up in their own checks.
void ContentCheck::CheckScreenPictures(ContentProblems& problems) const {
    if (m_content.pictures.empty()) {
        return; // no asset index: the reader said so
    }
    for (const auto& reference : m_content.screenPictures) {
        if (FindPicture(reference.name) == nullptr) {
            problems.Add(reference.where.file, reference.where.path,
                         "no picture named " + Quoted(reference.name) + " in " +
                             ContentReader::ASSET_INDEX_FILE);
        }
    }
}

void ContentCheck::CheckSounds(ContentProblems& problems) const {
    if (!m_content.hasAudioBank) {
        return; // no bank yet: the game plays silently
    }
    // Gathers the names once, since both the four music events and the screens' own music are
    // looked up in them.
    std::set<std::string> names;
    for (const auto& sound : m_content.sounds) {
        names.insert(sound.name);
    }
    const auto& game = m_content.game;
    const std::pair<const char*, const std::string*> events[] = {{"mainMenu", &game.mainMenuEvent},
                                                                 {"managementPhase", &game.managementEvent},
                                                                 {"actionPhase", &game.actionEvent},
                                                                 {"gameIntro", &game.introEvent}};
    for (const auto& [key, name] : events) {
        // An event without a name was already reported by CheckGameSettings, so only names that
        // are filled in are looked up.
        if (!name->empty() && !names.contains(*name)) {
            problems.Add(game.file, std::string("/musicEvents/") + key,
                         "no event " + Quoted(*name) + " in " + ContentReader::AUDIO_BANK_FILE);
        }
    }
    for (const auto& reference : m_content.screenMusic) {
        if (!names.contains(reference.name)) {
            problems.Add(reference.where.file, reference.where.path,
                         "no event " + Quoted(reference.name) + " in " + ContentReader::AUDIO_BANK_FILE);
        }
    }
}

} // namespace turf
