#pragma once

// The shipped content and a game state over it, made once per fuzzing process: loading the whole
// content takes tens of milliseconds, far too long to repeat for every input.

#include "content/ContentLoader.h"
#include "game/GameManagerMono.h"
#include "game/PosixFileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace turf::fuzz {

struct SilentTrack : IMusicTrack {
    void Start() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void SetParameter(const std::string&, float) override {}
};

struct SilentTracks : IMusicTrackFactory {
    std::unique_ptr<IMusicTrack> CreateTrack(const std::string&) override {
        return std::make_unique<SilentTrack>();
    }
};

inline std::filesystem::path ShippedContent() {
    return std::filesystem::path(TURF_SOURCE_DIR) / "content";
}

struct FuzzGame {
    std::unique_ptr<LoadedContent> content;
    PosixFileSystem files;
    SilentTracks music;
    std::unique_ptr<GameManagerMono> game;

    // The save files live in `dataFolder`; the fuzz targets never write there.
    explicit FuzzGame(const std::filesystem::path& dataFolder) {
        ContentLoadResult loaded = LoadContent(ShippedContent());
        if (!loaded.Ok()) {
            std::fprintf(stderr, "the shipped content does not load\n");
            std::abort();
        }
        content = std::move(loaded.content);
        game = std::make_unique<GameManagerMono>(content->AuthoredValues(),
                                                 GameServices{files, dataFolder, music, nullptr, nullptr});
    }
};

} // namespace turf::fuzz
