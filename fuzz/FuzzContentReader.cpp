// One content reader on any text, as the one file it reads (TURF_FUZZ_READER names the reader). The
// readers of whole folders (texts, episodes, screens) find a single file there.

#include "FuzzTiming.h"
#include "content/ContentReader.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Reader {
    const char* file;
    void (turf::ContentReader::*read)(turf::ContentDefinitions&, turf::ContentProblems&) const;
};

constexpr Reader READERS[] = {
    {"texts/game.json", &turf::ContentReader::ReadTexts},
    {"characters.json", &turf::ContentReader::ReadCharacters},
    {"mission_types.json", &turf::ContentReader::ReadMissionTypes},
    {"generator.json", &turf::ContentReader::ReadGenerator},
    {"tutorial/weeks.json", &turf::ContentReader::ReadTutorialWeeks},
    {"tutorial/windows.json", &turf::ContentReader::ReadTutorialWindows},
    {"game.json", &turf::ContentReader::ReadGameSettings},
    {"story/tags.json", &turf::ContentReader::ReadTags},
    {"episodes/c01e01.json", &turf::ContentReader::ReadEpisodes},
    {"art/assets.json", &turf::ContentReader::ReadAssetIndex},
    {"audio/bank.json", &turf::ContentReader::ReadAudioBank},
    {"screens/main_menu.json", &turf::ContentReader::ReadScreenReferences},
};

const Reader& TheReader() {
    return READERS[TURF_FUZZ_READER];
}

// A folder holding only the reader's file (its text is replaced by the input).
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto made =
            std::filesystem::temp_directory_path() /
            ("turf-fuzz-content-" + std::to_string(TURF_FUZZ_READER) + "-" + std::to_string(::getpid()));
        const auto file = made / TheReader().file;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const turf::fuzz::InputTimer timer;
    turf::ContentReader reader(Folder());
    reader.UseText(TheReader().file, std::string_view(reinterpret_cast<const char*>(bytes), size));
    turf::ContentDefinitions content;
    turf::ContentProblems problems;
    (reader.*TheReader().read)(content, problems);
    return 0;
}
