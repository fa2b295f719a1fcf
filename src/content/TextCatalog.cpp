/*
 * Finds the multi-language texts in the content folder's JSON files, writes them out as a PO or
 * CSV sheet for one language, and puts an edited sheet back into those files. Load scans each file
 * and keeps both its raw bytes and the byte range of each language's value. Export prints the
 * entries, and Import parses a sheet into rows, checks each row against the entries, then splices
 * new JSON literals into the kept bytes. Both parsers deliver the same Parsed shape, so the checks
 * are shared. The key ties a row to its entry, so exporter and parsers must agree on key, header
 * and escaping.
 */
#include "content/TextCatalog.h"

#include "content/JsoncScanner.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace turf {

namespace {

// CODES, ISO, LANGUAGES and the arrays in Entry are parallel: one index means the same language in
// all of them. EN must stay first, because values[0] is used as the English source throughout.
constexpr std::array<const char*, 6> CODES{"EN", "IT", "FR", "DE", "SP", "PT"};
// The ISO 639-1 names translators' tools expect in a PO header ("SP" is Spanish).
constexpr std::array<const char*, 6> ISO{"en", "it", "fr", "de", "es", "pt"};

// Relies on the languages being numbered from 1 in the order of CODES, so EN gives 0. Load and
// Import turn Language::None away before they call it.
std::size_t IndexOf(Language language) {
    return static_cast<std::size_t>(language) - 1;
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    // Binary mode keeps line endings as they are on disk. The scanner's byte offsets and the later
    // rewrite both depend on that.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

// "/scenes/3/choices/1/text" → {"scenes", "3", "choices", "1", "text"}.
std::vector<std::string> Tokens(const std::string& pointer) {
    std::vector<std::string> tokens;
    // Starts at 1 to skip the leading slash. An empty pointer therefore gives no tokens.
    std::size_t start = 1;
    while (start <= pointer.size()) {
        const std::size_t slash = pointer.find('/', start);
        const std::size_t stop = slash == std::string::npos ? pointer.size() : slash;
        tokens.push_back(pointer.substr(start, stop - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return tokens;
}

bool IsNumber(const std::string& token) {
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where a translator meets a text, in words: the episode, scene and choice for a story text; the
// named record (a character, a mission type) and the member for anything else.
std::string Context(const std::string& file, const std::string& pointer,
                    const std::map<std::string, std::string>& scalars,
                    const std::map<std::string, std::string>& names) {
    // The pointer is that of the object holding the languages, without the language itself:
    // "/scenes/3/text", not "/scenes/3/text/EN".
    const std::vector<std::string> tokens = Tokens(pointer);
    std::string context;
    if (file.rfind("episodes/", 0) == 0) {
        // A missing scalar gives an empty string instead of an error, so a file without these
        // members still gets a context.
        auto scalar = [&](const std::string& at) {
            auto it = scalars.find(at);
            return it == scalars.end() ? std::string() : it->second;
        };
        const std::string chapter = scalar("/chapter");
        const std::string episode = scalar("/episode");
        auto twoDigits = [](const std::string& n) {
            return n.size() == 1 ? "0" + n : n;
        };
        context = "episode C" + twoDigits(chapter) + "E" + twoDigits(episode);
        std::string path;
        // The path grows with each token so that a scene's own id can be looked up. With chapter
        // 1, episode 2 and no scene id, "/scenes/0/choices/1/text" becomes "episode C01E02, scene
        // 1, choice 2, text".
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            path += "/" + token;
            if (token == "scenes" || token == "choices") {
                continue;
            }
            if (IsNumber(token) && i > 0 && tokens[i - 1] == "scenes") {
                // Only number and word values are in this map, so an id written as a string is not
                // found and the scene's position, counted from 1, is used.
                const std::string id = scalar(path + "/id");
                context += ", scene " + (id.empty() ? std::to_string(std::stoul(token) + 1) : id);
            } else if (IsNumber(token) && i > 0 && tokens[i - 1] == "choices") {
                context += ", choice " + std::to_string(std::stoul(token) + 1);
            } else {
                context += ", " + token;
            }
        }
        return context;
    }
    // The key of a text-table entry is already its identifier, so the file alone is enough
    // context.
    if (file.rfind("texts/", 0) == 0 && tokens.size() == 2 && tokens[0] == "texts") {
        return file;
    }
    context = file;
    std::string path;
    // An array index is replaced by the record's name when it has a plain string "name" member,
    // otherwise by its position from 1. "/characters/2/bio" gives ": characters, Vic, bio" after
    // the file if that record's name is Vic, and ": characters 3, bio" if it has none.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        path += "/" + tokens[i];
        if (IsNumber(tokens[i])) {
            auto name = names.find(path + "/name");
            context +=
                name != names.end() ? ", " + name->second : " " + std::to_string(std::stoul(tokens[i]) + 1);
        } else {
            context += (i == 0 ? ": " : ", ") + tokens[i];
        }
    }
    return context;
}

// The rich-text tags and the numbered placeholders of a text, sorted, so two texts can be compared.
std::vector<std::string> Markup(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            // Searching for either bracket means a lone "<" is passed over: in "a < b <i>" the
            // first "<" meets another "<" before any ">", so only "<i>" is collected.
            const std::size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string::npos && text[close] == '>') {
                found.push_back(text.substr(i, close - i + 1));
                i = close;
            }
        } else if (text[i] == '{' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            // Only braces that start with a digit count as placeholders; "{name}" is treated as
            // ordinary text.
            const std::size_t close = text.find_first_of("{}", i + 1);
            if (close != std::string::npos && text[close] == '}') {
                found.push_back(text.substr(i, close - i + 1));
                i = close;
            }
        }
    }
    // Sorting lets a translation move its markup to suit its word order, while repeats are kept,
    // so using a tag once where the English has it twice still shows as a difference.
    std::sort(found.begin(), found.end());
    return found;
}

// Used for the problem messages of Import, where "none" stands for a text without markup.
std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) {
        joined += (joined.empty() ? "" : " ") + part;
    }
    return joined.empty() ? "none" : joined;
}

