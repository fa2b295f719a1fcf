#include "shell/TutorialButtonManagerMono.h"

#include "game/TutorialMessageBoard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"

#include <stdexcept>

namespace turf {

TutorialButtonManagerMono::TutorialButtonManagerMono(Node& owner, std::optional<std::int32_t> nextTutorial)
    : Component(owner), _nextTutorial(nextTutorial), _button(owner.Get<Button>()) {
    if (!_button) {
        throw std::runtime_error("tutorial button \"" + owner.Name() + "\" has no button");
    }
    _button->AddTapHandler([this] { OnPressed(); });
}

void TutorialButtonManagerMono::OnPressed() {
    // Copied first: closing or the next window may rebuild what holds this button.
    const std::optional<std::int32_t> next = _nextTutorial;
    TutorialMessageBoard::CallTutorialWindowClose();
    // A note without a next one hands the screen back to the player: nothing stays covered under it.
    TutorialMessageBoard::CallTutorialWindow(next.value_or(TutorialMessageBoard::LIFT_ALL_MASKS));
}

} // namespace turf
