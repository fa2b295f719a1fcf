#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"
#include "shell/TextFit.h"

namespace turf {

class Label;
class Node;
class ReadingComfort;

// A text the player reads (a tutorial note, a character's description, a mission's name) at the text
// size the player chose: at the large size it grows by the large factor as far as its box allows,
// made smaller step by step where the whole text would not fit, never below its authored size unless
// it would not fit even there (then down to SMALLEST of it, rather than cut). It is
// fitted again when it is shown, when the option or the language changes, and when its screen sets a
// new text while it shows (Refit).
class ReadingTextMono : public Component {
public:
    // How small a text too long for its box at its authored size may become.
    static constexpr float SMALLEST = 0.75f;

    ReadingTextMono(Node& owner, ReadingComfort& comfort, Event<>& languageChanged, TextMeasure measure);

    float AuthoredSize() const { return m_authored; }
    // Fits the text as it is now; a hidden text waits until it is shown.
    void Refit();
    // Refits every reading text in the node's tree (a window that changed its texts while open).
    static void RefitUnder(Node& node);

    void OnEnable() override { Refit(); }

private:
    Label& m_label;
    ReadingComfort& m_comfort;
    TextMeasure m_measure;
    float m_authored;
    Subscription m_comfortChanged;
    Subscription m_languageChanged;
};

} // namespace turf
