#pragma once

#include "platform/anim/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace turf {

// A timeline of tweens and callbacks, itself a tween: it can loop, be killed, completed, restarted,
// and sit inside another sequence.
//
// Build it once (append, insert at a time, intervals, callbacks), then play or restart it as often as
// needed. A tween placed in a sequence is driven only by it: it leaves the Animator's own list.
// A tween in the timeline captures its start values when the timeline first reaches it, and a restart
// puts every tween back at those values, latest first, so the earliest start wins.
// Sequences use linear timing unless SetEase says otherwise.
class Sequence final : public Tween {
public:
    Sequence();

    // Places the tween at the end of the timeline (after everything so far, intervals included).
    Sequence& Append(std::shared_ptr<Tween> tween);
    // Places the tween at the same time as the one appended or inserted last.
    Sequence& Join(std::shared_ptr<Tween> tween);
    // Places the tween at a time from the start; the timeline grows to hold it.
    Sequence& Insert(double time, std::shared_ptr<Tween> tween);
    // Adds an empty stretch at the end.
    Sequence& AppendInterval(double seconds);
    // Runs the callback when the timeline reaches the end of what is there so far.
    Sequence& AppendCallback(std::function<void()> callback);
    // Runs the callback when the timeline reaches a time.
    Sequence& InsertCallback(double time, std::function<void()> callback);

    std::size_t ItemCount() const { return m_items.size(); }

protected:
    void Render(double time, int loop, bool fire) override;
    void Rewind() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };

    void Place(double time, Item item);
    void Adopt(Tween& tween);
    void Forward(double to, bool fire);
    void Backward(double to);

    std::vector<Item> m_items;
    double m_end = 0.0;
    double m_lastStart = 0.0;
    // Where the timeline is shown now; below zero before its first step.
    double m_cursor = -1.0;
    int m_cursorLoop = 0;
};

} // namespace turf
