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

    // "episodes/c01e02.json: /scenes/4/choices/1/nextScene: no scene 17 in this episode"
    std::string Text() const;
};

// Every problem found while loading and checking a content folder, in the order found.
class ContentProblems {
public:
    void Add(std::string file, std::string path, std::string message);
    void Append(const ContentProblems& other);

    const std::vector<ContentProblem>& All() const { return m_problems; }
    std::size_t Count() const { return m_problems.size(); }
    bool Empty() const { return m_problems.empty(); }
    // All problems, one per line.
    std::string Text() const;

private:
    std::vector<ContentProblem> m_problems;
};

} // namespace turf
