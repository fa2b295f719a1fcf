#pragma once

#include "platform/ui/Component.h"

#include <cstdint>
#include <optional>

namespace turf {

class Button;

// A tutorial window's button: closes the open windows, then asks the board for the next window (or
// -2, to uncover the whole mission window, or -1, to switch the tutorial off). Without a next window
// it closes and uncovers the mission window, which the player uses next.
class TutorialButtonManagerMono : public Component {
public:
    // The button is taken from the same node.
    TutorialButtonManagerMono(Node& owner, std::optional<std::int32_t> nextTutorial);

    std::optional<std::int32_t> NextTutorial() const { return _nextTutorial; }

private:
    void OnPressed();

    std::optional<std::int32_t> _nextTutorial;
    Button* _button;
};

} // namespace turf
