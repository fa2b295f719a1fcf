/*
 * Reads a JSON list of pictures into a vector, with a map from each name to its position there.
 * Load only fetches the file's text; Parse checks each entry in full before storing it and throws
 * at the first problem, so no partly filled index is returned. Find goes through the map, while
 * WithLabel walks the vector and so keeps the file's order.
 */
#include "platform/assets/AssetIndex.h"

#include "content/JsonText.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace turf {

AssetIndex AssetIndex::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

AssetIndex AssetIndex::Parse(const std::string& text, const std::string& fileName) {
    // Throws every time, so the code after a failed check can rely on the value having the right
    // type.
    auto fail = [&](const std::string& path, const std::string& what) {
        throw std::runtime_error(fileName + ": " + (path.empty() ? "/" : path) + ": " + what);
    };
    nlohmann::json doc;
    if (const auto error = ParseJsonText(text, doc, /*comments=*/true)) {
        fail("", JsonTextProblem(text, *error));
    }
    // The order matters: indexing a missing key on this non-const document would insert a null.
    if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_array()) {
        fail("/pictures", "expected an array of pictures");
    }
    AssetIndex index;
    const auto& pictures = doc["pictures"];
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string at = "/pictures/" + std::to_string(i);
        const auto& p = pictures[i];
        if (!p.is_object()) {
            fail(at, "expected an object");
        }
        Entry e;
        if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
            fail(at + "/name", "expected the picture's name");
        }
        e.name = p["name"].get<std::string>();
        // A plain text test: ".." is refused anywhere, even in "a..b". front() relies on the empty
        // name having been refused above.
        if (e.name.find("..") != std::string::npos || e.name.front() == '/') {
            fail(at + "/name", "\"" + e.name + "\" leaves the art folder");
        }
        // Optional: without it, width and height stay 0.
        if (p.contains("size")) {
            const auto& s = p["size"];
            // The range is checked before the conversion, so that 4294967297 cannot pass as 1.
            auto whole = [](const nlohmann::json& n) {
                // 2.0 is refused as it is not stored as an integer. An unsigned value too big for
                // int64 turns negative and fails the test above 0.
                return n.is_number_integer() && n.get<std::int64_t>() > 0 &&
                       n.get<std::int64_t>() <= std::numeric_limits<int>::max();
            };
            if (!s.is_array() || s.size() != 2 || !whole(s[0]) || !whole(s[1])) {
                fail(at + "/size", "expected [width, height] in whole pixels above 0");
            }
            e.width = s[0].get<int>();
            e.height = s[1].get<int>();
        }
        if (p.contains("labels")) {
            const auto& l = p["labels"];
            if (!l.is_array()) {
                fail(at + "/labels", "expected an array of label names");
            }
            for (std::size_t k = 0; k < l.size(); ++k) {
                if (!l[k].is_string()) {
                    fail(at + "/labels/" + std::to_string(k), "expected a label name");
                }
                e.labels.push_back(l[k].get<std::string>());
            }
        }
        if (index.m_byName.count(e.name)) {
            fail(at + "/name", "\"" + e.name + "\" is listed twice");
        }
        // The position is taken before the push, so the third picture gets 2, and the name is read
        // before the entry is moved away.
        index.m_byName[e.name] = index.m_entries.size();
        index.m_entries.push_back(std::move(e));
    }
    return index;
}

const AssetIndex::Entry* AssetIndex::Find(const std::string& name) const {
    auto it = m_byName.find(name);
    // Points into the index's own vector: it must not be used after the index is destroyed or
    // assigned anew.
    return it == m_byName.end() ? nullptr : &m_entries[it->second];
}

std::vector<std::string> AssetIndex::WithLabel(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& e : m_entries) {
        for (const auto& l : e.labels) {
            if (l == label) {
                out.push_back(e.name);
                // Stops at the first match, so a picture that repeats a label is returned once.
                break;
            }
        }
    }
    return out;
}

} // namespace turf
