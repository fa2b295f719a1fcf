#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace turf {

class Label;
class Node;

// A one-line chooser that steps through a fixed list of texts with two arrows. Stepping wraps at
// both ends. NextOption steps down the list and PreviousOption up it.
class UICarusel : public Component {
public:
    // Shows the choice on `text`; an empty list is refused (there would be nothing to show).
    UICarusel(Node& owner, std::vector<std::string> options, Label& text);

    std::int32_t value() const { return index; }
    void setValue(std::int32_t newIndex);

    void NextOption();
    void PreviousOption();
    void SetCaruselIndex(std::int32_t newIndex);

    const std::vector<std::string>& Options() const { return m_options; }
    Label& Text() const { return m_text; }

    // Raised with the index every time the label is refreshed.
    Event<std::int32_t> onValueChanged;

private:
    void SetTextValue();

    std::vector<std::string> m_options;
    std::int32_t index = 0;
    Label& m_text;
};

} // namespace turf
