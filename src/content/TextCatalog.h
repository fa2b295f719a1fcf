#pragma once

#include "core/Language.h"
#include "game/IFileSystem.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace turf {

// Every text of the game that is written in the six languages (interface, tutorial, characters,
// mission types, every episode's titles, scenes and choices), found in the authored files where it
// stands, for translators: exported to a gettext PO file or a CSV sheet, and read back into the files
// changing only the bytes of the texts that really changed.
class TextCatalog {
public:
    enum class Format { Po, Csv };

    struct Entry {
        // Stable name of the text: the text identifier for the text table ("Button Continue"),
        // otherwise "<file>#<JSON pointer>" ("episodes/c01e01.json#/scenes/0/text").
        std::string key;
        // The file under the content folder ("episodes/c01e01.json").
        std::string file;
        // Where a translator meets it ("episode C01E01, scene 1, choice 2").
        std::string context;
        // The text in each language, and where it stands in its file (nullopt: the language is missing).
        std::array<std::optional<std::string>, 6> values;
        std::array<std::size_t, 6> begin{};
        std::array<std::size_t, 6> end{};
    };

    struct ImportReport {
        bool ok = false;
        // Every reason the file was refused, each naming the key or line; nothing was written then.
        std::vector<std::string> problems;
        Language language = Language::None;
        std::size_t texts = 0;
        std::size_t changed = 0;
        std::vector<std::string> filesChanged;
    };

    // Reads every .json file under the folder. nullopt, with the file and the reason in error, when a
    // file cannot be read or is not well-formed.
    static std::optional<TextCatalog> Load(const std::filesystem::path& contentFolder, std::string& error);

    const std::vector<Entry>& Entries() const { return m_entries; }

    std::string Export(Language language, Format format) const;

    // Checks the whole translation first (encoding, unknown, repeated and missing keys, English that
    // changed since the export, empty texts, rich-text tags and placeholders that differ from the
    // English) and writes nothing unless every text passes; then writes each changed file atomically.
    ImportReport Import(std::string_view fileText, IFileSystem& files);

private:
    std::filesystem::path m_folder;
    std::vector<Entry> m_entries;
    std::map<std::string, std::size_t> m_byKey;
    std::map<std::string, std::string> m_fileTexts;
};

// "IT" → Language::IT; Language::None for anything else.
Language LanguageFromCode(std::string_view code);

} // namespace turf
