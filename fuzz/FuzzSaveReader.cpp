// The save reader on any text: parse and check the whole file, check it against the shipped content,
// and put what passes into the game state, as Continue does.

#include "FuzzGame.h"
#include "FuzzTiming.h"
#include "game/SaveFileFormat.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

turf::fuzz::FuzzGame& Game() {
    static turf::fuzz::FuzzGame game(std::filesystem::temp_directory_path() / "turf-fuzz-save-unused");
    return game;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const turf::fuzz::InputTimer timer;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    turf::SaveFileData data;
    std::string error;
    turf::SaveFileFormat::ReadReport report;
    if (!turf::SaveFileFormat::Read(text, data, error, &report)) {
        return 0;
    }
    if (!data.savingManager) {
        // Continue refuses a copy that names no save point and keeps the game it had: nothing resumes.
        return 0;
    }
    turf::SaveStateManager& store = Game().game->SaveManager();
    if (!store.CheckAgainstContent(data).empty()) {
        return 0;
    }
    store.Apply(data);
    // What a loaded game writes next must read back.
    const std::string again = store.ComposeText();
    turf::SaveFileData reread;
    if (!turf::SaveFileFormat::Read(again, reread, error)) {
        std::fprintf(stderr, "the save written after loading does not read back: %s\n%s\n", error.c_str(),
                     again.c_str());
        __builtin_trap();
    }
    return 0;
}
