#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace turf {

// A subscription to an Event. Unsubscribes when destroyed or reset; movable, not copyable.
// Outliving the event is fine: the token then does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> state, std::function<void(const std::shared_ptr<void>&)> remove)
        : m_state(std::move(state)), m_remove(std::move(remove)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_state = std::move(other.m_state);
            m_remove = std::move(other.m_remove);
            other.m_state.reset();
            other.m_remove = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Unsubscribes now; the handler is not called again, not even later in a raise that is running.
    void Reset() {
        if (auto state = m_state.lock(); state && m_remove) {
            m_remove(state);
        }
        m_state.reset();
        m_remove = nullptr;
    }

    // True while the handler is subscribed and its event exists.
    bool IsActive() const { return m_remove && !m_state.expired(); }

private:
    std::weak_ptr<void> m_state;
    std::function<void(const std::shared_ptr<void>&)> m_remove;
};

// Multicast notification, delivered synchronously in subscription order.
// Handlers may subscribe or unsubscribe (or raise again) from inside a handler: a handler added
// during a raise is first called by the next raise; a handler removed during a raise is skipped
// from then on, so an object that unsubscribes while being destroyed is never called afterwards.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; it stays subscribed as long as the returned token lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        m_state->slots.push_back(slot);
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription(std::static_pointer_cast<void>(m_state),
                            [weakSlot](const std::shared_ptr<void>& erased) {
                                auto state = std::static_pointer_cast<State>(erased);
                                auto found = weakSlot.lock();
                                if (!found) {
                                    return;
                                }
                                found->alive = false;
                                std::erase(state->slots, found);
                            });
    }

    // Calls every subscribed handler in subscription order; with none, does nothing.
    void Raise(Args... args) const {
        if (m_state->slots.empty()) {
            return;
        }
        const auto snapshot = m_state->slots;
        for (const auto& slot : snapshot) {
            if (slot->alive) {
                slot->handler(args...);
            }
        }
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::size_t SubscriberCount() const { return m_state->slots.size(); }

    // Drops every handler (used by tests to reset process-wide notifications).
    void Clear() {
        for (auto& slot : m_state->slots) {
            slot->alive = false;
        }
        m_state->slots.clear();
    }

private:
    struct Slot {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace turf
