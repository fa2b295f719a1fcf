// The translators' round trip: every text out to PO or CSV and back into the authored files.
#include "content/TextCatalog.h"

#include "content/JsoncScanner.h"
#include "content/TextsCommand.h"
#include "game/PosixFileSystem.h"
#include "game/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sstream>

namespace turf::testing {
namespace {

// Binary mode keeps line endings as they are on disk, which the byte comparisons below depend on.
// A file that can't be opened reads as empty text rather than raising an error.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent folders are made first because an output stream creates a file but never a directory.
// The stream is a temporary, so it is flushed and closed when the statement ends and the next
// reader sees the whole text.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file under a folder, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // Paths are kept relative to the folder, and the map sorts them, so two snapshots compare
    // equal whatever order the directory iterator happens to use. Folders themselves are not
    // recorded: an empty one makes no difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), folder).string()] = Read(entry.path());
        }
    }
    return files;
}

// A small content folder written as authors write it: comments, odd spacing, escapes, markup.
class SmallContent {
public:
    SmallContent() {
        Write(folder / "texts/keys.json", R"({ // the fixed texts
  "texts": {
    "Week": { "EN": "Week {0}", "IT": "Settimana {0}",   "FR": "Semaine {0}", "DE": "Woche {0}", "SP": "Semana {0}", "PT": "Semana {0}" },
    /* a style tag */
    "Gold": { "EN": "<style=CGOLD>Gold</style> \"bars\"", "IT": "<style=CGOLD>Oro</style> \"lingotti\"", "FR": "<style=CGOLD>Or</style>", "DE": "<style=CGOLD>Gold</style>", "SP": "<style=CGOLD>Oro</style>", "PT": "<style=CGOLD>Ouro</style>" }
  } })");
        Write(folder / "episodes/c01e01.json", R"({ "chapter": 1, "episode": 1,
  "scenes": [ { "id": 7, "text": { "EN": "Rain.\nMore rain.", "IT": "Pioggia.\nAncora pioggia.", "FR": "Pluie.", "DE": "Regen.", "SP": "Lluvia.", "PT": "Chuva." },
    "choices": [ { "text": { "EN": "Run, \u00e9clair", "IT": "Corri", "FR": "Cours", "DE": "Lauf", "SP": "Corre", "PT": "Corre" } } ] } ] })");
    }
    // Loads from disk on each call, so a call made after an import sees what that import wrote.
    TextCatalog Catalog() const {
        std::string error;
        auto catalog = TextCatalog::Load(folder.Path(), error);
        EXPECT_TRUE(catalog) << error;
        return *catalog;
    }
    TempFolder folder;
};

TEST(TextCatalog, FindsEveryTextWithItsKeyAndContext) {
    SmallContent content;
    const TextCatalog catalog = content.Catalog();
    // The two episode texts come first, then the two from keys.json; the other tests index into
    // this order too.
    ASSERT_EQ(catalog.Entries().size(), 4u);
    // An episode text is keyed by its file and the JSON pointer to it, while one in keys.json goes
    // by its authored name, as "Week" does below.
    EXPECT_EQ(catalog.Entries()[0].key, "episodes/c01e01.json#/scenes/0/text");
    // The context is meant for people: the scene at index 0 appears under its own id, 7, and the
    // choice at index 0 is counted from one, as "choice 1".
    EXPECT_EQ(catalog.Entries()[0].context, "episode C01E01, scene 7, text");
    EXPECT_EQ(catalog.Entries()[1].context, "episode C01E01, scene 7, choice 1, text");
    EXPECT_EQ(*catalog.Entries()[1].values[0], "Run, \xC3\xA9"
                                               "clair");
    EXPECT_EQ(catalog.Entries()[2].key, "Week");
    EXPECT_EQ(*catalog.Entries()[3].values[0], "<style=CGOLD>Gold</style> \"bars\"");
}

