/*
 * Plays tweens and callbacks laid out on one timeline, and is a Tween itself. Building calls keep
 * the items sorted by start and stretch the duration to the latest end. When the base class moves
 * the sequence, Render eases the time, deals with a change of loop and hands over to Forward or
 * Backward, which move the child tweens. m_cursor and m_cursorLoop remember what was shown last,
 * so a step knows which callbacks it passes.
 */
#include "platform/anim/Sequence.h"

#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace turf {

Sequence::Sequence() : Tween(0.0) {
    SetEase(Ease::Linear);
}

// Checks everything before changing the tween, so a refused one is left as it was and the timeline
// is untouched.
void Sequence::Adopt(Tween& tween) {
    if (&tween == this) {
        throw std::invalid_argument("a sequence cannot contain itself");
    }
    if (tween.m_sequence != nullptr) {
        throw std::invalid_argument("the tween already belongs to a sequence");
    }
    if (std::isinf(tween.TotalDuration())) {
        throw std::invalid_argument("an endless tween cannot be placed in a sequence");
    }
    tween.m_sequence = this;
    // The timeline drives it from now on: it leaves the Animator's list.
    tween.m_registration = 0;
    tween.m_paused = false;
}

void Sequence::Place(double time, Item item) {
    time = std::max(time, 0.0);
    item.start = time;
    const double length = item.tween ? item.tween->TotalDuration() : 0.0;
    // Kept in order of start time; items at the same time keep the order they were added in.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), time,
                                     [](double t, const Item& i) { return t < i.start; });
    m_items.insert(at, std::move(item));
    // A callback sets this too, so a Join after it starts at the callback's time. The end only
    // ever grows: with m_end at 3, a 1-second tween at 0.5 leaves it at 3, one at 2.5 moves it to
    // 3.5.
    m_lastStart = time;
    m_end = std::max(m_end, time + length);
    SetDuration(m_end);
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    return Insert(m_end, std::move(tween));
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    return Insert(m_lastStart, std::move(tween));
}

Sequence& Sequence::Insert(double time, std::shared_ptr<Tween> tween) {
    if (!tween) {
        throw std::invalid_argument("no tween to place in the sequence");
    }
    Adopt(*tween);
    Place(time, Item{0.0, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    // No item is added and m_lastStart stays, so a Join ignores the gap.
    m_end += std::max(seconds, 0.0);
    SetDuration(m_end);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(m_end, std::move(callback));
}

Sequence& Sequence::InsertCallback(double time, std::function<void()> callback) {
    Place(time, Item{0.0, nullptr, std::move(callback)});
    return *this;
}

void Sequence::Forward(double to, bool fire) {
    const double from = m_cursor;
    m_cursor = to;
    // Callbacks may add items; walk by index over what was there when the step began.
    const std::size_t count = m_items.size();
    for (std::size_t i = 0; i < count && i < m_items.size(); ++i) {
        // The items are sorted by start, so nothing after this one is due.
        if (m_items[i].start > to) {
            break;
        }
        if (m_items[i].tween) {
            // A copy of the pointer, since a callback run inside may add items and move the
            // vector's storage.
            const auto tween = m_items[i].tween;
            if (tween->IsKilled()) {
                continue;
            }
            const double local = std::min(to - m_items[i].start, tween->TotalDuration());
            if (tween->IsComplete() && local >= tween->TotalDuration()) {
                continue;
            }
            tween->MoveTo(local, fire);
        } else if (m_items[i].start > from && fire) {
            const auto callback = m_items[i].callback;
            callback();
        }
        // A callback killed the sequence or moved it elsewhere, so the rest of this step is out of
        // date.
        if (IsKilled() || m_cursor != to) {
            return;
        }
    }
}

void Sequence::Backward(double to) {
    const double from = m_cursor;
    m_cursor = to;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        // Items starting after the old cursor are not showing, so there is nothing to take back.
        if (!it->tween || it->tween->IsKilled() || it->start > from) {
            continue;
        }
        it->tween->MoveTo(std::max(to - it->start, 0.0), false);
    }
}

void Sequence::Render(double time, int loop, bool fire) {
    // Eased timing: the curve maps the timeline's clock (kept inside the timeline).
    const double length = Duration();
    const double shown = length > 0.0 ? std::clamp(EasedProgress(time) * length, 0.0, length) : time;

    if (loop != m_cursorLoop) {
        // A new loop: finish the one under way, then start over (or turn around for a yoyo).
        const bool wasBackwards = Looping() == LoopType::Yoyo && m_cursorLoop % 2 == 1;
        if (wasBackwards) {
            Backward(0.0);
        } else {
            Forward(length, fire);
        }
        if (IsKilled()) {
            return;
        }
        m_cursorLoop = loop;
        if (Looping() == LoopType::Restart) {
            Backward(0.0);
            // Below zero, so that callbacks at time 0 count as passed again in the new loop.
            m_cursor = -1.0;
        }
    }
    if (shown >= m_cursor) {
        Forward(shown, fire);
    } else {
        Backward(shown);
    }
}

void Sequence::Rewind() {
    Backward(0.0);
    m_cursor = -1.0;
    m_cursorLoop = 0;
}

} // namespace turf
