#pragma once

#include "platform/ui/Component.h"

#include <string>

namespace turf {

class Label;
class Node;

// The build version in a corner of the main menu: "Version 1." followed by the version text.
class BuildVersionGUI : public Component {
public:
    BuildVersionGUI(Node& owner, std::string versionText);

    static std::string VersionCaption(const std::string& versionText) { return "Version 1." + versionText; }

    // Fills the label (the game calls it at the first frame).
    void ShowVersion();

private:
    Label* m_versionText;
    std::string m_version;
};

} // namespace turf