// ---- PO ----------------------------------------------------------------------------------------

std::string PoQuoted(const std::string& text) {
    // The result stays on one physical line, because ParsePo reads line by line. The escapes
    // written here are exactly those PoUnquote accepts; a new one has to be added on both sides.
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// One translated text as a sheet gives it, in the same form for PO and CSV. The line is where its
// entry or record starts, for use in problem messages.
struct Row {
    std::string key;
    std::string english;
    std::string translation;
    std::size_t line = 0;
};

// What a parser could read. Parsing goes on after most problems so that one import can report many
// of them; Import writes nothing while the list has anything in it.
struct Parsed {
    Language language = Language::None;
    std::vector<Row> rows;
    std::vector<std::string> problems;
};

// Decodes the quoted part of a line and appends it to out, which is how a text spread over several
// PO lines is joined. The closing quote must be the line's last character, so trailing spaces are
// refused. On failure out may already hold part of the text.
bool PoUnquote(const std::string& line, std::size_t from, std::string& out) {
    const std::size_t open = line.find('"', from);
    if (open == std::string::npos || line.size() < open + 2 || line.back() != '"') {
        return false;
    }
    for (std::size_t i = open + 1; i + 1 < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            return false;
        }
        if (c == '\\') {
            // A backslash directly before the last quote would escape it and leave the text
            // unclosed.
            if (i + 2 >= line.size()) {
                return false;
            }
            const char e = line[++i];
            switch (e) {
            case 'n':
                c = '\n';
                break;
            case 't':
                c = '\t';
                break;
            case 'r':
                c = '\r';
                break;
            case '"':
                c = '"';
                break;
            case '\\':
                c = '\\';
                break;
            default:
                return false;
            }
        }
        out += c;
    }
    return true;
}

// Takes the header already decoded, with real line breaks. X-Turf-Language decides at once, even
// when its code is unknown; the standard Language line is only a fallback, through which "es"
// gives SP. A regional name such as "pt_BR" matches nothing and leaves Language::None.
Language LanguageFromHeader(const std::string& header) {
    std::istringstream lines(header);
    std::string line;
    Language iso = Language::None;
    while (std::getline(lines, line)) {
        if (line.rfind("X-Turf-Language:", 0) == 0) {
            std::string code = line.substr(16);
            code.erase(0, code.find_first_not_of(' '));
            return LanguageFromCode(code);
        }
        if (line.rfind("Language:", 0) == 0) {
            std::string code = line.substr(9);
            code.erase(0, code.find_first_not_of(' '));
            for (std::size_t i = 0; i < ISO.size(); ++i) {
                if (code == ISO[i]) {
                    iso = LANGUAGES[i];
                }
            }
        }
    }
    return iso;
}

