#pragma once

#include "platform/ui/Node.h"

#include <stdexcept>
#include <string>

namespace turf {

// The component T on the node itself; a layout that left it out is an error naming the node.
template <typename T>
T& OwnComponent(Node& node, const char* what) {
    if (T* component = node.Get<T>()) {
        return *component;
    }
    throw std::runtime_error(node.Path() + ": needs " + what);
}

} // namespace turf
