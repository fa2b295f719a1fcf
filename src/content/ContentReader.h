#pragma once

#include "content/ContentDefinitions.h"
#include "content/ContentProblems.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace turf {

class JsonCursor;
struct ParsedContentFile;

// Reads every authored file of a content folder into plain definitions. Each file is read completely
// even after a mistake, so that every unknown key, wrong type, missing field and unreadable file is
// reported (with the file and the JSON path), not only the first one.
class ContentReader {
public:
    explicit ContentReader(std::filesystem::path folder);
    ~ContentReader();
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    // Reads `relative` from `text` instead of from the folder, the next time a reader asks for it (the
    // file must still be listed in the folder for the readers of whole folders to ask).
    void UseText(const std::string& relative, std::string_view text);

    // Reads the whole folder. Problems are appended to `problems`; what could be read is returned.
    ContentDefinitions ReadAll(ContentProblems& problems) const;

    // The files one by one (the file names are relative to the content folder).
    void ReadTexts(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadCharacters(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadMissionTypes(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadGenerator(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadTutorialWeeks(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadTutorialWindows(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadGameSettings(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadTags(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadEpisodes(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadAssetIndex(ContentDefinitions& content, ContentProblems& problems) const;
    void ReadAudioBank(ContentDefinitions& content, ContentProblems& problems) const;
    // Only the pictures and text keys the layouts name; the layouts' own form is the screens' business.
    void ReadScreenReferences(ContentDefinitions& content, ContentProblems& problems) const;

    static constexpr const char* TEXTS_FOLDER = "texts";
    static constexpr const char* CHARACTERS_FILE = "characters.json";
    static constexpr const char* MISSION_TYPES_FILE = "mission_types.json";
    static constexpr const char* GENERATOR_FILE = "generator.json";
    static constexpr const char* TUTORIAL_WEEKS_FILE = "tutorial/weeks.json";
    static constexpr const char* TUTORIAL_WINDOWS_FILE = "tutorial/windows.json";
    static constexpr const char* GAME_FILE = "game.json";
    static constexpr const char* TAGS_FILE = "story/tags.json";
    static constexpr const char* EPISODES_FOLDER = "episodes";
    static constexpr const char* ASSET_INDEX_FILE = "art/assets.json";
    static constexpr const char* AUDIO_BANK_FILE = "audio/bank.json";
    static constexpr const char* SCREENS_FOLDER = "screens";
    // The screens' styles; the reader takes the names of its rich-text styles ("text").
    static constexpr const char* STYLES_FILE_NAME = "styles.json";

private:
    // Parses every file the readers will ask for, in parallel.
    void Preload() const;
    // The parsed file, from the preloaded ones or read now; its reading problems go to `problems`.
    ParsedContentFile Fetch(const std::string& relative, ContentProblems& problems) const;

    std::filesystem::path m_folder;
    mutable std::map<std::string, std::unique_ptr<ParsedContentFile>> m_preparsed;
};

} // namespace turf