// Collects one entry at a time in "entry" and turns it into a row when it ends: at a blank line,
// at a keyword that belongs to the next entry, or at the end of the text. "target" is the field
// that following quoted lines continue.
Parsed ParsePo(const std::string& text) {
    Parsed parsed;
    struct Pending {
        std::string ctxt, id, str;
        bool hasCtxt = false, hasId = false, hasStr = false;
        std::size_t line = 0;
    } entry;
    std::string* target = nullptr;
    bool headerSeen = false;
    auto finish = [&] {
        if (!entry.hasId && !entry.hasCtxt) {
            return;
        }
        if (!entry.hasId || !entry.hasStr) {
            // The header is the entry with an empty msgid and no msgctxt. Testing msgctxt as well
            // keeps a game text with empty English from being taken for it.
            parsed.problems.push_back("line " + std::to_string(entry.line) +
                                      ": an entry needs msgid and msgstr");
        } else if (!entry.hasCtxt && entry.id.empty()) {
            headerSeen = true;
            parsed.language = LanguageFromHeader(entry.str);
        } else if (!entry.hasCtxt) {
            parsed.problems.push_back("line " + std::to_string(entry.line) +
                                      ": an entry has no msgctxt (the key)");
        } else {
            parsed.rows.push_back({entry.ctxt, entry.id, entry.str, entry.line});
        }
        entry = Pending{};
        target = nullptr;
    };
    std::istringstream lines(text);
    std::string line;
    std::size_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the "\r" of a CRLF file in place. Left there, blank lines would not look
        // empty and no quoted text would end in its quote.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            finish();
            continue;
        }
        // Comment lines do not end an entry, and flags in them, such as "fuzzy", have no effect.
        if (line[0] == '#') {
            continue;
        }
        // Handles one "word "text"" line and returns false, with nothing changed, when the line
        // starts with another word. The space is required, so "msgid_plural" and "msgstr[0]" are
        // not mistaken for msgid and msgstr and end up reported as "not a PO line".
        auto keyword = [&](const char* word, std::string& into, bool& has) {
            const std::size_t length = std::char_traits<char>::length(word);
            if (line.compare(0, length, word) != 0 || line.size() <= length || line[length] != ' ') {
                return false;
            }
            // A repeated keyword starts a new entry. finish assigns a fresh value to entry in
            // place, so the references "into" and "has" stay valid, and the line number must be
            // set after it because it is reset there.
            if (has) {
                finish();
            }
            if (entry.line == 0) {
                entry.line = number;
            }
            has = true;
            target = &into;
            // Returns true even for broken text, so the line is reported once and not a second
            // time as an unknown line.
            if (!PoUnquote(line, length, into)) {
                parsed.problems.push_back("line " + std::to_string(number) + ": a broken quoted text");
            }
            return true;
        };
        // After a msgstr, a msgctxt or msgid opens the next entry even without a blank line
        // between them. A msgid after its msgctxt stays in the same entry, since no msgstr has
        // been seen yet.
        if (line.rfind("msgctxt", 0) == 0 && entry.hasStr) {
            finish();
        }
        if (line.rfind("msgid", 0) == 0 && entry.hasStr) {
            finish();
        }
        if (keyword("msgctxt", entry.ctxt, entry.hasCtxt) || keyword("msgid", entry.id, entry.hasId) ||
            keyword("msgstr", entry.str, entry.hasStr)) {
            continue;
        }
        // target is null after an entry has ended, so a quoted line that follows a blank line is
        // reported and not added to the previous text.
        if (line[0] == '"' && target) {
            if (!PoUnquote(line, 0, *target)) {
                parsed.problems.push_back("line " + std::to_string(number) + ": a broken quoted text");
            }
            continue;
        }
        parsed.problems.push_back("line " + std::to_string(number) + ": not a PO line");
    }
    // The last entry may have no blank line after it.
    finish();
    if (!headerSeen) {
        parsed.problems.push_back("the PO header (msgid \"\") with the file's language is missing");
    }
    return parsed;
}

// ---- CSV ---------------------------------------------------------------------------------------

