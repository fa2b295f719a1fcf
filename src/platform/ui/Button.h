#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace turf {

// A tappable node. Tap handlers run in the order they were added when the node is tapped while
// tappable. When not tappable, taps are ignored (the button still catches them, so nothing beneath
// is tapped) and the node's picture is tinted with DisabledTint.
class Button : public Component {
public:
    using Handler = std::function<void()>;
    using HandlerId = int;

    using Component::Component;
    ~Button() override { *m_alive = false; }

    // Adds a handler; the id removes it again.
    HandlerId AddTapHandler(Handler handler);
    // Removes one handler; unknown ids are ignored. Safe from inside a handler.
    void RemoveTapHandler(HandlerId id);
    void RemoveAllTapHandlers();
    std::size_t TapHandlerCount() const { return m_handlers.size(); }

    bool Tappable() const { return m_tappable; }
    void SetTappable(bool tappable);

    // The tint multiplied into the node's picture while not tappable.
    turf::Color DisabledTint() const { return m_disabledTint; }
    void SetDisabledTint(turf::Color tint);

    // Runs the handlers as a tap would (does nothing while not tappable or inactive).
    void Tap();

    bool CatchesPointer() const override { return true; }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    HandlerId m_nextId = 1;
    bool m_tappable = true;
    // Lets a tap stop cleanly when a handler destroys the button.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    turf::Color m_disabledTint{0.6f, 0.6f, 0.6f, 0.7f};
};

} // namespace turf
