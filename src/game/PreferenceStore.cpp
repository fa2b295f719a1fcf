/*
 * Loads the preference file once, in the constructor, into a map that the getters and setters work
 * on, and writes the whole map back on Save. The file holds one bare JSON number per key, and its
 * integer or float form is the only record of the value's type, so Load and Save have to agree on
 * that form. A dirty flag, set by the setters and by a delete that removed something, decides
 * whether Save touches the disk.
 */
#include "game/PreferenceStore.h"

#include "core/FloatText.h"

#include "content/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace turf {

// The store keeps a reference to the file system, so that object has to outlive it.
PreferenceStore::PreferenceStore(IFileSystem& fileSystem, std::filesystem::path dataFolder)
    : m_fileSystem(fileSystem), m_path(std::move(dataFolder) / FILE_NAME) {
    Load();
}

namespace {

// A stored value as the store holds it, or nothing when it is no number of an int's or a float's
// range. The range is checked in the number's own type: 18446744073709551615 read as a signed number
// would be -1.
std::optional<std::variant<int, float>> PreferenceValue(const nlohmann::json& value) {
    // nlohmann reports an unsigned number as an integer too, so the unsigned test has to come
    // first, or large values would reach the signed read.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_float()) {
        // Whole numbers too large for 64 bits are parsed as floats and end up here as well. The
        // range test comes before the cast because converting a double outside float's range is
        // undefined.
        const double number = value.get<double>();
        if (std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(number);
        }
    }
    return std::nullopt;
}

} // namespace

void PreferenceStore::Load() {
    if (!m_fileSystem.Exists(m_path)) {
        return;
    }
    std::string text;
    // The early returns leave the map empty and the store not dirty, so a Save with no change in
    // between leaves the unreadable file as it is.
    if (FileResult read = m_fileSystem.ReadWhole(m_path, text); !read) {
        m_loadMessage = read.error + " (preferences reset to defaults)";
        return;
    }
    nlohmann::json root;
    if (const auto problem = ParseJsonText(text, root, /*comments=*/false)) {
        m_loadMessage =
            m_path.string() + ": not valid JSON: " + problem->message + " (preferences reset to defaults)";
        return;
    }
    if (!root.is_object()) {
        m_loadMessage = m_path.string() + ": not a JSON object (preferences reset to defaults)";
        return;
    }
    // One bad entry costs only itself. It stays out of the map, so HasKey denies it and the next
    // file written lacks it.
    std::string skipped;
    for (const auto& [key, value] : root.items()) {
        if (auto number = PreferenceValue(value)) {
            m_values[key] = *number;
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

// Marks the store dirty even when the key already holds this value.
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
            const std::string text = ShortestFloatText(std::get<float>(value));
            double shortest = 0.0;
            ParseDouble(text.data(), text.data() + text.size(), shortest);
            root[key] = shortest;
        }
    }
    FileResult written = m_fileSystem.WriteAtomic(m_path, root.dump(2) + "\n");
    // After a failed write the flag stays set, so a later Save tries again.
    if (written) {
        m_dirty = false;
    }
    return written;
}

} // namespace turf
