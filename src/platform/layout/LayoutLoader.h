#pragma once

#include "platform/layout/Layout.h"
#include "platform/layout/UiStyles.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace turf {

class Node;

// Builds node trees from layout files (the format is described in content/screens/FORMAT.md).
// Everything is checked while building: an unknown member, a wrong type, a bad value, a template or a
// node reference that does not exist all throw std::runtime_error naming the file, the node's path in
// the tree and the JSON path, and nothing is handed out half built.
class LayoutLoader : public std::enable_shared_from_this<LayoutLoader> {
public:
    // Looks up the text of a label's "key" in the player's language; nullopt leaves the key shown.
    using TextLookup = std::function<std::optional<std::string>(const std::string& key)>;

    static std::shared_ptr<LayoutLoader> Create(UiStyles styles = {}, TextLookup lookup = {});

    const UiStyles& Styles() const { return m_styles; }
    void SetTextLookup(TextLookup lookup) { m_lookup = std::move(lookup); }
    // The text for a key, or nullopt (no lookup, or the key is unknown).
    std::optional<std::string> Lookup(const std::string& key) const;

    // Fills every keyed label under root (the nodes with a TextKey) from the lookup, as when the
    // player changes language; keys the lookup does not know show the key. Returns how many changed.
    static int ApplyTexts(Node& root, const TextLookup& lookup);

    Layout Load(const std::filesystem::path& file) const;
    Layout Parse(const std::string& text, const std::string& fileName) const;

    // Builds one node (and its children) from its JSON description; templates come from the layout.
    std::unique_ptr<Node> BuildNode(const nlohmann::json& spec, const std::string& fileName,
                                    const std::string& jsonPath, const Layout* templates) const;

private:
    LayoutLoader(UiStyles styles, TextLookup lookup)
        : m_styles(std::move(styles)), m_lookup(std::move(lookup)) {}

    UiStyles m_styles;
    TextLookup m_lookup;
};

} // namespace turf