std::string CsvField(const std::string& text) {
    // Only fields with a comma, a quote or a line break need quoting; a quote inside is doubled,
    // so say "hi" becomes "say ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// Splits a CSV text into records of fields (RFC 4180: quoted fields may hold commas, quotes doubled,
// and line breaks). False when a quoted field is never closed.
bool CsvRecords(const std::string& text, std::vector<std::vector<std::string>>& records,
                std::vector<std::size_t>& lines) {
    std::vector<std::string> record;
    std::string field;
    // fieldStarted stays true after a closing quote. It makes a quote open a quoted field only at
    // the field's start, and makes a quoted empty field at the very end of the text count as a
    // field.
    bool quoted = false, fieldStarted = false;
    std::size_t line = 1, recordLine = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Line breaks inside a field move the line count on, while recordLine keeps the
                // line where the record began.
                line += c == '\n';
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
            // A blank line gives one empty field and is dropped, so it is not reported for a wrong
            // number of fields.
            if (!(record.size() == 1 && record[0].empty())) {
                records.push_back(std::move(record));
                lines.push_back(recordLine);
            }
            record.clear();
            ++line;
            recordLine = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        return false;
    }
    // Takes in a last record that has no line break. After "k,c,e," three fields are stored and
    // nothing is started, yet the record is not empty, so the fourth, empty field is still added.
    if (fieldStarted || !record.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
        lines.push_back(recordLine);
    }
    return true;
}

// The header must have the columns Export writes, in that order; a sheet saved with semicolons as
// separators therefore fails here. An unknown fourth column leaves Language::None, which Import
// refuses.
Parsed ParseCsv(const std::string& text) {
    Parsed parsed;
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    if (!CsvRecords(text, records, lines)) {
        parsed.problems.push_back("a quoted field is never closed");
        return parsed;
    }
    if (records.empty() || records[0].size() != 4 || records[0][0] != "key" || records[0][1] != "context" ||
        records[0][2] != "EN") {
        parsed.problems.push_back("line 1: the header must be key,context,EN,<language>");
        return parsed;
    }
    parsed.language = LanguageFromCode(records[0][3]);
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i].size() != 4) {
            parsed.problems.push_back("line " + std::to_string(lines[i]) + ": 4 fields expected, " +
                                      std::to_string(records[i].size()) + " found");
            continue;
        }
        // The context column is left out, so edits a translator makes there have no effect.
        parsed.rows.push_back({records[i][0], records[i][2], records[i][3], lines[i]});
    }
    return parsed;
}

} // namespace

// The match is exact and case-sensitive. Load also uses it to decide which JSON members are
// languages, so accepting more spellings here would change which objects count as texts.
Language LanguageFromCode(std::string_view code) {
    for (std::size_t i = 0; i < CODES.size(); ++i) {
        if (code == CODES[i]) {
            return LANGUAGES[i];
        }
    }
    return Language::None;
}

