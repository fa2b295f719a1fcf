/*
 * Gathers content problems in the order they are added and prints them one per line. Add and
 * AddUnfinished differ only in the flag they store, and BlocksPlay turns true as soon as one
 * stored problem carries it.
 */
#include "content/ContentProblems.h"

namespace turf {

// A problem of the whole file has an empty path, and the middle part is then dropped: "tags.json:
// file not found".
std::string ContentProblem::Text() const {
    std::string text = file;
    if (!path.empty()) {
        text += ": " + path;
    }
    text += ": " + message;
    return text;
}

void ContentProblems::Add(std::string file, std::string path, std::string message) {
    m_problems.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentProblems::AddUnfinished(std::string file, std::string path, std::string message) {
    m_problems.push_back({std::move(file), std::move(path), std::move(message), false});
}

bool ContentProblems::BlocksPlay() const {
    for (const auto& problem : m_problems) {
        if (problem.blocksPlay) {
            return true;
        }
    }
    return false;
}

void ContentProblems::Append(const ContentProblems& other) {
    m_problems.insert(m_problems.end(), other.m_problems.begin(), other.m_problems.end());
}

std::string ContentProblems::Text() const {
    std::string text;
    for (const auto& problem : m_problems) {
        text += problem.Text();
        text += '\n';
    }
    return text;
}

} // namespace turf
