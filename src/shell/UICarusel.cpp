/*
 * Steps an index through a list of texts. Steps wrap and direct sets clamp, and both end in
 * SetTextValue, which writes the label before raising the event, even if the index is unchanged.
 */
#include "shell/UICarusel.h"

#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <stdexcept>

namespace turf {

UICarusel::UICarusel(Node& owner, std::vector<std::string> options, Label& text)
    : Component(owner), m_options(std::move(options)), m_text(text) {
    // Tests the member, since the parameter has been moved from.
    if (m_options.empty()) {
        throw std::invalid_argument(owner.Path() + ": a chooser needs at least one choice");
    }
}

void UICarusel::setValue(std::int32_t newIndex) {
    SetCaruselIndex(newIndex);
}

void UICarusel::NextOption() {
    // With three choices, index 0 goes to 2 and 2 goes to 1.
    index = index - 1 < 0 ? static_cast<std::int32_t>(m_options.size()) - 1 : index - 1;
    SetTextValue();
}

void UICarusel::PreviousOption() {
    index = index + 1 >= static_cast<std::int32_t>(m_options.size()) ? 0 : index + 1;
    SetTextValue();
}

void UICarusel::SetCaruselIndex(std::int32_t newIndex) {
    // An index that names no choice would show nothing and index past the list: keep it inside.
    const auto count = static_cast<std::int32_t>(m_options.size());
    // With three choices, 7 becomes 2 and -1 becomes 0.
    index = newIndex < 0 ? 0 : (newIndex >= count ? count - 1 : newIndex);
    SetTextValue();
}

void UICarusel::SetTextValue() {
    m_text.SetText(m_options[static_cast<std::size_t>(index)]);
    onValueChanged.Raise(index);
}

} // namespace turf