std::optional<TextCatalog> TextCatalog::Load(const std::filesystem::path& contentFolder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(contentFolder, ec)) {
        error = contentFolder.string() + ": not a content folder";
        return std::nullopt;
    }
    std::vector<std::filesystem::path> files;
    // increment(ec) ends the walk on an error instead of throwing, and the check after the loop
    // tells a failed walk from a finished one.
    for (auto it = std::filesystem::recursive_directory_iterator(contentFolder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        error = contentFolder.string() + ": cannot be listed: " + ec.message();
        return std::nullopt;
    }
    // Directory order is unspecified; sorting keeps the order of entries, and so of exports, the
    // same from run to run.
    std::sort(files.begin(), files.end());

    TextCatalog catalog;
    catalog.m_folder = contentFolder;
    for (const auto& path : files) {
        // The generic form uses "/" on every platform, which the "episodes/" and "texts/" tests
        // and the keys depend on.
        const std::string file = std::filesystem::relative(path, contentFolder).generic_string();
        std::string text;
        if (!ReadFile(path, text)) {
            error = path.string() + ": cannot be read";
            return std::nullopt;
        }
        std::string why;
        const std::optional<JsoncValues> values = ScanJsonc(text, why);
        if (!values) {
            error = path.string() + ": " + why;
            return std::nullopt;
        }
        std::map<std::string, std::string> scalars, names;
        for (const auto& scalar : values->scalars) {
            scalars[scalar.pointer] = scalar.text;
        }
        for (const auto& string : values->strings) {
            if (string.pointer.size() > 5 &&
                string.pointer.compare(string.pointer.size() - 5, 5, "/name") == 0) {
                names[string.pointer] = string.value;
            }
        }
        // A text in the six languages is an object with an "EN" member; its languages are its members.
        std::map<std::string, std::size_t> opened;
        // Groups the strings by parent object: "/scenes/3/text/IT" adds the IT value to the entry
        // of "/scenes/3/text". "opened" holds positions, not pointers, because m_entries can move
        // its elements as it grows.
        for (const JsoncString& string : values->strings) {
            const std::size_t slash = string.pointer.rfind('/');
            if (slash == std::string::npos) {
                continue;
            }
            const Language language = LanguageFromCode(std::string_view(string.pointer).substr(slash + 1));
            if (language == Language::None) {
                continue;
            }
            const std::string object = string.pointer.substr(0, slash);
            auto it = opened.find(object);
            if (it == opened.end()) {
                Entry entry;
                entry.file = file;
                const std::vector<std::string> tokens = Tokens(object);
                entry.key = file.rfind("texts/", 0) == 0 && tokens.size() == 2 && tokens[0] == "texts"
                                ? tokens[1]
                                : file + "#" + object;
                entry.context = Context(file, object, scalars, names);
                // The size before the push is the position the new entry is about to take, so the
                // two statements must keep this order.
                it = opened.emplace(object, catalog.m_entries.size()).first;
                catalog.m_entries.push_back(std::move(entry));
            }
            Entry& entry = catalog.m_entries[it->second];
            const std::size_t index = IndexOf(language);
            entry.values[index] = string.value;
            entry.begin[index] = string.begin;
            entry.end[index] = string.end;
        }
        // These are the very bytes that begin and end were measured in, and Import cuts its
        // replacements out of them.
        catalog.m_fileTexts[file] = std::move(text);
    }
    // Only texts with an English source are translatable; anything else is not a text of the game.
    std::erase_if(catalog.m_entries, [](const Entry& entry) { return !entry.values[0]; });
    // Built after the erase, which shifts positions. Keys from the text table are bare
    // identifiers, so two files under "texts/" can collide here; other keys carry their file and
    // pointer.
    for (std::size_t i = 0; i < catalog.m_entries.size(); ++i) {
        if (!catalog.m_byKey.emplace(catalog.m_entries[i].key, i).second) {
            error = catalog.m_entries[i].file + ": the text \"" + catalog.m_entries[i].key +
                    "\" is written twice in the text table";
            return std::nullopt;
        }
    }
    return catalog;
}

// Needs a real language, since the index goes straight into CODES and ISO. The English value is
// read unchecked because Load dropped every entry without one, and a missing translation is
// written as an empty text, which Import reports as "not translated".
std::string TextCatalog::Export(Language language, Format format) const {
    const std::size_t index = IndexOf(language);
    std::string out;
    if (format == Format::Po) {
        out += "# Turf: the game's texts for translation into " + std::string(CODES[index]) + ".\n";
        out += "# msgctxt is the text's key, msgid the English source; translate msgstr only.\n";
        out += "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
        out += "\"Language: " + std::string(ISO[index]) + "\\n\"\n";
        out += "\"X-Turf-Language: " + std::string(CODES[index]) + "\\n\"\n";
        for (const Entry& entry : m_entries) {
            // The leading blank line ends the entry before it, the header included.
            out += "\n#. " + entry.context + "\n#: " + entry.file + "\n";
            out += "msgctxt " + PoQuoted(entry.key) + "\n";
            out += "msgid " + PoQuoted(*entry.values[0]) + "\n";
            out += "msgstr " + PoQuoted(entry.values[index].value_or("")) + "\n";
        }
        return out;
    }
    out += "key,context,EN," + std::string(CODES[index]) + "\r\n";
    for (const Entry& entry : m_entries) {
        out += CsvField(entry.key) + "," + CsvField(entry.context) + "," + CsvField(*entry.values[0]) + "," +
               CsvField(entry.values[index].value_or("")) + "\r\n";
    }
    return out;
}

