// The preference reader on any text, as the file the game finds in its data folder.

#include "FuzzTiming.h"
#include "game/PreferenceStore.h"

#include <cstdint>
#include <string>

namespace {

// One file, held in memory: the input.
class OneFile : public turf::IFileSystem {
public:
    std::string text;
    bool Exists(const std::filesystem::path&) const override { return true; }
    turf::FileResult ReadWhole(const std::filesystem::path&, std::string& out) const override {
        out = text;
        return turf::FileResult::Ok();
    }
    turf::FileResult WriteAtomic(const std::filesystem::path&, std::string_view written) override {
        text = written;
        return turf::FileResult::Ok();
    }
    turf::FileResult WriteSynced(const std::filesystem::path&, std::string_view) override {
        return turf::FileResult::Ok();
    }
    turf::FileResult Remove(const std::filesystem::path&) override { return turf::FileResult::Ok(); }
    turf::FileResult Rename(const std::filesystem::path&, const std::filesystem::path&) override {
        return turf::FileResult::Ok();
    }
    turf::FileResult SyncFolder(const std::filesystem::path&) override { return turf::FileResult::Ok(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const turf::fuzz::InputTimer timer;
    OneFile file;
    file.text.assign(reinterpret_cast<const char*>(bytes), size);
    turf::PreferenceStore store(file, "/prefs");
    // The values read are usable as they are, and write back to a file that reads the same.
    for (const char* key : {"MusicVolume", "EffectsVolume", "IsMusicMuted", "AreEffectsMuted", "Language"}) {
        (void)store.GetInt(key, -1);
        (void)store.GetFloat(key, 1.0f);
    }
    store.SetInt("IsMusicMuted", store.GetInt("IsMusicMuted", 0));
    if (!store.Save()) {
        __builtin_trap();
    }
    turf::PreferenceStore reread(file, "/prefs");
    if (!reread.LoadMessage().empty()) {
        __builtin_trap();
    }
    return 0;
}
