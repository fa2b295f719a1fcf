#pragma once

#include "platform/ui/Component.h"

#include <string>

namespace turf {

// The text-table key a label shows ("Button Continue"). Layouts name keys, not texts, so that the
// screen can fill (and refill, when the player changes language) every keyed label of its tree.
class TextKey : public Component {
public:
    TextKey(Node& owner, std::string key) : Component(owner), m_key(std::move(key)) {}

    const std::string& Key() const { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }

private:
    std::string m_key;
};

} // namespace turf
