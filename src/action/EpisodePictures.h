#pragma once

#include <string>
#include <vector>

namespace turf {

class AssetLoader;

// The pictures of the episode being played, loaded by the episode's label ("C03E12") and let go when
// the episode ends. Without a loader (tests that draw nothing) no picture is ever loaded.
class EpisodePictures {
public:
    explicit EpisodePictures(AssetLoader* loader) : m_loader(loader) {}
    virtual ~EpisodePictures() = default;
    EpisodePictures(const EpisodePictures&) = delete;
    EpisodePictures& operator=(const EpisodePictures&) = delete;

    // The label of an episode: chapter and episode, two digits each at least (C09E03, C10E01).
    static std::string Label(int chapter, int episode);

    // Names of the pictures carrying the label, now loaded and kept until Release; empty when no
    // picture carries it (nothing is loaded then).
    virtual std::vector<std::string> LoadLabel(const std::string& label);
    // Lets go of every picture loaded by the last LoadLabel that loaded any.
    virtual void Release();

private:
    AssetLoader* m_loader;
    std::vector<int> m_handles;
};

} // namespace turf
