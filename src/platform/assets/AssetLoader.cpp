#include "platform/assets/AssetLoader.h"

#include "core/WorkerThreads.h"
#include "platform/app/Log.h"
#include "platform/assets/Heap.h"
#include "platform/assets/PictureScaling.h"
#include "platform/render/TextureContent.h"

#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace turf {

AssetLoader::AssetLoader(SDL_Renderer* renderer, std::filesystem::path contentFolder)
    : m_renderer(renderer), m_artFolder(std::move(contentFolder) / "art") {
    heap::TuneAllocator();
    // Planes are drawn by a shader on GL renderers; the software renderer would keep an RGB copy too.
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
        std::string(info.name).rfind("opengl", 0) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            m_planar = m_planar || info.texture_formats[i] == SDL_PIXELFORMAT_IYUV;
        }
    }
    if (m_planar) {
        // Full-range planes: every level of the pictures' dark tones kept.
        SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_JPEG);
    }
    const std::filesystem::path indexFile = m_artFolder / "assets.json";
    std::error_code ec;
    if (!std::filesystem::exists(indexFile, ec)) {
        Log::Error("pictures: no asset index at " + indexFile.string() +
                   "; pictures are drawn as placeholders");
        return;
    }
    try {
        m_index = AssetIndex::Load(indexFile);
    } catch (const std::exception& e) {
        Log::Error(std::string("pictures: ") + e.what());
    }
}

AssetLoader::~AssetLoader() {
    for (auto& [name, decoding] : m_decoding) {
        DecodedPicture d = decoding.decoded.get();
        SDL_FreeSurface(d.surface);
    }
    for (auto& [name, loaded] : m_loaded) {
        SDL_DestroyTexture(loaded.texture);
    }
}

namespace {

DecodedPicture DecodeFile(const std::filesystem::path& file, float scale);

// A large opaque picture as IYUV planes (freeing the surface), when its sides are even; else as it is.
void ToPlanes(DecodedPicture& d) {
    SDL_Surface* argb = d.surface;
    if (!d.opaque || argb->w * argb->h < AssetLoader::PLANAR_PICTURE_PIXELS || argb->w % 2 != 0 || argb->h % 2 != 0) {
        return;
    }
    const std::size_t luma = static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h);
    d.planes.resize(luma + luma / 2);
    if (SDL_ConvertPixels(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch, SDL_PIXELFORMAT_IYUV,
                          d.planes.data(), argb->w) != 0) {
        d.planes = {}; // kept as ARGB
        return;
    }
    d.planesSize = {argb->w, argb->h};
    SDL_FreeSurface(argb);
    d.surface = nullptr;
}

DecodedPicture DecodeFile(const std::filesystem::path& file, float scale, bool planar) {
    DecodedPicture d = DecodeFile(file, scale);
    if (planar && d.surface != nullptr) {
        ToPlanes(d);
    }
    return d;
}

DecodedPicture DecodeFile(const std::filesystem::path& file, float scale) {
    DecodedPicture d;
    d.scale = scale;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        d.error = IMG_GetError();
        return d;
    }
    d.fullSize = {raw->w, raw->h};
    // Small pictures are kept whole: shrinking them would soften their edges wherever they fall
    // between two pixels, for little memory.
    if (raw->w * raw->h < PictureScaling::SMALL_PICTURE_PIXELS) {
        scale = 1.0f;
        d.scale = 1.0f;
    }
    // Opaque pictures (backgrounds) are drawn without blending, which a software GL does much faster.
    const bool noAlpha = !SDL_ISPIXELFORMAT_ALPHA(raw->format->format) && raw->format->palette == nullptr;
    // Converted (and shrunk, when the window divides the design size evenly) straight from the
    // decoded rows, in one pass.
    if (SDL_Surface* small = PictureScaling::ShrinkDecoded(raw, scale, d.opaque)) {
        SDL_FreeSurface(raw);
        d.surface = small;
        return d;
    }
    // One format for every texture, made here rather than by the renderer on the drawing thread.
    SDL_Surface* argb = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? raw
                            : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != raw) {
        SDL_FreeSurface(raw);
    }
    if (!argb) {
        d.error = std::string("cannot convert the picture: ") + SDL_GetError();
        return d;
    }
    d.opaque = noAlpha;
    if (!noAlpha) {
        d.opaque = true;
        for (int y = 0; y < argb->h && d.opaque; ++y) {
            const Uint32* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                if ((row[x] >> 24) != 0xFF) {
                    d.opaque = false;
                    break;
                }
            }
        }
    }
    const SDL_Point kept = PictureScaling::ScaledSize(argb->w, argb->h, scale);
    if (kept.x < argb->w || kept.y < argb->h) {
        SDL_Surface* small = PictureScaling::Shrink(argb, kept.x, kept.y);
        if (small) { // out of memory for the small copy: the full one does
            SDL_FreeSurface(argb);
            argb = small;
        }
    }
    d.surface = argb;
    return d;
}

} // namespace

