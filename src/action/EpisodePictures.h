#pragma once

#include "platform/assets/PictureHold.h"

#include <string>
#include <vector>

namespace turf {

class AssetLoader;
class NarrativeEpisode;
class NarrativeScene;

// The pictures of the episode being played, found by the episode's label ("C03E12"). Only a window of
// them is kept loaded: the picture of the scene on show and those of the scenes its choices lead to,
// the latter decoded on worker threads while the scene types in, so that a choice shows its scene's
// picture at once; the pictures of scenes left behind are let go, and all of them when the episode
// ends. Without a loader (tests that draw nothing) no picture is known or loaded.
class EpisodePictures {
public:
    explicit EpisodePictures(AssetLoader* loader) : m_loader(loader), m_hold(loader) {}
    virtual ~EpisodePictures() = default;
    EpisodePictures(const EpisodePictures&) = delete;
    EpisodePictures& operator=(const EpisodePictures&) = delete;

    // The label of an episode: chapter and episode, two digits each at least (C09E03, C10E01).
    static std::string Label(int chapter, int episode);

    // Names of the pictures carrying the label (none is loaded by this).
    virtual std::vector<std::string> Named(const std::string& label) const;
    // The pictures to keep while `scene` is on show: its own and those of the scenes its choices lead
    // to within the episode, each once, only names among `episodePictures`.
    static std::vector<std::string> Window(const NarrativeEpisode& episode, const NarrativeScene& scene,
                                           const std::vector<std::string>& episodePictures);
    // Keeps these pictures (decoded in the background), letting go of the ones kept before.
    virtual void Keep(const std::vector<std::string>& names);
    // Lets go of every picture kept.
    virtual void Release();
    const std::vector<std::string>& Kept() const { return m_hold.Names(); }

private:
    AssetLoader* m_loader;
    PictureHold m_hold;
};

} // namespace turf
