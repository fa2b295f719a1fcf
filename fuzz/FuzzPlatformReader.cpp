// One reader of the game's own platform files on any text, as the game reads that file
// (TURF_FUZZ_READER names the reader): the pictures index, the sound bank, the text styles, a screen
// layout and the flow of screens. A rejected file is the reader's ordinary error, which the game reports;
// anything else escaping the reader (another exception, a crash) is a fault.

#include "FuzzTiming.h"
#include "platform/assets/AssetIndex.h"
#include "platform/audio/AudioBank.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/layout/UiStyles.h"
#include "shell/ScreenFlow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

enum Reader { PICTURES_INDEX, SOUND_BANK, TEXT_STYLES, SCREEN_LAYOUT, SCREEN_FLOW };

// The styles the layouts of the fuzz run are built with, so that a layout's "style" finds presets.
turf::UiStyles SeedStyles() {
    const auto file = std::filesystem::path(TURF_SOURCE_DIR) / "fuzz" / "styles.json";
    try {
        return turf::UiStyles::Load(file);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::abort();
    }
}

const turf::LayoutLoader& Loader() {
    static const std::shared_ptr<turf::LayoutLoader> loader =
        turf::LayoutLoader::Create(SeedStyles(), [](const std::string& key) -> std::optional<std::string> {
            // Every key has a text of a few words, as in the player's language.
            return key.empty() ? std::nullopt : std::optional<std::string>("Caption of " + key);
        });
    return *loader;
}

void Read(const std::string& text) {
    switch (TURF_FUZZ_READER) {
    case PICTURES_INDEX:
        try {
            (void)turf::AssetIndex::Parse(text, "content/art/assets.json");
        } catch (const std::runtime_error&) {
        }
        break;
    case SOUND_BANK:
        try {
            (void)turf::AudioBank::Parse(text, "content/audio/bank.json");
        } catch (const turf::AudioBankError&) {
        }
        break;
    case TEXT_STYLES:
        try {
            (void)turf::UiStyles::Parse(text, "content/screens/styles.json");
        } catch (const std::runtime_error&) {
        }
        break;
    case SCREEN_LAYOUT:
        try {
            (void)Loader().Parse(text, "content/screens/main_menu.json");
        } catch (const std::runtime_error&) {
        }
        break;
    case SCREEN_FLOW:
        try {
            (void)turf::ScreenFlow::Parse(text, "content/screens/flow.json");
        } catch (const std::runtime_error&) {
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (TURF_FUZZ_READER == SCREEN_LAYOUT) {
        (void)Loader();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const turf::fuzz::InputTimer timer;
    Read(std::string(reinterpret_cast<const char*>(bytes), size));
    return 0;
}
