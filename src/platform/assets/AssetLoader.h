#pragma once

#include "platform/assets/AssetIndex.h"

#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace turf {

// A decoded picture, made on any thread: ARGB8888 at the size it is kept at, or for a large opaque
// picture on a GL renderer its luma and quarter-size chroma planes (IYUV, a byte and a half a pixel
// where ARGB takes four).
struct DecodedPicture {
    SDL_Surface* surface = nullptr;
    std::vector<Uint8> planes;
    SDL_Point planesSize{};
    SDL_Point fullSize{};
    float scale = 1.0f;
    bool opaque = false;
    std::string error;
};

// A picture someone asked for and has not released yet.
struct PictureHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const PictureHandle&) const = default;
};

// The game's pictures as textures: the PNGs the build rasterised into <content>/art/<name>.png, listed
// by the asset index. Each picture is loaded once, however often it is asked for; a handle keeps it
// loaded until released (an episode holds the picture of the scene on show and those its choices lead
// to, and lets them go as it moves on). Pictures the tree draws without a handle are loaded on first
// draw and kept: the small ones for good, the larger ones (screen backgrounds, windows, chapter
// pictures, large portraits) while they are drawn, and after that only the most recently drawn of them
// within RESTING_BUDGET_BYTES, so that the screens left behind do not add up over a game. A missing or
// broken file is logged once with its path and draws as a loud magenta block.
//
// Large opaque pictures (scene pictures, backgrounds) are kept as luma and quarter-size chroma planes
// where the renderer draws such textures on the GPU (OpenGL): 1.5 bytes a pixel instead of 4, their
// colours barely softened at the finest detail. Large pictures are kept at the size the output shows
// them (SetPixelsPerUnit): in a 540×960 window
// a background holds a quarter of the pixels of the design size; icons, buttons and panels are kept
// whole. When the
// output grows past that size, each picture is read again, sharper, the next time it is asked for; the
// decoded file is let go once it is a texture.
class AssetLoader {
public:
    // Texture bytes of large pictures no longer drawn and holding no handle that are kept for a screen
    // coming back (an overlay closed and opened again): one large window's worth.
    static constexpr std::size_t RESTING_BUDGET_BYTES = 11u * 512u * 1024u;
    // Pictures drawn without a handle from this many pixels up are let go once they rest beyond the
    // budget (portraits' large cards, titles, chapter pictures, backgrounds, the main menu's plate);
    // smaller ones (icons, buttons, choices, small portraits) are kept for good.
    static constexpr int RESTING_PICTURE_PIXELS = 112 * 1024;
    // How long a resting picture is kept at most, budget or not (a screen left behind for good).
    static constexpr std::chrono::milliseconds RESTING_TIME{5000};

    AssetLoader(SDL_Renderer* renderer, std::filesystem::path contentFolder);
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;
    ~AssetLoader();

    const AssetIndex& Index() const { return m_index; }

    // Loads the picture (once) and returns a handle that keeps it; an empty handle when it cannot load.
    PictureHandle Load(const std::string& name);
    // Loads every picture carrying the label; one handle per picture, in index order.
    std::vector<PictureHandle> LoadLabel(const std::string& label);
    // Lets go of a handle; the texture is freed when no handle and no drawing keeps it.
    void Release(PictureHandle handle);
    void Release(const std::vector<PictureHandle>& handles);

    // Starts decoding these pictures on worker threads and returns at once with one handle per
    // picture the index lists (as Load would give). Each becomes a texture at an Update once decoded;
    // drawing or loading one still decoding waits for it. For a screen to come: its pictures are ready
    // by the time it is shown.
    std::vector<PictureHandle> LoadInBackground(const std::vector<std::string>& names);
    // Makes textures of the pictures decoded in the background so far (the renderer's thread, between
    // frames); never waits.
    void Update();
    // Called once a frame has been drawn: pictures of RESTING_PICTURE_PIXELS or more drawn before
    // without a handle and not in this frame rest; they are let go but for the most recently drawn
    // within RESTING_BUDGET_BYTES, and (here or at an Update) once they have rested RESTING_TIME.
    void FrameDrawn();
    // For tests: how long a picture may rest (RESTING_TIME unless set).
    void SetRestingTime(std::chrono::milliseconds time) { m_restingTime = time; }
    // Pictures still decoding in the background.
    std::size_t DecodingCount() const { return m_decoding.size(); }