TextCatalog::ImportReport TextCatalog::Import(std::string_view fileText, IFileSystem& files) {
    ImportReport report;
    std::string text(fileText);
    // Some editors put a byte order mark in front; it would spoil the comparison with the first
    // header field, "key".
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    if (!IsValidUtf8(text)) {
        report.problems.push_back("the file is not UTF-8 text");
        return report;
    }
    // A game text inside a CSV sheet might contain "msgid", so the CSV header is tested as well.
    const bool isPo = text.find("msgid") != std::string::npos && text.rfind("key,context,", 0) != 0;
    Parsed parsed = isPo ? ParsePo(text) : ParseCsv(text);
    report.problems = std::move(parsed.problems);
    if (parsed.language == Language::None) {
        report.problems.push_back("the file does not say which of EN, IT, FR, DE, SP, PT it translates");
        return report;
    }
    report.language = parsed.language;
    const std::size_t index = IndexOf(parsed.language);

    std::set<std::string> seen;
    struct Change {
        std::size_t begin, end;
        std::string quoted;
    };
    std::map<std::string, std::vector<Change>> changes;
    for (const Row& row : parsed.rows) {
        const std::string where = "line " + std::to_string(row.line) + ": \"" + row.key + "\"";
        auto it = m_byKey.find(row.key);
        if (it == m_byKey.end()) {
            report.problems.push_back(where + ": no such text in the game");
            continue;
        }
        // The key is recorded before the remaining checks, so a row refused below is not also
        // listed as missing from the file.
        if (!seen.insert(row.key).second) {
            report.problems.push_back(where + ": the text is given twice");
            continue;
        }
        const Entry& entry = m_entries[it->second];
        // The comparison is byte for byte, so a translation made from older wording is not stored
        // against the new English.
        if (row.english != *entry.values[0]) {
            report.problems.push_back(where + ": its English has changed since the export; export again");
            continue;
        }
        if (row.translation.empty()) {
            report.problems.push_back(where + ": not translated");
            continue;
        }
        if (Markup(row.translation) != Markup(row.english)) {
            report.problems.push_back(where + ": its tags and placeholders (" +
                                      Joined(Markup(row.translation)) + ") differ from the English (" +
                                      Joined(Markup(row.english)) + ")");
            continue;
        }
        // Without a member in the file there is no byte range to replace.
        if (!entry.values[index]) {
            report.problems.push_back(where + ": " + entry.file + " has no " + CODES[index] +
                                      " member for this text; add one there first");
            continue;
        }
        ++report.texts;
        // Counted as a text either way, but only a difference is queued, so files whose
        // translations are unchanged are not rewritten. The stored range includes the quotes,
        // hence the quoted literal.
        if (row.translation != *entry.values[index]) {
            changes[entry.file].push_back(
                {entry.begin[index], entry.end[index], JsonQuoted(row.translation)});
        }
    }
    std::size_t missing = 0;
    for (const Entry& entry : m_entries) {
        // The count goes up for each missing key, while only the first ten are named: 12 missing
        // give ten lines and "and 2 more".
        if (!seen.count(entry.key) && ++missing <= 10) {
            report.problems.push_back("\"" + entry.key + "\" (" + entry.context + "): missing from the file");
        }
    }
    if (missing > 10) {
        report.problems.push_back("and " + std::to_string(missing - 10) +
                                  " more texts missing from the file");
    }
    if (!report.problems.empty()) {
        return report;
    }

    // Every text passed: the new files are made whole in memory, then written one by one. Should a
    // write fail, the files already written are put back as they were.
    std::vector<std::pair<std::string, std::string>> written;
    for (auto& [file, fileChanges] : changes) {
        // Replacing from the back keeps the earlier offsets valid. With ranges at 10 and 40, a
        // longer text at 40 leaves 10 where it was; the other way round, it would shift 40.
        std::sort(fileChanges.begin(), fileChanges.end(),
                  [](const Change& a, const Change& b) { return a.begin > b.begin; });
        std::string updated = m_fileTexts.at(file);
        for (const Change& change : fileChanges) {
            updated.replace(change.begin, change.end - change.begin, change.quoted);
        }
        if (FileResult result = files.WriteAtomic(m_folder / file, updated); !result) {
            report.problems.push_back(result.error);
            // "written" holds only files finished before this one, so the file whose write failed
            // is not part of the undo.
            for (const auto& [done, original] : written) {
                if (FileResult undo = files.WriteAtomic(m_folder / done, original); !undo) {
                    report.problems.push_back(undo.error + " (it holds the new texts)");
                }
            }
            report.filesChanged.clear();
            return report;
        }
        // The old bytes must be saved for the undo before the next line replaces them.
        written.emplace_back(file, m_fileTexts.at(file));
        m_fileTexts[file] = std::move(updated);
        report.changed += fileChanges.size();
        report.filesChanged.push_back(file);
    }
    // Set only here, so every earlier return reports failure. A sheet with no differences also
    // arrives here, with no files changed.
    report.ok = true;
    return report;
}

} // namespace turf
