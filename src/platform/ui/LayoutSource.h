#pragma once

#include "platform/ui/Component.h"

#include <string>

namespace turf {

// Marks the root of a tree built from a layout file, so that a screen asking for a node the file
// lacks is told which file to fix.
class LayoutSource : public Component {
public:
    LayoutSource(Node& owner, std::string file) : Component(owner), m_file(std::move(file)) {}
    const std::string& File() const { return m_file; }

private:
    std::string m_file;
};

} // namespace turf
