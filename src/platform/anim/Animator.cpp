/*
 * Steps tweens and coroutine routines frame by frame from one clock. Register and Start append to
 * two lists, which Update walks by index because callbacks may append meanwhile. Entries that die
 * during a frame stay in place until Compact removes them at its end, so indices hold throughout.
 * While a frame runs, m_updating turns nested updates away and holds Now at the frame's time.
 */
#include "platform/anim/Animator.h"

#include "platform/ui/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace turf {

Animator::Animator(IClock& clock) : m_clock(clock), m_now(clock.Now()) {}

Animator::~Animator() {
    // Set first, because destroying routine frames can run code that calls Start or Play; both
    // then add nothing to the lists being torn down.
    m_destroying = true;
    StopAllRoutines();
    m_routines.clear();
    m_nodeWatches.clear();
    for (auto& entry : m_tweens) {
        // Registration numbers start at 1, so 0 matches no entry.
        entry.tween->m_registration = 0;
    }
    m_tweens.clear();
}

// Callbacks of one frame all see the same time. Between frames the clock counts, but never behind
// the last frame: with m_now at 5.0 and the clock at 4.8 this gives 5.0.
double Animator::Now() const {
    if (m_updating) {
        return m_now;
    }
    return std::max(m_clock.Now(), m_now);
}

void Animator::Update() {
    Update(m_clock.Now());
}

// A restarted tween has two entries until Compact runs. Only the one with the current registration
// is live, which keeps the tween from advancing twice in a frame.
bool Animator::IsLive(const TweenEntry& entry) {
    const Tween& t = *entry.tween;
    return t.m_registration == entry.registration && t.IsActive();
}

void Animator::Register(Tween& tween) {
    if (m_destroying) {
        return;
    }
    // A tween that belongs to a sequence gets no entry of its own, so Update never steps it
    // directly.
    if (tween.m_sequence != nullptr) {
        return;
    }
    // Needs a tween already owned by a shared_ptr, which Play guarantees by taking one.
    auto shared = tween.shared_from_this();
    tween.m_animator = this;
    tween.m_animatorAlive = m_alive;
    // The new number makes an entry from an earlier start stale, and clearing m_claimed sends the
    // tween through takeover again.
    tween.m_registration = ++m_nextRegistration;
    tween.m_claimed = false;
    tween.m_lastTime = Now();
    m_tweens.push_back({std::move(shared), tween.m_registration});
}

void Animator::Update(double now) {
    if (m_updating) {
        // An Update from inside a callback of this one would step everything twice.
        return;
    }
    m_updating = true;
    // A routine's error leaves through here; the Animator stays usable.
    struct Finish {
        // Runs on every way out, including an exception. The flag falls only after Compact, so an
        // Update called by a destructor that Compact triggers still returns at once.
        Animator& self;
        ~Finish() {
            self.Compact();
            self.m_updating = false;
        }
    } finish{*this};
    // The first frame takes its time as given; later ones never step back, so a repeated or
    // earlier time gives a step of zero.
    m_now = m_hasFrame ? std::max(now, m_now) : now;
    m_hasFrame = true;
    ++m_frame;

    // Takeover: a tween started since the last frame kills every earlier tween of its target.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        // Refers to the tween rather than to the vector's element, so it stays valid if m_tweens
        // grows. Going upwards lets the newest win: with A running and B and C fresh on one
        // target, B kills A and then C kills B.
        Tween& fresh = *m_tweens[i].tween;
        if (!IsLive(m_tweens[i]) || fresh.m_claimed) {
            continue;
        }
        fresh.m_claimed = true;
        // A tween without a target is claimed, so that it can advance, but takes over nothing.
        if (!fresh.m_target.IsSet()) {
            continue;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (IsLive(m_tweens[j]) && m_tweens[j].tween->m_target == fresh.m_target) {
                m_tweens[j].tween->Kill();
            }
        }
    }

    // Tweens, in the order they were started; those started by callbacks now wait for the next frame.
    const std::size_t tweenCount = m_tweens.size();
    for (std::size_t i = 0; i < tweenCount; ++i) {
        if (!IsLive(m_tweens[i]) || !m_tweens[i].tween->m_claimed) {
            continue;
        }
        // A copy of the pointer, since a callback inside Advance may grow m_tweens and move its
        // elements.
        const auto tween = m_tweens[i].tween;
        const double step = m_now - tween->m_lastTime;
        // Written before Advance, so that a callback restarting this tween keeps the newer start
        // time Register sets.
        tween->m_lastTime = m_now;
        tween->Advance(step);
    }

    // Routines whose wait is over, in the order they were started.
    const std::size_t routineCount = m_routines.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        // The entry lives on the heap behind a unique_ptr, so the reference survives routines
        // being added. If Resume throws, the routines after this one are left waiting and are
        // checked again next frame.
        RoutineEntry& entry = *m_routines[i];
        if (!entry.ended && !entry.running && IsReady(entry)) {
            Resume(entry);
        }
    }
}

