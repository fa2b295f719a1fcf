/*
 * Fits one label's text to the player's chosen size. The constructor, both events, OnEnable and
 * the owning screen all lead to Refit, which starts from the authored size each time, so repeated
 * fits never compound.
 */
#include "shell/ReadingTextMono.h"

#include "game/ReadingComfort.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <stdexcept>

namespace turf {

namespace {

Label& LabelOf(Node& node) {
    if (Label* label = node.Get<Label>()) {
        return *label;
    }
    throw std::logic_error("a reading text needs a label on " + node.Path());
}

} // namespace

ReadingTextMono::ReadingTextMono(Node& owner, ReadingComfort& comfort, Event<>& languageChanged,
                                 TextMeasure measure)
    : Component(owner), m_label(LabelOf(owner)), m_comfort(comfort), m_measure(std::move(measure)),
      m_authored(m_label.FontSize()) {
    m_comfortChanged = m_comfort.Changed().Subscribe([this] { Refit(); });
    // Subscribed after the captions' own language handlers, so the new words are in place.
    m_languageChanged = languageChanged.Subscribe([this] { Refit(); });
    Refit();
}

void ReadingTextMono::Refit() {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    // With an authored size of 20 and a scale of 1.5, the wanted size is 30, the authored size 20
    // and the floor 15.
    TextFit::FitFontSize(m_label, m_authored * m_comfort.TextScale(), m_authored, m_measure, m_authored * SMALLEST);
}

void ReadingTextMono::RefitUnder(Node& node) {
    for (ReadingTextMono* text : node.GetAllInChildren<ReadingTextMono>(false)) {
        text->Refit();
    }
}

} // namespace turf
