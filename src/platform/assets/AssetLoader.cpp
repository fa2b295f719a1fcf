#include "platform/assets/AssetLoader.h"

#include "platform/app/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

namespace turf {

AssetLoader::AssetLoader(SDL_Renderer* renderer, std::filesystem::path contentFolder)
    : m_renderer(renderer), m_artFolder(std::move(contentFolder) / "art") {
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
    for (auto& [name, loaded] : m_loaded) {
        SDL_DestroyTexture(loaded.texture);
    }
}

namespace {

// A decoded picture, made on any thread.
struct Decoded {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
    std::string error;
};

Decoded Decode(const std::filesystem::path& file) {
    Decoded d;
    d.surface = IMG_Load(file.string().c_str());
    if (!d.surface) {
        d.error = IMG_GetError();
        return d;
    }
    // Opaque pictures (backgrounds) are drawn without blending, which a software GL does much faster.
    SDL_Surface* surface = d.surface;
    d.opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr;
    if (!d.opaque && surface->format->format != SDL_PIXELFORMAT_UNKNOWN) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            d.opaque = true;
            for (int y = 0; y < argb->h && d.opaque; ++y) {
                const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                                    y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    if ((row[x] >> 24) != 0xFF) {
                        d.opaque = false;
                        break;
                    }
                }
            }
            SDL_FreeSurface(argb);
        }
    }
    return d;
}

} // namespace

bool AssetLoader::Readable(const std::string& name) {
    if (m_loaded.count(name)) {
        return false;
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

AssetLoader::Loaded* AssetLoader::Finish(const std::string& name, SDL_Surface* surface, bool opaque,
                                         const std::string& error) {
    const std::filesystem::path file = m_artFolder / (name + ".png");
    ++m_fileLoads;
    if (!surface) {
        m_failed.insert(name);
        Log::Error("pictures: " + file.string() + ": " + error);
        return nullptr;
    }
    SDL_Texture* texture = m_renderer ? SDL_CreateTextureFromSurface(m_renderer, surface) : nullptr;
    const SDL_Point size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) {
        m_failed.insert(name);
        Log::Error("pictures: " + file.string() + ": no texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Loaded& loaded = m_loaded[name];
    loaded.texture = texture;
    loaded.size = size;
    loaded.opaque = opaque;
    return &loaded;
}

AssetLoader::Loaded* AssetLoader::Ensure(const std::string& name) {
    if (auto it = m_loaded.find(name); it != m_loaded.end()) {
        return &it->second;
    }
    if (!Readable(name)) {
        return nullptr;
    }
    Decoded d = Decode(m_artFolder / (name + ".png"));
    return Finish(name, d.surface, d.opaque, d.error);
}

void AssetLoader::Prefetch(const std::vector<std::string>& names) {
    std::vector<std::string> wanted;
    for (const std::string& name : names) {
        if (Readable(name) && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) {
            wanted.push_back(name);
        }
    }
    if (wanted.size() < 2) {
        return; // nothing to gain: the first draw loads it
    }
    // Decoding runs on worker threads; textures are made here, on the renderer's thread.
    const std::size_t workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<Decoded> decoded(wanted.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::min(workers, wanted.size()); ++t) {
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < wanted.size(); i = next++) {
                decoded[i] = Decode(m_artFolder / (wanted[i] + ".png"));
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Finish(wanted[i], decoded[i].surface, decoded[i].opaque, decoded[i].error);
    }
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
    auto loaded = m_loaded.find(it->second);
    m_handles.erase(it);
    if (loaded == m_loaded.end()) {
        return;
    }
    if (--loaded->second.handles <= 0 && !loaded->second.drawn) {
        SDL_DestroyTexture(loaded->second.texture);
        m_loaded.erase(loaded);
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
    // handle is kept for good.
    if (loaded->handles == 0) {
        loaded->drawn = true;
    }
    return loaded->texture;
}

SDL_Point AssetLoader::Size(const std::string& name) {
    Loaded* loaded = Ensure(name);
    return loaded ? loaded->size : SDL_Point{0, 0};
}

} // namespace turf
