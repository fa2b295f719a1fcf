#pragma once

#include "platform/anim/CoroutineSupport.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace turf {

class Animator;
class Tween;

// Code that runs over several frames: a C++20 coroutine returning Routine, started by an Animator.
//
//     Routine SlideRows(Animator& animator, std::vector<Node*> rows) {
//         for (Node* row : rows) {
//             MoveLocalX(animator, *row, 0.0f, 0.75);
//             co_await WaitSeconds(0.25);
//         }
//     }
//     animator.Start(SlideRows(animator, rows), calendarNode);
//
// A routine runs at once, up to its first wait, when it is started; the Animator resumes it on the
// frame its wait is over. Inside a routine: co_await WaitSeconds(s), NextFrame(), WaitUntil(predicate),
// a tween (resumes when it completes or is killed), or another Routine (runs it to its end first).
// Stopping a routine destroys its frame at once (or, if it is the one running, as soon as it next
// waits); code after its current wait never runs.
class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    // What a suspended routine waits for; shared by a routine and the routines it awaits.
    struct State {
        enum class Wait { None, Frame, Time, Condition, Tween };
        Animator* animator = nullptr;
        Wait wait = Wait::None;
        std::uint64_t frame = 0;
        double wakeTime = 0.0;
        std::function<bool()> condition;
        std::weak_ptr<const Tween> tween;
        // The innermost routine to resume when the wait is over.
        co::coroutine_handle<> resume;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        co::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        State* state = nullptr;
        co::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // True when there is a coroutine and it has run to its end.
    bool IsDone() const { return m_handle && m_handle.done(); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine inside a routine runs it to its end before going on.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        co::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    Awaiter operator co_await() && noexcept { return Awaiter{m_handle}; }

private:
    friend class Animator;
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Destroy() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;
};

// co_await WaitSeconds(s): resumes on the first frame at least s seconds from now (s <= 0: next frame).
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
    double seconds;
};

// co_await NextFrame(): resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil(predicate): goes on at once when the predicate holds, else resumes on the first
// frame it holds (checked once a frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};

// co_await WaitForCompletion(tween) (or co_await tween): resumes once the tween has completed or been
// killed; goes on at once when it already has.
struct WaitForCompletion {
    explicit WaitForCompletion(std::shared_ptr<const Tween> tween) : tween(std::move(tween)) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
    std::shared_ptr<const Tween> tween;
};

template <typename T>
requires std::is_base_of_v<Tween, T> WaitForCompletion operator co_await(const std::shared_ptr<T>& tween) {
    return WaitForCompletion(tween);
}

// Names a started routine, to ask about it or stop it. A default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace turf
