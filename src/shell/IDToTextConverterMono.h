#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

#include <string>

namespace turf {

class IShellGameState;
class Label;
class Node;

// Keeps a fixed caption in the current language. The label's authored text is the key into the text
// table; it is read once, when the attachment is made, and the label shows the key until the first
// language change.
class IDToTextConverterMono : public Component {
public:
    // The node must carry a label.
    IDToTextConverterMono(Node& owner, IShellGameState& gameData);

    void OnLanguageChanged();

    const std::string& Key() const { return ID; }

private:
    Label* m_label;
    IShellGameState& m_gameData;
    std::string ID;
    bool m_reportedMissing = false;
    Subscription m_languageChanged;
};

} // namespace turf
