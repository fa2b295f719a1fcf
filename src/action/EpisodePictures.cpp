#include "action/EpisodePictures.h"

#include "platform/assets/AssetLoader.h"

#include <cstdio>

namespace turf {

std::string EpisodePictures::Label(int chapter, int episode) {
    char text[32];
    std::snprintf(text, sizeof text, "C%02dE%02d", chapter, episode);
    return text;
}

std::vector<std::string> EpisodePictures::LoadLabel(const std::string& label) {
    if (m_loader == nullptr) {
        return {};
    }
    std::vector<std::string> names = m_loader->Index().WithLabel(label);
    if (names.empty()) {
        return {};
    }
    // Decoded side by side on the worker threads, then each kept by a handle.
    m_loader->Prefetch(names);
    std::vector<int> handles;
    for (const PictureHandle handle : m_loader->LoadLabel(label)) {
        handles.push_back(handle.id);
    }
    Release();
    m_handles = std::move(handles);
    return names;
}

void EpisodePictures::Release() {
    if (m_loader != nullptr) {
        for (int id : m_handles) {
            m_loader->Release(PictureHandle{id});
        }
    }
    m_handles.clear();
}

} // namespace turf
