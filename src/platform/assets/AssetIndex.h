#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace turf {

// The list of the game's pictures (content/art/assets.json): each picture's name, its raster size at
// design scale and the labels it carries (episode pictures carry "C01E02" and the like).
class AssetIndex {
public:
    struct Entry {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<std::string> labels;
    };

    AssetIndex() = default;
    // Reads the index; throws std::runtime_error naming the file and the JSON path of what is wrong.
    static AssetIndex Load(const std::filesystem::path& file);
    static AssetIndex Parse(const std::string& text, const std::string& fileName);

    const Entry* Find(const std::string& name) const;
    // Names of the pictures carrying the label, in index order.
    std::vector<std::string> WithLabel(const std::string& label) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::map<std::string, std::size_t> m_byName;
};

} // namespace turf