// Exported and read back unchanged, no byte of any authored file moves, in every language and both formats.
TEST(TextCatalog, ARoundTripOfEveryLanguageChangesNoByteOfTheShippedContent) {
    // The import writes to the folder it was loaded from, so the test works on a copy and leaves
    // the source tree alone.
    TempFolder copy;
    for (const char* part : {"texts", "episodes", "tutorial", "story"}) {
        std::filesystem::copy(std::filesystem::path(TURF_SOURCE_DIR) / "content" / part, copy / part,
                              std::filesystem::copy_options::recursive);
    }
    for (const char* file : {"characters.json", "mission_types.json", "game.json", "generator.json"}) {
        std::filesystem::copy(std::filesystem::path(TURF_SOURCE_DIR) / "content" / file, copy / file);
    }
    const auto before = Snapshot(copy.Path());
    PosixFileSystem files;
    for (Language language : LANGUAGES) {
        for (auto format : {TextCatalog::Format::Po, TextCatalog::Format::Csv}) {
            std::string error;
            // Each round loads what the earlier rounds left on disk, so a byte moved by one of
            // them is still there for the final comparison.
            auto catalog = TextCatalog::Load(copy.Path(), error);
            ASSERT_TRUE(catalog) << error;
            const auto report = catalog->Import(catalog->Export(language, format), files);
            ASSERT_TRUE(report.ok) << (report.problems.empty() ? "" : report.problems.front());
            EXPECT_EQ(report.changed, 0u);
            // A floor on the number of texts, because a catalog that found nothing would also
            // report no change and pass.
            EXPECT_GT(report.texts, 900u);
        }
    }
    EXPECT_EQ(Snapshot(copy.Path()), before);
}

TEST(TextCatalog, AnEditedTranslationRewritesOnlyItsOwnBytes) {
    // The import rewrites files, so each format starts from a fresh folder.
    for (auto format : {TextCatalog::Format::Po, TextCatalog::Format::Csv}) {
        SmallContent content;
        const std::string keysBefore = Read(content.folder / "texts/keys.json");
        const std::string episodeBefore = Read(content.folder / "episodes/c01e01.json");
        std::string exported = content.Catalog().Export(Language::IT, format);
        // PO writes a line break as backslash and n; CSV keeps a real line break inside the field.
        const std::string from =
            format == TextCatalog::Format::Po ? "Pioggia.\\nAncora pioggia." : "Pioggia.\nAncora pioggia.";
        // The same new text in both formats: a quotation mark is \" in PO and doubled in CSV.
        const std::string to = format == TextCatalog::Format::Po ? "Piove, \\\"forte\\\".\\nSempre."
                                                                 : "Piove, \"\"forte\"\".\nSempre.";
        ASSERT_NE(exported.find(from), std::string::npos);
        exported.replace(exported.find(from), from.size(), to);
        PosixFileSystem files;
        const auto report = content.Catalog().Import(exported, files);
        ASSERT_TRUE(report.ok) << (report.problems.empty() ? "" : report.problems.front());
        EXPECT_EQ(report.changed, 1u);
        EXPECT_EQ(Read(content.folder / "texts/keys.json"), keysBefore);
        // The expected file is the authored one with a single literal swapped, so spacing, key
        // order and the other languages must match byte for byte. The raw strings hold the JSON
        // escapes as they stand in the file.
        std::string expected = episodeBefore;
        const std::string old = R"("IT": "Pioggia.\nAncora pioggia.")";
        expected.replace(expected.find(old), old.size(), R"("IT": "Piove, \"forte\".\nSempre.")");
        EXPECT_EQ(Read(content.folder / "episodes/c01e01.json"), expected);
        // Read back through a new catalog; values[1] is the Italian text, after the English at 0.
        EXPECT_EQ(*content.Catalog().Entries()[0].values[1], "Piove, \"forte\".\nSempre.");
    }
}

struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Turns a sound PO export into a faulty one.
    std::function<void(std::string&)> damage;
    // A piece of the expected message, not the whole of it.
    const char* problem;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.name << " (refused with \"" << c.problem << "\")";
}

// Changes the first occurrence only. The ASSERT needs a function returning void and leaves just
// this function, so after a miss the calling test goes on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

class TextImportRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TextImportRefused, NamesTheFaultAndChangesNothing) {
    SmallContent content;
    const auto before = Snapshot(content.folder.Path());
    std::string exported = content.Catalog().Export(Language::IT, TextCatalog::Format::Po);
    Replace(exported, "Corri", "Corri forte"); // a real change, refused with the rest
    // The damage comes after the sound edit because the NotUtf8 case looks for "Corri forte",
    // which exists only once that edit is made.
    GetParam().damage(exported);
    PosixFileSystem files;
    const auto report = content.Catalog().Import(exported, files);
    EXPECT_FALSE(report.ok);
    ASSERT_FALSE(report.problems.empty());
    // One fault may be reported along with others, so the expected message may stand anywhere in
    // the list.
    bool named = false;
    for (const auto& problem : report.problems) {
        named = named || problem.find(GetParam().problem) != std::string::npos;
    }
    EXPECT_TRUE(named) << report.problems.front();
    // The sound "Corri forte" edit must not reach the disk either: an import is applied as a whole
    // or not at all.
    EXPECT_EQ(Snapshot(content.folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextImportRefused,
    ::testing::Values(
        RefusedCase{"UnknownKey", [](std::string& t) { Replace(t, "msgctxt \"Week\"", "msgctxt \"Weak\""); },
                    "no such text"},
        RefusedCase{"MissingKey",
                    [](std::string& t) {
                        const auto at = t.find("#. texts/keys.json");
                        // Removes one entire entry, from its comment line through the blank line
                        // after it. With the entry at 100 and the blank line found at 180, the
                        // length is 180 + 2 - 100 = 82.
                        t.erase(at, t.find("\n\n", at) + 2 - at);
                    },
                    "missing from the file"},
        RefusedCase{"EnglishChanged",
                    [](std::string& t) { Replace(t, "msgid \"Week {0}\"", "msgid \"Weeks {0}\""); },
                    "English has changed"},
        RefusedCase{"PlaceholderLost", [](std::string& t) { Replace(t, "Settimana {0}", "Settimana"); },
                    "placeholders"},
        RefusedCase{"TagBroken",
                    [](std::string& t) { Replace(t, "<style=CGOLD>Oro</style>", "<style=CGOLD>Oro"); },
                    "tags"},
        RefusedCase{"Untranslated",
                    [](std::string& t) { Replace(t, "msgstr \"Settimana {0}\"", "msgstr \"\""); },
                    "not translated"},
        RefusedCase{"NotUtf8", [](std::string& t) { Replace(t, "Corri forte", "Corri \xE9"); }, "not UTF-8"},
        RefusedCase{"NoLanguage",
                    [](std::string& t) {
                        // The header names the language on two lines, so both are spoiled. The
                        // search is case-sensitive, and "Language: it" therefore finds the
                        // lower-case one.
                        Replace(t, "X-Turf-Language: IT", "X-Other: IT");
                        Replace(t, "Language: it", "Language: xx");
                    },
                    "which of EN"}),
    [](const auto& info) { return info.param.name; });

TEST(TextsCommand, BadArgumentsExitWithTwoAndBadContentWithOne) {
    SmallContent content;
    const std::string folder = content.folder.Path().string();
    // Takes the arguments by value because argv needs writable char pointers; they point into
    // these strings, which live until the command returns. The first element is the subcommand,
    // not a program name.
    auto run = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        return RunTextsCommand(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_EQ(run({"export", "--language", "XX", "--content", folder}), 2);
    EXPECT_EQ(run({"export", "--language", "IT", "--format", "xml", "--content", folder}), 2);
    // Here --language has no value of its own: the next word is another option.
    EXPECT_EQ(run({"export", "--language", "--content", folder}), 2);
    EXPECT_EQ(run({"import"}), 2);
    EXPECT_EQ(run({"frobnicate"}), 2);
    // The JSON breaks off in the middle of a value. The arguments that follow are sound, so the
    // exit code of 1 comes from the content alone.
    Write(content.folder / "texts/broken.json", "{ \"texts\": { \"A\": ");
    EXPECT_EQ(run({"export", "--language", "IT", "--content", folder}), 1);
}

TEST(JsoncScanner, RejectsDeepNestingAndBrokenTextInsteadOfCrashing) {
    std::string error;
    // The brackets balance, so depth is the only thing wrong. A scanner that recursed without a
    // limit could run out of stack here.
    EXPECT_FALSE(ScanJsonc(std::string(100000, '[') + std::string(100000, ']'), error));
    EXPECT_NE(error.find("deep"), std::string::npos);
    EXPECT_FALSE(ScanJsonc(R"({"a": "open)", error));
    // A high surrogate with no low one after it stands for no character. The pair on the next line
    // is accepted: D83D DE00 combines to U+1F600.
    EXPECT_FALSE(ScanJsonc(R"({"a": "\ud800"})", error));
    EXPECT_TRUE(ScanJsonc(R"({"a": "\ud83d\ude00" /* fine */})", error));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")); // an overlong slash
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9"));
}

} // namespace
} // namespace turf::testing
