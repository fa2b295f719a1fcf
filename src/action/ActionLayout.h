#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Node.h"
#include "shell/ShellScreens.h"

#include <string>
#include <vector>

namespace turf {

// What a story screen's factory reads from its layout: its nodes by name and its authored values,
// each fault an error naming the layout file and what is missing or wrong.
class ActionLayout {
public:
    explicit ActionLayout(const ShellScreens::ScreenContext& context) : m_context(context) {}

    Node& Need(const std::string& name) const;
    template <typename T>
    T& Need(const std::string& name) const {
        Node& node = Need(name);
        if (T* component = node.Get<T>()) {
            return *component;
        }
        Fail("node \"" + name + "\" lacks the part the screen needs");
    }

    double ValueOr(const std::string& name, double fallback) const;
    // A text member of the layout ("a/b" reaches into an object); the fallback when it is absent.
    std::string StringOr(const std::string& path, const std::string& fallback) const;
    // A list of texts; empty when absent.
    std::vector<std::string> Strings(const std::string& name) const;
    // A "#RRGGBB[AA]" colour; the fallback when absent.
    Color ColorOr(const std::string& name, Color fallback) const;

    [[noreturn]] void Fail(const std::string& what) const;

private:
    const ShellScreens::ScreenContext& m_context;
};

} // namespace turf
