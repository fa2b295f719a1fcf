/*
 * Holds the out-of-line parts of several small interface types: parsing hex colours, changing
 * pictures, groups and buttons, and running tap handlers. Most setters compare first and call
 * MarkChanged only on a real difference, so setting the same value repeatedly doesn't cause a
 * redraw. Button handlers are kept in the order added and are found by id, which lets the list
 * change while a tap is running.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Group.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <algorithm>

namespace turf {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char c = text[i + k];
            int digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            // The first digit of a pair is the high one: "80" gives 8 * 16 + 0 = 128.
            value = value * 16 + digit;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(value);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void Picture::SetSprite(std::string sprite) {
    if (sprite != m_sprite) {
        m_sprite = std::move(sprite);
        MarkChanged();
    }
}

void Picture::SetColor(turf::Color color) {
    if (color != m_color) {
        m_color = color;
        MarkChanged();
    }
}

void Picture::SetOpacity(float opacity) {
    SetColor(m_color.WithAlpha(opacity));
}

void Picture::SetPreserveAspect(bool preserve) {
    if (preserve != m_preserveAspect) {
        m_preserveAspect = preserve;
        MarkChanged();
    }
}

// Negative borders are raised to zero before the comparison, so passing -5 where 0 is already set
// counts as no change.
void Picture::SetSliceBorders(Slices slices) {
    slices.left = std::max(slices.left, 0.0f);
    slices.right = std::max(slices.right, 0.0f);
    slices.top = std::max(slices.top, 0.0f);
    slices.bottom = std::max(slices.bottom, 0.0f);
    if (slices.left != m_slices.left || slices.right != m_slices.right || slices.top != m_slices.top ||
        slices.bottom != m_slices.bottom) {
        m_slices = slices;
        MarkChanged();
    }
}

void Group::SetOpacity(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity != m_opacity) {
        m_opacity = opacity;
        MarkChanged();
    }
}

Button::HandlerId Button::AddTapHandler(Handler handler) {
    // Ids count up and are not handed out again after a removal, so an old id can't reach a newer
    // handler.
    const HandlerId id = m_nextId++;
    m_handlers.push_back({id, std::move(handler)});
    return id;
}

void Button::RemoveTapHandler(HandlerId id) {
    std::erase_if(m_handlers, [id](const Entry& e) { return e.id == id; });
}

void Button::RemoveAllTapHandlers() {
    m_handlers.clear();
}

void Button::SetTappable(bool tappable) {
    if (tappable != m_tappable) {
        m_tappable = tappable;
        MarkChanged();
    }
}

void Button::SetDisabledTint(turf::Color tint) {
    m_disabledTint = tint;
    MarkChanged();
}

// Whether the button is tappable is checked only once, at the start: a handler that switches it
// off doesn't stop those after it. A handler added during the tap waits for the next one.
void Button::Tap() {
    if (!m_tappable || !Owner().ActiveInHierarchy()) {
        return;
    }
    // A handler may add or remove handlers (or switch screens): run the ones present now, skipping
    // any removed meanwhile.
    std::vector<HandlerId> ids;
    ids.reserve(m_handlers.size());
    for (const auto& e : m_handlers) {
        ids.push_back(e.id);
    }
    // This copy keeps the flag readable after the button is gone; it must be tested before
    // m_handlers is touched again.
    const std::shared_ptr<bool> alive = m_alive;
    for (HandlerId id : ids) {
        if (!*alive) {
            return;
        }
        auto it =
            std::find_if(m_handlers.begin(), m_handlers.end(), [id](const Entry& e) { return e.id == id; });
        if (it != m_handlers.end()) {
            // Run from a copy, because a handler that removes itself would otherwise destroy the
            // function while it is executing.
            Handler copy = it->handler;
            copy();
        }
    }
}

} // namespace turf