    // Loads these pictures now, decoding them side by side on worker threads (a screen's first frame
    // is mostly decoding); loaded, failed and unknown names are skipped. `meanwhile` runs on this
    // thread while the workers decode (the renderer readies text and its shaders then).
    void Prefetch(const std::vector<std::string>& names, const std::function<void()>& meanwhile = {});

    // Output pixels per design unit: pictures are kept at the size this shows them (never above the
    // size they were rasterised at). Pictures already loaded smaller are read again on next use.
    void SetPixelsPerUnit(float pixelsPerUnit);
    // The fraction of their full size pictures are kept at now.
    float TextureScale() const { return m_textureScale; }

    // The texture for drawing; nullptr when the picture cannot be loaded. Loads it on first use.
    SDL_Texture* Texture(const std::string& name);
    // The size the picture was rasterised at, in pixels (0, 0 when unknown).
    SDL_Point Size(const std::string& name);
    // True when every pixel of the picture is opaque, so it can be drawn without blending.
    bool IsOpaque(const std::string& name) const {
        auto it = m_loaded.find(name);
        return it != m_loaded.end() && it->second.opaque;
    }
    bool IsLoaded(const std::string& name) const { return m_loaded.count(name) > 0; }
    // True when drawing the picture would read its file: not loaded yet, or loaded smaller than the
    // output now shows it (false for names that failed or are not in the index).
    bool NeedsLoading(const std::string& name) const;
    // The size of the picture's texture in pixels (its full size, or smaller for a small output);
    // 0, 0 when not loaded.
    SDL_Point TextureSize(const std::string& name) const;
    std::size_t LoadedCount() const { return m_loaded.size(); }
    // Opaque pictures of at least this many pixels are kept as planes (where the renderer can).
    static constexpr int PLANAR_PICTURE_PIXELS = 512 * 512;
    // True when large opaque pictures are kept as planes.
    bool KeepsPlanes() const { return m_planar; }
    // The bytes of every texture kept now (four a pixel, 1.5 for planes): what the pictures cost the GPU.
    std::size_t TextureBytes() const;
    // The pictures kept now with their texture bytes, largest first (for figures and for looking).
    std::vector<std::pair<std::string, std::size_t>> LoadedPictures() const;
    // How many times a file was read (each picture once, unless released and loaded again).
    std::size_t FileLoads() const { return m_fileLoads; }

private:
    struct Loaded {
        SDL_Texture* texture = nullptr;
        SDL_Point size{};        // as rasterised
        SDL_Point textureSize{}; // as kept
        float scale = 1.0f;      // the texture scale it was kept at
        int handles = 0;
        bool opaque = false;
        bool planar = false; // kept as IYUV planes
        bool drawn = false; // asked for by drawing without a handle
        std::uint64_t lastDrawn = 0; // the frame that last drew it (m_frame)
        std::chrono::steady_clock::time_point restingSince{}; // unset while drawn
    };
    // Lets go of a picture no handle keeps.
    void Drop(std::map<std::string, Loaded>::iterator it);
    static std::size_t TextureBytesOf(const Loaded& loaded) {
        const std::size_t pixels =
            static_cast<std::size_t>(loaded.textureSize.x) * static_cast<std::size_t>(loaded.textureSize.y);
        return loaded.planar ? pixels + pixels / 2 : pixels * 4;
    }
    Loaded* Ensure(const std::string& name);
    // True when the picture is listed and neither loaded nor failed (an unlisted name is logged once).
    bool Readable(const std::string& name);
    Loaded* Finish(const std::string& name, DecodedPicture& decoded);
    // Waits for a picture decoding in the background and makes its texture; its handles own it then.
    void FinishDecoding(const std::string& name);

    // A picture decoding in the background, and the handles already given for it.
    struct Decoding {
        std::future<DecodedPicture> decoded;
        int handles = 0;
    };

    SDL_Renderer* m_renderer;
    std::filesystem::path m_artFolder;
    AssetIndex m_index;
    std::map<std::string, Loaded> m_loaded;
    std::map<int, std::string> m_handles;
    std::map<std::string, Decoding> m_decoding;
    std::set<std::string> m_failed;
    float m_textureScale = 1.0f;
    bool m_planar = false;
    int m_nextHandle = 1;
    bool m_freed = false; // a texture was destroyed since memory was last handed back
    std::size_t m_fileLoads = 0;
    std::uint64_t m_frame = 1; // the frame being drawn
    std::chrono::milliseconds m_restingTime = RESTING_TIME;
    std::size_t m_resting = 0; // pictures resting at the last FrameDrawn
};

} // namespace turf
