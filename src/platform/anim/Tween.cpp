/*
 * Holds the settings, position and state of a tween, and turns a position into a loop, a time
 * within it and the callbacks due. Advance, Complete and Goto end in MoveTo, which captures start
 * values on first leaving the delay, calls the subclass's Render, then runs update, loop and
 * completion callbacks in that order. Callbacks may kill or move the tween, so MoveTo checks its
 * state again after them. Inside a sequence, the outside controls other than Kill are ignored.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace turf {

Tween::Tween(double duration) {
    SetDuration(duration);
}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    m_delay = seconds > 0.0 ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? INFINITE_LOOPS : std::max(loops, 1);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    m_target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    m_onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::KillOn(Event<>& event) {
    m_killSubscriptions.push_back(event.Subscribe([this] { Kill(); }));
    return *this;
}

int Tween::LoopsToPlay() const {
    // An endless tween of no length would complete loops forever in one step: it plays once.
    if (m_loops < 0 && m_duration <= 0.0) {
        return 1;
    }
    return m_loops;
}

double Tween::TotalDuration() const {
    const int loops = LoopsToPlay();
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return m_delay + m_duration * loops;
}

int Tween::CompletedLoopsAt(double position) const {
    const int loops = LoopsToPlay();
    if (position < m_delay) {
        return 0;
    }
    if (m_duration <= 0.0) {
        return loops;
    }
    const double played = position - m_delay;
    const double done = std::floor(played / m_duration);
    if (loops >= 0 && done >= loops) {
        return loops;
    }
    return static_cast<int>(std::min(done, static_cast<double>(std::numeric_limits<int>::max())));
}

int Tween::CompletedLoops() const {
    return CompletedLoopsAt(m_position);
}

double Tween::EasedProgress(double time) const {
    if (m_duration <= 0.0) {
        return 1.0;
    }
    return Evaluate(m_ease, time / m_duration);
}

void Tween::Rewind() {
    // Before Startup there are no captured start values to show.
    if (m_started) {
        Render(0.0, 0, false);
    }
}

void Tween::MoveTo(double position, bool fire, bool endOfLoop) {
    if (m_killed) {
        return;
    }
    // A callback may drop the last outside reference to this tween; keep it alive until we return.
    const auto self = weak_from_this().lock();
    const double total = TotalDuration();
    position = std::clamp(position, 0.0, total);
    const double old = m_position;
    m_position = position;
    // Moving back from the end makes the tween active again, so it can complete a second time.
    if (position < total) {
        m_complete = false;
    }
    if (position < m_delay) {
        // Back inside the delay: a tween that already ran shows its start again.
        if (position < old && m_started) {
            Render(0.0, 0, false);
        }
        return;
    }
    if (!m_started) {
        m_started = true;
        Startup();
    }

    const int loops = LoopsToPlay();
    const double played = position - m_delay;
    int loop = 0;
    double local = 0.0;
    if (m_duration <= 0.0) {
        loop = std::max(loops, 1) - 1;
    } else if (loops >= 0 && position >= total) {
        // The exact end belongs to the last loop: with 3 loops of 2 seconds, a played time of 6
        // would otherwise give index 3, the start of a loop that does not exist.
        loop = loops - 1;
        local = m_duration;
    } else {
        const double index = std::floor(played / m_duration);
        loop = static_cast<int>(std::min(index, static_cast<double>(std::numeric_limits<int>::max())));
        local = std::clamp(played - index * m_duration, 0.0, m_duration);
        // The loop end computed by Complete lies on the boundary, give or take rounding, where the
        // division may already yield the next loop.
        if (endOfLoop && local <= 1e-9 * m_duration && loop > 0) {
            --loop;
            local = m_duration;
        }
    }
    const bool backwards = m_loopType == LoopType::Yoyo && loop % 2 == 1;
    const bool forward = position >= old;
    Render(backwards ? m_duration - local : local, loop, fire && forward);
    if (m_killed || !fire || !forward) {
        return;
    }

    if (m_onUpdate) {
        // Called through a copy, so a callback may replace itself without destroying the function
        // being run.
        auto callback = m_onUpdate;
        callback();
    }
    // One call per loop boundary passed: with no delay and a duration of 2, a step from 1 to 5
    // runs it twice.
    const int doneBefore = CompletedLoopsAt(old);
    const int doneNow = CompletedLoopsAt(position);
    for (int i = doneBefore; i < doneNow && !m_killed && m_position == position; ++i) {
        if (m_onStepComplete) {
            auto callback = m_onStepComplete;
            callback();
        }
    }
    // The callbacks above may have restarted, killed or moved the tween: then it is not ours to complete.
    if (m_killed || m_position != position) {
        return;
    }
    if (position >= total && !m_complete) {
        // Set before the callback: a Restart inside it clears the flag, and setting it afterwards
        // would undo that.
        m_complete = true;
        if (m_onComplete) {
            auto callback = m_onComplete;
            callback();
        }
    }
}

void Tween::Advance(double seconds) {
    if (!IsPlaying()) {
        return;
    }
    MoveTo(m_position + std::max(seconds, 0.0), true);
}

void Tween::Kill() {
    m_killed = true;
}

void Tween::Complete() {
    if (m_sequence != nullptr || !IsActive()) {
        return;
    }
    const auto self = weak_from_this().lock();
    if (!IsEndless()) {
        MoveTo(TotalDuration(), true);
        return;
    }
    // An endless tween ends at the end of its current loop.
    const double end = m_delay + m_duration * (CompletedLoopsAt(m_position) + 1);
    // With delay 1, duration 2 and position 4, one loop is done and the target is 5.
    MoveTo(end, true, true);
    if (m_killed || m_complete) {
        return;
    }
    // MoveTo compares with an infinite total, so it does not mark this tween complete itself.
    m_complete = true;
    if (m_onComplete) {
        auto callback = m_onComplete;
        callback();
    }
}

void Tween::Restart() {
    if (m_sequence != nullptr) {
        return;
    }
    const auto self = weak_from_this().lock();
    m_killed = false;
    Rewind();
    m_position = 0.0;
    m_complete = false;
    m_paused = false;
    // The raw pointer cannot show that the animator is gone; the weak handle does.
    if (m_animator != nullptr && !m_animatorAlive.expired()) {
        m_animator->Register(*this);
    }
}

void Tween::Pause() {
    if (m_sequence == nullptr) {
        m_paused = true;
    }
}

void Tween::Play() {
    if (m_sequence != nullptr || !m_paused) {
        return;
    }
    m_paused = false;
    if (m_animator != nullptr && !m_animatorAlive.expired()) {
        m_lastTime = m_animator->Now();
    }
}

void Tween::TogglePause() {
    if (m_paused) {
        Play();
    } else {
        Pause();
    }
}

void Tween::Goto(double position) {
    if (m_sequence != nullptr || m_killed) {
        return;
    }
    MoveTo(position, false);
    // Marks the end without running OnComplete; the set flag also keeps MoveTo from running it
    // later, unless the tween moves back first.
    if (m_position >= TotalDuration()) {
        m_complete = true;
    }
}

} // namespace turf
