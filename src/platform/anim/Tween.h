#pragma once

#include "core/Event.h"
#include "platform/anim/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace turf {

class Animator;
class Sequence;

// How a looping tween starts its next loop: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// What a tween changes: an object and one of its properties. A new tween of the same target takes
// over from a running one (the running one is killed).
struct TweenTarget {
    const void* object = nullptr;
    int property = 0;

    bool IsSet() const { return object != nullptr; }
    bool operator==(const TweenTarget&) const = default;
};

// Something that runs over time: a value tween, a punch, a typing animation or a sequence of them.
//
// A tween waits out its delay, then plays its duration once per loop and completes. It lives as long as
// someone holds it: the Animator while it runs, the caller when it keeps the pointer, so a kept tween can
// be restarted after it completed. Start values are captured once, the first time the tween leaves its
// delay; Restart replays from those same values.
//
// Callbacks may do anything, including killing or restarting this tween or others.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Loop count meaning "forever".
    static constexpr int INFINITE_LOOPS = -1;

    explicit Tween(double duration);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    // --- settings, chainable -----------------------------------------------------------------
    Tween& SetEase(Ease ease);
    // Seconds to wait before the first loop starts (only once, not before every loop).
    Tween& SetDelay(double seconds);
    // loops < 0 (INFINITE_LOOPS) repeats forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(TweenTarget target);
    // Runs once when the last loop ends, and on Complete(); never on Kill().
    Tween& OnComplete(std::function<void()> callback);
    // Runs at the end of every loop.
    Tween& OnStepComplete(std::function<void()> callback);
    // Runs after every step that moved the tween.
    Tween& OnUpdate(std::function<void()> callback);
    // Kills the tween when the event is raised (for instance when the node it moves is destroyed).
    Tween& KillOn(Event<>& event);

    // --- control -----------------------------------------------------------------------------
    // Stops where it is: values stay as they are now, no callback runs.
    void Kill();
    // Jumps to the end values and runs the callbacks still due (a sequence runs every callback it
    // passes). An endless tween completes at the end of its current loop.
    void Complete();
    // Puts the values back at the start and plays again from the beginning, delay included; also after
    // the tween completed or was killed.
    void Restart();
    void Pause();
    // Resumes a paused tween; a completed or killed one stays as it is (use Restart).
    void Play();
    void TogglePause();
    // Shows the tween at a time (seconds from its start, delay included) without running callbacks.
    void Goto(double position);

    // Tweens inside a sequence are driven by it: Restart, Play, Pause, Complete and Goto on them do
    // nothing; Kill leaves them out of the sequence from then on.

    // --- state -------------------------------------------------------------------------------
    Ease EaseCurve() const { return m_ease; }
    double Duration() const { return m_duration; }
    double Delay() const { return m_delay; }
    int Loops() const { return m_loops; }
    LoopType Looping() const { return m_loopType; }
    TweenTarget Target() const { return m_target; }
    // Delay plus every loop; infinity for an endless tween.
    double TotalDuration() const;
    // Seconds since the start, delay included.
    double Elapsed() const { return m_position; }
    int CompletedLoops() const;
    bool IsPlaying() const { return !m_paused && !m_killed && !m_complete; }
    bool IsPaused() const { return m_paused; }
    bool IsComplete() const { return m_complete; }
    bool IsKilled() const { return m_killed; }
    // Neither completed nor killed: it still has something to do.
    bool IsActive() const { return !m_killed && !m_complete; }
    bool IsInSequence() const { return m_sequence != nullptr; }

protected:
    // Captures the start values; called once, when the tween first leaves its delay.
    virtual void Startup() {}
    // Shows the tween at time in [0, Duration()] of loop number loop (already turned around on the way
    // back of a yoyo loop). fire tells whether callbacks inside (of a sequence) may run.
    virtual void Render(double time, int loop, bool fire) = 0;
    // Puts the values back at the start, for Restart.
    virtual void Rewind();
    // The eased progress in [0, 1] (beyond for Back and Elastic) of a time in [0, Duration()].
    double EasedProgress(double time) const;
    void SetDuration(double duration) { m_duration = duration < 0.0 ? 0.0 : duration; }
    bool HasStarted() const { return m_started; }

private:
    friend class Animator;
    friend class Sequence;

    // Moves to a position (seconds from the start, delay included), showing it; fire runs callbacks.
    // endOfLoop: a position on a loop boundary shows the end of the loop before it, not the start
    // of the next (an endless tween completing).
    void MoveTo(double position, bool fire, bool endOfLoop = false);
    void Advance(double seconds);
    int LoopsToPlay() const;
    int CompletedLoopsAt(double position) const;
    bool IsEndless() const { return LoopsToPlay() < 0; }

    double m_duration = 0.0;
    double m_delay = 0.0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = DEFAULT_EASE;
    TweenTarget m_target;

    double m_position = 0.0;
    bool m_started = false;
    bool m_paused = false;
    bool m_complete = false;
    bool m_killed = false;

    std::function<void()> m_onComplete;
    std::function<void()> m_onStepComplete;
    std::function<void()> m_onUpdate;
    std::vector<Subscription> m_killSubscriptions;

    // Set while an Animator drives the tween (see Animator).
    Animator* m_animator = nullptr;
    std::weak_ptr<void> m_animatorAlive;
    std::uint64_t m_registration = 0;
    bool m_claimed = false;
    double m_lastTime = 0.0;
    // Set while the tween belongs to a sequence.
    Sequence* m_sequence = nullptr;
};

} // namespace turf
