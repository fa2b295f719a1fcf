#include "platform/assets/AssetIndex.h"

#include <fstream>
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
    auto fail = [&](const std::string& path, const std::string& what) {
        throw std::runtime_error(fileName + ": " + path + ": " + what);
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        fail("", std::string("not valid JSON (") + e.what() + ")");
    }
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
        if (e.name.find("..") != std::string::npos || e.name.front() == '/') {
            fail(at + "/name", "\"" + e.name + "\" leaves the art folder");
        }
        if (p.contains("size")) {
            const auto& s = p["size"];
            if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
                s[0].get<int>() <= 0 || s[1].get<int>() <= 0) {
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
        index.m_byName[e.name] = index.m_entries.size();
        index.m_entries.push_back(std::move(e));
    }
    return index;
}

const AssetIndex::Entry* AssetIndex::Find(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &m_entries[it->second];
}

std::vector<std::string> AssetIndex::WithLabel(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& e : m_entries) {
        for (const auto& l : e.labels) {
            if (l == label) {
                out.push_back(e.name);
                break;
            }
        }
    }
    return out;
}

} // namespace turf
