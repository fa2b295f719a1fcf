/*
 * Implements how routines suspend and hand over control. Awaiting a child routine passes it the
 * parent's State and jumps into it; its end jumps back. The wait types record in that State what
 * to wait for and which handle to resume.
 */
#include "platform/anim/Routine.h"

#include "platform/anim/Animator.h"

namespace turf {

co::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    // A routine awaited by another hands control back to it; the outermost one stays suspended at its
    // end until the Animator destroys it.
    if (auto parent = handle.promise().continuation) {
        return parent;
    }
    // Returns control to whoever resumed the routine.
    return co::noop_coroutine();
}

co::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    // Sharing the State lets a wait deep inside nested routines reach the Animator through the
    // outermost one.
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    return child;
}

void Routine::Awaiter::await_resume() const {
    // An exception that ended the child continues in the parent, at its co_await.
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Routine::State& state = *handle.promise().state;
    state.wait = Routine::State::Wait::Time;
    state.wakeTime = state.animator->Now() + seconds;
    state.frame = state.animator->FrameCount();
    state.resume = handle;
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    Routine::State& state = *handle.promise().state;
    state.wait = Routine::State::Wait::Frame;
    state.frame = state.animator->FrameCount();
    state.resume = handle;
}

void WaitUntil::await_suspend(Routine::Handle handle) {
    Routine::State& state = *handle.promise().state;
    state.wait = Routine::State::Wait::Condition;
    state.condition = std::move(predicate);
    state.frame = state.animator->FrameCount();
    state.resume = handle;
}

bool WaitForCompletion::await_ready() const noexcept {
    return !tween || !tween->IsActive();
}

void WaitForCompletion::await_suspend(Routine::Handle handle) const {
    Routine::State& state = *handle.promise().state;
    state.wait = Routine::State::Wait::Tween;
    // State holds the tween weakly, but the awaiter's own shared pointer keeps it alive during the
    // wait.
    state.tween = tween;
    state.frame = state.animator->FrameCount();
    state.resume = handle;
}

} // namespace turf
