#pragma once

#include "content/ContentDefinitions.h"
#include "content/ContentProblems.h"
#include "content/LoadedContent.h"

#include <filesystem>
#include <memory>

namespace turf {

// What loading a content folder gave: the built content, or every problem found and no content at all
// (a folder with a problem that stops play is never half used). Content that is only unfinished (a scene
// picture not drawn yet) is built, and its problems are listed all the same.
struct ContentLoadResult {
    std::unique_ptr<LoadedContent> content;
    ContentProblems problems;

    bool Ok() const { return content != nullptr; }
};

// Reads every authored file of `folder`, runs the reference check and, unless a problem stops play, builds
// the game's records.
ContentLoadResult LoadContent(const std::filesystem::path& folder);

// Builds the records from definitions that passed the check. Throws std::invalid_argument when the
// records refuse them (which the check rules out).
std::unique_ptr<LoadedContent> BuildContent(const ContentDefinitions& definitions);

} // namespace turf
