#pragma once

#include "core/Event.h"
#include "platform/anim/IClock.h"
#include "platform/anim/Routine.h"
#include "platform/anim/Sequence.h"
#include "platform/anim/ValueTween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace turf {

class Node;

// Drives every running tween and routine from one clock. The app loop owns one and calls Update once a
// frame; tests give it a ManualClock and call Update after advancing it.
//
// Within a frame: new tweens first take over from running tweens of the same target (the newest wins),
// then tweens advance in the order they were started, then waiting routines whose wait is over resume.
// Tweens and routines started during a frame first move on the next one; a tween started between frames
// counts its time from the moment it was started.
class Animator {
public:
    explicit Animator(IClock& clock);
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    // Stops every routine (destroying their frames); tweens still held elsewhere are left as they are.
    ~Animator();

    IClock& Clock() const { return m_clock; }
    // The time of the frame being updated, or the clock's time between frames.
    double Now() const;
    // Frames updated so far.
    std::uint64_t FrameCount() const { return m_frame; }

    // One frame at the clock's time (or at now, which then never goes back before an earlier frame).
    void Update();
    void Update(double now);

    // True while a tween plays or a routine waits for time, a frame or a condition: the loop keeps
    // drawing frames. False when only paused tweens or routines waiting on paused tweens remain.
    bool IsAnimating() const;
    // Seconds until something needs a frame: 0 while something moves every frame, the time to the
    // next timed wake-up while routines only wait for time, nullopt when nothing is pending.
    std::optional<double> SecondsUntilNextChange() const;

    // --- tweens ------------------------------------------------------------------------------
    // Starts a tween (or restarts a kept one) on this Animator; returns it for chaining.
    template <typename T>
    std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
        if (tween) {
            Register(*tween);
        }
        return tween;
    }
    // A started tween of a value read through getter and written through setter.
    std::shared_ptr<ValueTween<float>>
    To(std::function<float()> getter, std::function<void(const float&)> setter, float end, double duration);
    std::shared_ptr<ValueTween<Vec2>> To(std::function<Vec2()> getter,
                                         std::function<void(const Vec2&)> setter, Vec2 end, double duration);
    std::shared_ptr<ValueTween<Color>>
    To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, double duration);
    // A started, empty sequence; fill it before the next frame, or pause it and restart it later.
    std::shared_ptr<Sequence> CreateSequence();
    // Runs the callback once, seconds from now.
    std::shared_ptr<Tween> DelayedCall(double seconds, std::function<void()> callback);

    // Kills every running tween of the target, or of any property of the object.
    void Kill(TweenTarget target);
    void KillAll(const void* object);
    // Completes every running tween of the object (end values, callbacks).
    void CompleteAll(const void* object);
    // Tweens started here that have not completed or been killed (paused ones included).
    std::size_t ActiveTweenCount() const;

    // Reduced motion, for players who get sick from movement: the node shortcuts (NodeTweens) then
    // put moved, resized and scaled rectangles where they end at once, fading in what moved, and
    // punches only dim and brighten again. Durations and completions stay, so nothing waits longer or
    // shorter. Tweens already running keep their way.
    bool ReduceMotion() const { return m_reduceMotion; }
    void SetReduceMotion(bool reduce) { m_reduceMotion = reduce; }

    // --- routines ----------------------------------------------------------------------------
    // Runs the routine up to its first wait and keeps it going from frame to frame. owner (optional)
    // lets StopRoutines stop all of an owner's routines at once.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    // Starts the routine on a node: it stops when the node is deactivated or destroyed. On a node that is
    // not active in the hierarchy nothing starts and the handle names none.
    RoutineHandle Start(Routine routine, Node& node);
    // A node pointer would silently count as a plain owner: pass the node itself.
    RoutineHandle Start(Routine routine, Node* node) = delete;
    RoutineHandle Start(Routine routine, const Node* node) = delete;
    void Stop(RoutineHandle handle);
    void StopRoutines(const void* owner);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningRoutineCount() const;

private:
    friend class Tween;
    friend struct WaitSeconds;
    friend struct NextFrame;
    friend struct WaitUntil;
    friend struct WaitForCompletion;

    struct TweenEntry {
        std::shared_ptr<Tween> tween;
        std::uint64_t registration = 0;
    };
    struct RoutineEntry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        Routine routine;
        Routine::State state;
        bool running = false;
        bool ended = false;
    };
    struct NodeWatch {
        Subscription disabled;
        Subscription destroying;
    };

    void Register(Tween& tween);
    static bool IsLive(const TweenEntry& entry);
    bool IsReady(const RoutineEntry& entry) const;
    void Resume(RoutineEntry& entry);
    void End(RoutineEntry& entry);
    void Compact();
    RoutineEntry* Find(RoutineHandle handle) const;

    IClock& m_clock;
    double m_now = 0.0;
    bool m_hasFrame = false;
    bool m_updating = false;
    bool m_destroying = false;
    std::uint64_t m_frame = 0;
    bool m_reduceMotion = false;
    std::uint64_t m_nextRegistration = 0;
    std::uint64_t m_nextRoutine = 0;
    std::vector<TweenEntry> m_tweens;
    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    std::unordered_map<const Node*, NodeWatch> m_nodeWatches;
    // Tweens hold a weak reference to this, so that a tween outliving its Animator never reaches it.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace turf
