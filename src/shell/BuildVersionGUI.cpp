/*
 * Finds the label on its own node at construction and throws without one, so ShowVersion can use
 * the pointer unchecked; version text "42" gives "Version 1.42".
 */
#include "shell/BuildVersionGUI.h"

#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <stdexcept>

namespace turf {

BuildVersionGUI::BuildVersionGUI(Node& owner, std::string versionText)
    : Component(owner), m_versionText(owner.Get<Label>()), m_version(std::move(versionText)) {
    if (!m_versionText) {
        throw std::runtime_error(owner.Path() + ": the version caption needs a label on its node");
    }
}

void BuildVersionGUI::ShowVersion() {
    m_versionText->SetText(VersionCaption(m_version));
}

} // namespace turf
