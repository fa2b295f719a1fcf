#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace turf {

// One thing wrong with the authored content: the file (relative to the content folder), the JSON
// pointer inside it ("" for the whole file) and what is wrong.
struct ContentProblem {
    std::string file;
    std::string path;
    std::string message;
    // False for content that is unfinished but playable (a scene picture not drawn yet: the scene shows
    // no picture); such a problem fails the content check but does not stop the game from starting.
    bool blocksPlay = true;

    // "episodes/c01e02.json: /scenes/4/choices/1/nextScene: no scene 17 in this episode"
    std::string Text() const;
};

// Every problem found while loading and checking a content folder, in the order found.
class ContentProblems {
public:
    void Add(std::string file, std::string path, std::string message);
    // A problem of unfinished content that the game can run with.
    void AddUnfinished(std::string file, std::string path, std::string message);
    void Append(const ContentProblems& other);

    const std::vector<ContentProblem>& All() const { return m_problems; }
    std::size_t Count() const { return m_problems.size(); }
    bool Empty() const { return m_problems.empty(); }
    // True when at least one problem stops the game from running on this content.
    bool BlocksPlay() const;
    // All problems, one per line.
    std::string Text() const;

private:
    std::vector<ContentProblem> m_problems;
};

} // namespace turf
