#pragma once

#include <filesystem>

namespace turf {

class ContentProblems;

// Builds every screen of the game from the content folder exactly as the game does when it starts (the
// flow, every layout it names, the resources bar, the options and the notice), without a window or
// sound, and adds what goes wrong to `problems`: a broken layout or flow, a caption whose text key is
// missing. In a built content folder (one holding rasterised pictures) every picture of the asset
// index must have its picture file, or the game draws a magenta square in its place.
void CheckScreens(const std::filesystem::path& contentFolder, ContentProblems& problems);

} // namespace turf
