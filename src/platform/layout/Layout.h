#pragma once

#include "platform/ui/Gradient.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace turf {

class LayoutLoader;
class Node;

// One screen layout read from content/screens/<name>.json: the node tree, the templates that pools
// instantiate, the authored numbers and colour ramps, and whatever else the screen's file says about
// itself (its flow, its music) for the screen code to read.
class Layout {
public:
    Layout() = default;
    Layout(Layout&&) noexcept;
    Layout& operator=(Layout&&) noexcept;
    ~Layout();

    const std::string& File() const { return m_file; }
    // The screen's name ("screen"), empty when the file has none.
    const std::string& Screen() const { return m_screen; }

    // The tree; nullptr once taken. TakeRoot hands it to the caller (the screen stack owns it).
    Node* Root() const { return m_root.get(); }
    std::unique_ptr<Node> TakeRoot();

    bool HasTemplate(const std::string& name) const { return m_templates.count(name) > 0; }
    // The template's description as authored; nullptr for an unknown name.
    const nlohmann::json* TemplateSpec(const std::string& name) const {
        auto it = m_templates.find(name);
        return it == m_templates.end() ? nullptr : &it->second;
    }
    // A fresh node tree made from the template; an unknown name throws, naming the file.
    std::unique_ptr<Node> Instantiate(const std::string& templateName) const;

    // An authored number from "values"; an unknown name throws, naming the file.
    double Value(const std::string& name) const;
    const std::map<std::string, double>& Values() const { return m_values; }
    // A colour ramp from "gradients"; an unknown name throws, naming the file.
    const Gradient& GradientNamed(const std::string& name) const;

    // The top-level members the loader does not read itself ("flow", "music", ...).
    const nlohmann::json& Extra() const { return m_extra; }

private:
    friend class LayoutLoader;

    std::string m_file;
    std::string m_screen;
    std::unique_ptr<Node> m_root;
    std::map<std::string, nlohmann::json> m_templates;
    std::map<std::string, double> m_values;
    std::map<std::string, Gradient> m_gradients;
    nlohmann::json m_extra = nlohmann::json::object();
    // Instantiating templates needs the loader's styles and text lookup.
    std::shared_ptr<const LayoutLoader> m_loader;
};

} // namespace turf