// A wait for a frame, a time or a condition lasts into a later frame: one recorded in frame 7 ends
// in frame 8 at the earliest, even if its wakeTime has passed. A wait for a tween has no such
// test, so a tween that finishes in this frame's tween pass releases its routine in the same
// frame.
bool Animator::IsReady(const RoutineEntry& entry) const {
    const Routine::State& state = entry.state;
    switch (state.wait) {
    case Routine::State::Wait::None:
        return false;
    case Routine::State::Wait::Frame:
        return m_frame > state.frame;
    case Routine::State::Wait::Time:
        return m_frame > state.frame && m_now >= state.wakeTime;
    case Routine::State::Wait::Condition:
        // An empty condition counts as met.
        return m_frame > state.frame && (!state.condition || state.condition());
    case Routine::State::Wait::Tween: {
        const auto tween = state.tween.lock();
        // A tween that no longer exists counts as finished, or the routine would wait forever.
        return !tween || !tween->IsActive();
    }
    }
    return false;
}

void Animator::Resume(RoutineEntry& entry) {
    entry.running = true;
    // The old wait is cleared before resuming, because the routine records its next wait in the
    // same state.
    entry.state.wait = Routine::State::Wait::None;
    entry.state.condition = nullptr;
    entry.state.tween.reset();
    auto resume = entry.state.resume;
    resume.resume();
    entry.running = false;

    const bool finished = entry.routine.IsDone();
    // A routine that only waits again goes on living. One that was stopped while it ran falls
    // through and is destroyed here.
    if (!finished && !entry.ended) {
        return;
    }
    // The error is taken out before Destroy frees the promise holding it, and the entry is marked
    // ended before the rethrow so that Compact can drop it.
    std::exception_ptr error = finished ? entry.routine.m_handle.promise().error : nullptr;
    entry.ended = true;
    entry.routine.Destroy();
    if (error) {
        std::rethrow_exception(error);
    }
}

void Animator::End(RoutineEntry& entry) {
    if (entry.ended) {
        return;
    }
    // Marked before Destroy: destructors of the routine's locals may stop it again, and that call
    // must return at the top.
    entry.ended = true;
    // A routine that is running (it stopped itself, or deactivated its own node) is destroyed once it
    // next waits, by Resume.
    if (!entry.running) {
        entry.routine.Destroy();
    }
}

// An ended entry that is still running stays, because a Resume further up the stack refers to it.
// A node's watch goes once no unfinished routine has that node as its owner.
void Animator::Compact() {
    std::erase_if(m_tweens, [](const TweenEntry& e) { return !IsLive(e); });
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->ended && !e->running; });
    for (auto it = m_nodeWatches.begin(); it != m_nodeWatches.end();) {
        const bool used = std::any_of(m_routines.begin(), m_routines.end(),
                                      [&](const auto& e) { return !e->ended && e->owner == it->first; });
        it = used ? std::next(it) : m_nodeWatches.erase(it);
    }
}

bool Animator::IsAnimating() const {
    for (const auto& entry : m_tweens) {
        if (IsLive(entry) && !entry.tween->IsPaused()) {
            return true;
        }
    }
    for (const auto& entry : m_routines) {
        if (entry->ended) {
            continue;
        }
        const auto wait = entry->state.wait;
        if (wait == Routine::State::Wait::Frame || wait == Routine::State::Wait::Time ||
            wait == Routine::State::Wait::Condition) {
            return true;
        }
        // A routine waiting on a living tween is left to that tween's own state. An expired tween
        // needs one more frame to release its routine.
        if (wait == Routine::State::Wait::Tween && entry->state.tween.expired()) {
            return true;
        }
    }
    return false;
}

std::optional<double> Animator::SecondsUntilNextChange() const {
    std::optional<double> soonest;
    auto consider = [&](double seconds) {
        seconds = std::max(seconds, 0.0);
        if (!soonest || seconds < *soonest) {
            soonest = seconds;
        }
    };
    for (const auto& entry : m_tweens) {
        if (!IsLive(entry) || entry.tween->IsPaused()) {
            continue;
        }
        const Tween& t = *entry.tween;
        // A tween waiting out its delay changes nothing until the delay is over.
        consider(t.m_claimed && t.m_position < t.m_delay ? t.m_delay - t.m_position : 0.0);
    }
    const double now = Now();
    for (const auto& entry : m_routines) {
        if (entry->ended) {
            continue;
        }
        switch (entry->state.wait) {
        case Routine::State::Wait::Time:
            consider(entry->state.wakeTime - now);
            break;
        case Routine::State::Wait::Frame:
        case Routine::State::Wait::Condition:
            consider(0.0);
            break;
        case Routine::State::Wait::Tween:
            if (entry->state.tween.expired()) {
                consider(0.0);
            }
            break;
        case Routine::State::Wait::None:
            break;
        }
    }
    return soonest;
}

