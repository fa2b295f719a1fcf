/*
 * Finds an episode's pictures by label, works out which of them the current scene and its next
 * scenes need, and keeps a given set loaded. Named gives a list that Window can filter against,
 * Window's result is a set to pass to Keep, and Release ends the hold.
 */
#include "action/EpisodePictures.h"

#include "game/EpisodeProgression.h"
#include "platform/assets/AssetLoader.h"

#include <algorithm>
#include <cstdio>

namespace turf {

std::string EpisodePictures::Label(int chapter, int episode) {
    char text[32];
    std::snprintf(text, sizeof text, "C%02dE%02d", chapter, episode);
    return text;
}

std::vector<std::string> EpisodePictures::Named(const std::string& label) const {
    return m_loader == nullptr ? std::vector<std::string>{} : m_loader->Index().WithLabel(label);
}

std::vector<std::string> EpisodePictures::Window(const NarrativeEpisode& episode, const NarrativeScene& scene,
                                                 const std::vector<std::string>& episodePictures) {
    std::vector<std::string> out;
    const auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(episodePictures.begin(), episodePictures.end(), name) != episodePictures.end() &&
            std::find(out.begin(), out.end(), name) == out.end()) {
            out.push_back(name);
        }
    };
    // The current scene goes first, then its choices in order; two choices leading to the same
    // picture add it once.
    add(scene.PictureName());
    for (const NarrativeSceneChoice& choice : scene.Choices()) {
        if (choice.IsLastScene()) {
            continue;
        }
        if (const NarrativeScene* next = EpisodeProgression::NextScene(episode, choice)) {
            add(next->PictureName());
        }
    }
    return out;
}

void EpisodePictures::Keep(const std::vector<std::string>& names) {
    // The same names in the same order leave the hold alone, so nothing is asked for twice.
    if (names == m_hold.Names()) {
        return;
    }
    m_hold.HoldInBackground(names);
}

void EpisodePictures::Release() {
    m_hold.Release();
}

} // namespace turf
