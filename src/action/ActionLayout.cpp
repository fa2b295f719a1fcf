/*
 * Looks up nodes, numbers, texts, lists and colours for a screen that is being built, and turns a
 * faulty layout into an exception naming its file. Member walks the layout's extra JSON, the
 * readers of texts, lists and colours check what it finds, and a value of the wrong kind ends in
 * Fail. An absent value is no fault: the caller gets its fallback or an empty list.
 */
#include "action/ActionLayout.h"

#include "platform/layout/Layout.h"
#include "platform/ui/Node.h"

#include <stdexcept>

namespace turf {

namespace {

// Takes the path one key at a time: "partyNotes/pick" goes to partyNotes, then to pick inside it.
// Null means absent, also when a step on the way is not an object.
const nlohmann::json* Member(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* at = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string key =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!at->is_object() || !at->contains(key)) {
            return nullptr;
        }
        at = &(*at)[key];
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return at;
}

} // namespace

void ActionLayout::Fail(const std::string& what) const {
    throw std::runtime_error(m_context.layout.File() + ": " + what);
}

Node& ActionLayout::Need(const std::string& name) const {
    if (Node* node = m_context.screen.Find(name)) {
        return *node;
    }
    Fail("no node \"" + name + "\" in the screen");
}

double ActionLayout::ValueOr(const std::string& name, double fallback) const {
    return m_context.layout.Values().count(name) ? m_context.layout.Value(name) : fallback;
}

std::string ActionLayout::StringOr(const std::string& path, const std::string& fallback) const {
    const nlohmann::json* member = Member(m_context.layout.Extra(), path);
    if (!member) {
        return fallback;
    }
    if (!member->is_string()) {
        Fail("/" + path + " must be a text");
    }
    return member->get<std::string>();
}

std::vector<std::string> ActionLayout::Strings(const std::string& name) const {
    const nlohmann::json* member = Member(m_context.layout.Extra(), name);
    if (!member) {
        return {};
    }
    std::vector<std::string> out;
    if (member->is_array()) {
        // Stops at the first item that is no text, which leaves the sizes unequal and so ends in
        // Fail; an empty array passes with 0 == 0.
        for (const auto& item : *member) {
            if (!item.is_string()) {
                break;
            }
            out.push_back(item.get<std::string>());
        }
        if (out.size() == member->size()) {
            return out;
        }
    }
    Fail("/" + name + " must be a list of texts");
}

Color ActionLayout::ColorOr(const std::string& name, Color fallback) const {
    const std::string text = StringOr(name, "");
    // An empty text in the layout counts as absent too.
    if (text.empty()) {
        return fallback;
    }
    if (auto color = Color::FromHex(text)) {
        return *color;
    }
    Fail("/" + name + " must be a colour \"#RRGGBB\"");
}

} // namespace turf
