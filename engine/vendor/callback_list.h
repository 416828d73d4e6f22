#pragma once
// Callback lists for SDK callbacks that may be raised on another thread (the scene-side
// engine::ListenerList is main-thread only).
//
// Add() returns a Subscription that owns the registration: once its destructor (or Reset) has
// returned, the handler never runs again, even when a worker thread was delivering at that moment
// (the destructor waits for that call to end). A handler may end its own subscription. Do not end a
// subscription while holding a lock that its handler takes.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::vendor {

namespace detail {
struct SlotBase {
    std::recursive_mutex mutex;     // held while the handler runs and while the slot is closed
    std::atomic<bool> alive{true};  // read without the mutex only to prune closed slots
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SlotBase> slot) : m_Slot(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Slot = std::move(other.m_Slot);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        // `slot` is declared before the lock, so the slot outlives the unlock even when the list
        // prunes it at once.
        std::shared_ptr<detail::SlotBase> slot = std::move(m_Slot);
        if (!slot) return;
        std::lock_guard lock(slot->mutex);
        slot->alive = false;
    }

private:
    std::shared_ptr<detail::SlotBase> m_Slot;
};

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(const Args&...)>;

    [[nodiscard]] Subscription Add(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        std::lock_guard lock(m_Mutex);
        Prune();
        m_Slots.push_back(slot);
        return Subscription(slot);
    }

    // Calls every live handler in the order they were added, on the calling thread.
    void Invoke(const Args&... args) {
        std::vector<std::shared_ptr<Slot>> slots;
        {
            std::lock_guard lock(m_Mutex);
            Prune();
            slots = m_Slots;
        }
        for (const auto& slot : slots) {
            std::lock_guard lock(slot->mutex);
            if (slot->alive && slot->handler) slot->handler(args...);
        }
    }

private:
    struct Slot : detail::SlotBase {
        Handler handler;
    };

    void Prune() {
        std::erase_if(m_Slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
    }

    std::mutex m_Mutex;
    std::vector<std::shared_ptr<Slot>> m_Slots;
};

}  // namespace engine::vendor
