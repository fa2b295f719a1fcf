#include "game/PreferenceStore.h"

#include "content/JsonText.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace turf {

PreferenceStore::PreferenceStore(IFileSystem& fileSystem, std::filesystem::path dataFolder)
    : m_fileSystem(fileSystem), m_path(std::move(dataFolder) / FILE_NAME) {
    Load();
}

void PreferenceStore::Load() {
    if (!m_fileSystem.Exists(m_path)) {
        return;
    }
    std::string text;
    if (FileResult read = m_fileSystem.ReadWhole(m_path, text); !read) {
        m_loadMessage = read.error + " (preferences reset to defaults)";
        return;
    }
    nlohmann::json root;
    if (const auto problem = ParseJsonText(text, root, /*comments=*/false)) {
        m_loadMessage = m_path.string() + ": not valid JSON: " + problem->message +
                        " (preferences reset to defaults)";
        return;
    }
    if (!root.is_object()) {
        m_loadMessage = m_path.string() + ": not a JSON object (preferences reset to defaults)";
        return;
    }
    std::string skipped;
    for (const auto& [key, value] : root.items()) {
        // The range is checked in the number's own type: 18446744073709551615 read as a signed
        // number would be -1.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                m_values[key] = static_cast<int>(value.get<std::uint64_t>());
            } else {
                skipped += skipped.empty() ? "" : ", ";
                skipped += "\"" + key + "\"";
            }
        } else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            m_values[key] = static_cast<int>(value.get<std::int64_t>());
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            m_values[key] = static_cast<float>(value.get<double>());
        } else {
            skipped += skipped.empty() ? "" : ", ";
            skipped += "\"" + key + "\"";
        }
    }
    if (!skipped.empty()) {
        m_loadMessage = m_path.string() + ": ignored values that are not numbers in range: " + skipped;
    }
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return m_values.contains(key);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end() || !std::holds_alternative<float>(found->second)) {
        return defaultValue;
    }
    return std::get<float>(found->second);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    m_values[key] = value;
    m_dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        return;
    }
    m_values[key] = value;
    m_dirty = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key) > 0) {
        m_dirty = true;
    }
}

FileResult PreferenceStore::Save() {
    if (!m_dirty) {
        return FileResult::Ok();
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_values) {
        if (std::holds_alternative<int>(value)) {
            root[key] = std::get<int>(value);
        } else {
            // The shortest text that reads back as the same float ("0.7", not "0.699999988"); written
            // as a double so that a float value of 1 stays a float ("1.0") when read back.
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value)).ptr;
            double shortest = 0.0;
            std::from_chars(buffer, end, shortest);
            root[key] = shortest;
        }
    }
    FileResult written = m_fileSystem.WriteAtomic(m_path, root.dump(2) + "\n");
    if (written) {
        m_dirty = false;
    }
    return written;
}

} // namespace turf