std::shared_ptr<ValueTween<float>> Animator::To(std::function<float()> getter,
                                                std::function<void(const float&)> setter, float end,
                                                double duration) {
    return Play(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

std::shared_ptr<ValueTween<Vec2>> Animator::To(std::function<Vec2()> getter,
                                               std::function<void(const Vec2&)> setter, Vec2 end,
                                               double duration) {
    return Play(std::make_shared<ValueTween<Vec2>>(std::move(getter), std::move(setter), end, duration));
}

std::shared_ptr<ValueTween<Color>> Animator::To(std::function<Color()> getter,
                                                std::function<void(const Color&)> setter, Color end,
                                                double duration) {
    return Play(std::make_shared<ValueTween<Color>>(std::move(getter), std::move(setter), end, duration));
}

std::shared_ptr<Sequence> Animator::CreateSequence() {
    return Play(std::make_shared<Sequence>());
}

// The callback sits in an otherwise empty sequence, so killing the returned tween cancels it.
// Negative delays count as 0.
std::shared_ptr<Tween> Animator::DelayedCall(double seconds, std::function<void()> callback) {
    auto sequence = std::make_shared<Sequence>();
    sequence->InsertCallback(std::max(seconds, 0.0), std::move(callback));
    return Play(std::static_pointer_cast<Tween>(sequence));
}

void Animator::Kill(TweenTarget target) {
    for (auto& entry : m_tweens) {
        if (IsLive(entry) && entry.tween->m_target == target) {
            entry.tween->Kill();
        }
    }
}

void Animator::KillAll(const void* object) {
    for (auto& entry : m_tweens) {
        if (IsLive(entry) && entry.tween->m_target.object == object) {
            entry.tween->Kill();
        }
    }
}

void Animator::CompleteAll(const void* object) {
    // Completing runs callbacks that may start tweens: work on a copy.
    std::vector<std::shared_ptr<Tween>> matching;
    for (auto& entry : m_tweens) {
        if (IsLive(entry) && entry.tween->m_target.object == object) {
            matching.push_back(entry.tween);
        }
    }
    for (auto& tween : matching) {
        tween->Complete();
    }
}

std::size_t Animator::ActiveTweenCount() const {
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), IsLive));
}

// An empty or finished routine gives an empty handle. The first stretch runs inside this call, so
// an error before the first wait leaves through Start, and the returned handle may name a routine
// that is already over.
RoutineHandle Animator::Start(Routine routine, const void* owner) {
    if (!routine || routine.IsDone() || m_destroying) {
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++m_nextRoutine;
    entry->owner = owner;
    entry->routine = std::move(routine);
    entry->state.animator = this;
    entry->state.resume = entry->routine.m_handle;
    // Must be linked before the first Resume, which may already record a wait. The state's address
    // stays fixed because the entry is on the heap.
    entry->routine.m_handle.promise().state = &entry->state;
    RoutineEntry& ref = *entry;
    m_routines.push_back(std::move(entry));
    const RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

RoutineHandle Animator::Start(Routine routine, Node& node) {
    if (!node.ActiveInHierarchy() || m_destroying) {
        return {};
    }
    const Node* key = &node;
    // One watch serves all routines of a node.
    if (!m_nodeWatches.contains(key)) {
        NodeWatch watch;
        watch.disabled = node.Disabled.Subscribe([this, key] { StopRoutines(key); });
        watch.destroying = node.Destroying.Subscribe([this, key] {
            StopRoutines(key);
            // The address may be reused by a new node: forget this one now.
            m_nodeWatches.erase(key);
        });
        m_nodeWatches.emplace(key, std::move(watch));
    }
    // The cast picks the overload for plain owners; a const Node* would match the deleted one.
    return Start(std::move(routine), static_cast<const void*>(key));
}

Animator::RoutineEntry* Animator::Find(RoutineHandle handle) const {
    if (!handle) {
        return nullptr;
    }
    for (const auto& entry : m_routines) {
        if (entry->id == handle.id) {
            return entry.get();
        }
    }
    return nullptr;
}

void Animator::Stop(RoutineHandle handle) {
    if (RoutineEntry* entry = Find(handle)) {
        End(*entry);
    }
}

void Animator::StopRoutines(const void* owner) {
    // Destroying a frame may stop or start other routines: go by index over a fixed count.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i) {
        if (m_routines[i]->owner == owner) {
            End(*m_routines[i]);
        }
    }
}

// The size is read anew each step, so routines started while others are being destroyed are
// stopped too.
void Animator::StopAllRoutines() {
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        End(*m_routines[i]);
    }
}

// False as soon as a routine is stopped, even while its code is still on the way to its next wait.
bool Animator::IsRunning(RoutineHandle handle) const {
    const RoutineEntry* entry = Find(handle);
    return entry != nullptr && !entry->ended;
}

std::size_t Animator::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_routines.begin(), m_routines.end(), [](const auto& e) { return !e->ended; }));
}

} // namespace turf