void AssetLoader::SetPixelsPerUnit(float pixelsPerUnit) {
    m_textureScale = PictureScaling::TextureScale(pixelsPerUnit);
}

bool AssetLoader::NeedsLoading(const std::string& name) const {
    if (auto it = m_loaded.find(name); it != m_loaded.end()) {
        return it->second.scale < m_textureScale;
    }
    return !m_failed.count(name) && m_index.Find(name);
}

SDL_Point AssetLoader::TextureSize(const std::string& name) const {
    auto it = m_loaded.find(name);
    return it == m_loaded.end() ? SDL_Point{0, 0} : it->second.textureSize;
}

std::size_t AssetLoader::TextureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, loaded] : m_loaded) {
        bytes += TextureBytesOf(loaded);
    }
    return bytes;
}

std::vector<std::pair<std::string, std::size_t>> AssetLoader::LoadedPictures() const {
    std::vector<std::pair<std::string, std::size_t>> out;
    for (const auto& [name, loaded] : m_loaded) {
        out.emplace_back(name, TextureBytesOf(loaded));
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

bool AssetLoader::Readable(const std::string& name) {
    FinishDecoding(name);
    if (auto it = m_loaded.find(name); it != m_loaded.end()) {
        return it->second.scale < m_textureScale; // kept smaller than the output shows it now
    }
    if (m_failed.count(name)) {
        return false;
    }
    // Names come from content; only names the index lists are read, so no name reaches outside the art
    // folder.
    if (!m_index.Find(name)) {
        m_failed.insert(name);
        Log::Error("pictures: \"" + name + "\" is not in " + (m_artFolder / "assets.json").string());
        return false;
    }
    return true;
}

AssetLoader::Loaded* AssetLoader::Finish(const std::string& name, DecodedPicture& d) {
    const std::filesystem::path file = m_artFolder / (name + ".png");
    ++m_fileLoads;
    auto existing = m_loaded.find(name);
    if (!d.surface && d.planes.empty()) {
        Log::Error("pictures: " + file.string() + ": " + d.error);
        if (existing != m_loaded.end()) {
            return &existing->second; // read again sharper and failed: the smaller one still draws
        }
        m_failed.insert(name);
        return nullptr;
    }
    const bool planar = !d.planes.empty();
    SDL_Texture* texture = nullptr;
    SDL_Point kept{};
    if (planar) {
        kept = d.planesSize;
        texture = m_renderer ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STATIC, kept.x, kept.y)
                             : nullptr;
        if (texture && SDL_UpdateTexture(texture, nullptr, d.planes.data(), kept.x) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        d.planes = {};
    } else {
        texture = m_renderer ? SDL_CreateTextureFromSurface(m_renderer, d.surface) : nullptr;
        kept = {d.surface->w, d.surface->h};
        SDL_FreeSurface(d.surface);
        d.surface = nullptr;
    }
    if (!texture) {
        Log::Error("pictures: " + file.string() + ": no texture: " + SDL_GetError());
        if (existing != m_loaded.end()) {
            return &existing->second;
        }
        m_failed.insert(name);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    MarkTextureContent(texture);
    Loaded& loaded = m_loaded[name];
    if (loaded.texture) {
        SDL_DestroyTexture(loaded.texture);
    }
    loaded.texture = texture;
    loaded.size = d.fullSize;
    loaded.textureSize = kept;
    loaded.scale = d.scale;
    loaded.opaque = d.opaque;
    loaded.planar = planar;
    return &loaded;
}

void AssetLoader::FinishDecoding(const std::string& name) {
    auto it = m_decoding.find(name);
    if (it == m_decoding.end()) {
        return;
    }
    DecodedPicture d = it->second.decoded.get();
    const int handles = it->second.handles;
    m_decoding.erase(it);
    if (handles <= 0) {
        // Every handle was let go while it decoded: nobody wants it any more.
        SDL_FreeSurface(d.surface);
        return;
    }
    if (Loaded* loaded = Finish(name, d)) {
        loaded->handles += handles;
    } else {
        // It cannot load: its handles own nothing.
        for (auto h = m_handles.begin(); h != m_handles.end();) {
            h = h->second == name ? m_handles.erase(h) : std::next(h);
        }
    }
}

std::vector<PictureHandle> AssetLoader::LoadInBackground(const std::vector<std::string>& names) {
    std::vector<PictureHandle> out;
    const bool threads = WorkerThreadsAvailable() > 1;
    const float scale = m_textureScale;
    for (const std::string& name : names) {
        auto decoding = m_decoding.find(name);
        if (decoding == m_decoding.end()) {
            auto loaded = m_loaded.find(name);
            if (loaded != m_loaded.end() && loaded->second.scale >= m_textureScale) {
                out.push_back(Load(name));
                continue;
            }
            if (!Readable(name)) {
                if (PictureHandle h = loaded != m_loaded.end() ? Load(name) : PictureHandle{}) {
                    out.push_back(h);
                }
                continue;
            }
            // Without threads (a browser page) the picture is decoded when it is first needed.
            const std::filesystem::path file = m_artFolder / (name + ".png");
            decoding = m_decoding
                           .emplace(name, Decoding{std::async(threads ? std::launch::async : std::launch::deferred,
                                                              [file, scale, planar = m_planar] {
                                                                  return DecodeFile(file, scale, planar);
                                                              }),
                                                   0})
                           .first;
        }
        ++decoding->second.handles;
        const int id = m_nextHandle++;
        m_handles[id] = name;
        out.push_back(PictureHandle{id});
    }
    return out;
}

void AssetLoader::Update() {
    std::vector<std::string> done;
    for (auto& [name, decoding] : m_decoding) {
        if (decoding.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            done.push_back(name);
        }
    }
    for (const std::string& name : done) {
        FinishDecoding(name);
    }
    // A screen at rest draws nothing: the pictures of the ones left go after their time all the same.
    if (m_resting > 0) {
        const auto now = std::chrono::steady_clock::now();
        for (auto it = m_loaded.begin(); it != m_loaded.end();) {
            const Loaded& l = it->second;
            const auto next = std::next(it);
            if (l.restingSince != std::chrono::steady_clock::time_point{} && l.handles <= 0 &&
                now - l.restingSince >= m_restingTime) {
                Drop(it);
                m_resting -= m_resting > 0 ? 1 : 0;
            }
            it = next;
        }
    }
    // Pictures let go leave their pixels freed in the allocator (a texture's are megabytes): handed
    // back between frames, once for all the pictures a screen change let go.
    if (!done.empty() || m_freed) {
        m_freed = false;
        heap::ReturnFreedPages();
    }
}

void AssetLoader::Drop(std::map<std::string, Loaded>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    m_loaded.erase(it);
    m_freed = true;
}

void AssetLoader::FrameDrawn() {
    // Pictures resting (drawn before, not in this frame, no handle), the last drawn first.
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::map<std::string, Loaded>::iterator> resting;
    for (auto it = m_loaded.begin(); it != m_loaded.end(); ++it) {
        Loaded& l = it->second;
        if (l.drawn && l.handles <= 0 && l.lastDrawn < m_frame && l.size.x * l.size.y >= RESTING_PICTURE_PIXELS) {
            if (l.restingSince == std::chrono::steady_clock::time_point{}) {
                l.restingSince = now;
            }
            resting.push_back(it);
        }
    }
    ++m_frame;
    std::stable_sort(resting.begin(), resting.end(),
                     [](const auto& a, const auto& b) { return a->second.lastDrawn > b->second.lastDrawn; });
    std::size_t kept = 0;
    m_resting = 0;
    for (const auto& it : resting) {
        const std::size_t bytes = TextureBytesOf(it->second);
        if (kept + bytes <= RESTING_BUDGET_BYTES && now - it->second.restingSince < m_restingTime) {
            kept += bytes;
            ++m_resting;
            continue;
        }
        Drop(it);
    }
}

AssetLoader::Loaded* AssetLoader::Ensure(const std::string& name) {
    FinishDecoding(name);
    auto it = m_loaded.find(name);
    if (it != m_loaded.end() && it->second.scale >= m_textureScale) {
        return &it->second;
    }
    if (!Readable(name)) {
        return it != m_loaded.end() ? &it->second : nullptr;
    }
    DecodedPicture d = DecodeFile(m_artFolder / (name + ".png"), m_textureScale, m_planar);
    return Finish(name, d);
}

void AssetLoader::Prefetch(const std::vector<std::string>& names, const std::function<void()>& meanwhile) {
    std::vector<std::string> wanted;
    for (const std::string& name : names) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && Readable(name)) {
            wanted.push_back(name);
        }
    }
    if (wanted.empty()) {
        if (meanwhile) {
            meanwhile();
        }
        return;
    }
    // Decoding runs on worker threads, the calling one included when there are no others; textures are
    // made here, on the renderer's thread.
    const std::size_t workers = std::min(8u, WorkerThreadsAvailable());
    std::vector<DecodedPicture> decoded(wanted.size());
    const bool planar = m_planar;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    const float scale = m_textureScale;
    const auto decode = [&] {
        for (std::size_t i = next++; i < wanted.size(); i = next++) {
            decoded[i] = DecodeFile(m_artFolder / (wanted[i] + ".png"), scale, planar);
        }
    };
    if (workers > 1) {
        for (std::size_t t = 0; t < std::min(workers, wanted.size()); ++t) {
            threads.emplace_back(decode);
        }
    } else {
        decode();
    }
    if (meanwhile) {
        meanwhile();
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Finish(wanted[i], decoded[i]);
    }
    heap::ReturnFreedPages();
}

PictureHandle AssetLoader::Load(const std::string& name) {
    Loaded* loaded = Ensure(name);
    if (!loaded) {
        return {};
    }
    ++loaded->handles;
    const int id = m_nextHandle++;
    m_handles[id] = name;
    return PictureHandle{id};
}

std::vector<PictureHandle> AssetLoader::LoadLabel(const std::string& label) {
    std::vector<PictureHandle> out;
    for (const std::string& name : m_index.WithLabel(label)) {
        if (PictureHandle h = Load(name)) {
            out.push_back(h);
        }
    }
    return out;
}

void AssetLoader::Release(PictureHandle handle) {
    auto it = m_handles.find(handle.id);
    if (it == m_handles.end()) {
        return; // released twice, or never handed out
    }
    const std::string name = it->second;
    m_handles.erase(it);
    if (auto decoding = m_decoding.find(name); decoding != m_decoding.end()) {
        --decoding->second.handles; // dropped once decoded when no handle is left
        return;
    }
    auto loaded = m_loaded.find(name);
    if (loaded == m_loaded.end()) {
        return;
    }
    // A picture drawn while held rests after it like any picture drawn without one (FrameDrawn).
    if (--loaded->second.handles <= 0 && !loaded->second.drawn) {
        SDL_DestroyTexture(loaded->second.texture);
        m_loaded.erase(loaded);
        m_freed = true;
    }
}

void AssetLoader::Release(const std::vector<PictureHandle>& handles) {
    for (PictureHandle h : handles) {
        Release(h);
    }
}

SDL_Texture* AssetLoader::Texture(const std::string& name) {
    Loaded* loaded = Ensure(name);
    if (!loaded) {
        return nullptr;
    }
    // A picture loaded for an episode and drawn stays owned by its handles; one drawn without a
    // handle is kept (for good when small, see FrameDrawn).
    if (loaded->handles == 0) {
        loaded->drawn = true;
    }
    loaded->lastDrawn = m_frame;
    loaded->restingSince = {};
    return loaded->texture;
}

SDL_Point AssetLoader::Size(const std::string& name) {
    Loaded* loaded = Ensure(name);
    return loaded ? loaded->size : SDL_Point{0, 0};
}

} // namespace turf
