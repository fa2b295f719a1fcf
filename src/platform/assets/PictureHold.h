#pragma once

#include <string>
#include <vector>

namespace turf {

class AssetLoader;
class Node;

// Pictures a screen keeps loaded for as long as it needs them, let go together: a picture drawn while
// held goes with its hold, where one drawn without stays loaded for good. Without a loader (tests that
// draw nothing) it holds nothing.
class PictureHold {
public:
    explicit PictureHold(AssetLoader* loader) : m_loader(loader) {}
    ~PictureHold() { Release(); }
    PictureHold(const PictureHold&) = delete;
    PictureHold& operator=(const PictureHold&) = delete;

    // Holds these pictures, decoded in the background while the game goes on (see
    // AssetLoader::LoadInBackground); then lets go of the ones held before (a picture in both is not
    // read again).
    void HoldInBackground(const std::vector<std::string>& names);
    void Release();
    // Trades what the two hold (holds of the same loader).
    void Swap(PictureHold& other) noexcept {
        m_handles.swap(other.m_handles);
        m_names.swap(other.m_names);
    }

    const std::vector<std::string>& Names() const { return m_names; }

private:
    AssetLoader* m_loader;
    std::vector<int> m_handles;
    std::vector<std::string> m_names;
};

// The sprites of the pictures shown in the tree under `root` (its active nodes; the root counts as
// shown however it is), each once, in tree order.
std::vector<std::string> ShownPictures(const Node& root);

} // namespace turf
