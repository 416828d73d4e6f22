#pragma once
// Task<T>: a C++20 coroutine resumed by the frame loop (the asynchronous task library).
//
//   engine::Task<> Panel::DelayClose() {          // a member coroutine of a component
//       co_await engine::Delay(0.2f, m_Cts.Token());
//       Close();
//   }
//   DelayClose().Forget();                         // fire and forget, bound to this component
//
// A task is lazy: it starts when awaited by another task (it then shares that task's owner and
// cancellation) or when started with one of the Forget forms; its first step runs at once, inside
// the call. A started task is owned by the scheduler and bound to an owner object:
//   - Forget() binds it to the object its coroutine was called on (the component of a member
//     coroutine, or a first parameter that is a scene object or component, by reference or pointer);
//     with none, an error line is logged and the task runs unbound;
//   - Forget(owner) binds it to `owner`;
//   - ForgetDetached() says that the task outlives every object (it ends only by itself, by a
//     cancelled wait or with the runtime).
// A bound task ends silently, its code after the current wait never running, once its owner is
// freed. Deactivating the owner does not end it. A cancelled wait ends the whole chain silently.
// An exception travels to the awaiting task (co_await rethrows it); one that leaves the started task
// goes to the scheduler's failure handler, which logs it.
//
// Lambda coroutines keep their captures in the closure object, not in the frame: pass values as
// parameters, or keep the closure alive for as long as the task runs.

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/task_context.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

// Counts the branches of a when-all; the last one to finish resumes the awaiting task.
struct JoinCounter {
    std::atomic<std::size_t> remaining{0};
    std::coroutine_handle<> parent;
    std::coroutine_handle<> Arrive() noexcept {
        if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) return parent;
        return std::noop_coroutine();
    }
};

template <class T>
Ref<Object> OwnerOf(T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Object, U>) {
        return Ref<Object>(const_cast<Object*>(static_cast<const Object*>(&value)));
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<U>>>) {
        return value ? Ref<Object>(const_cast<Object*>(static_cast<const Object*>(value))) : Ref<Object>();
    } else {
        return {};
    }
}

struct TaskPromiseBase {
    std::shared_ptr<TaskContext> context;
    std::coroutine_handle<> continuation;  // the awaiting task, if any
    JoinCounter* join = nullptr;           // set for a branch of a when-all
    std::exception_ptr error;
    Ref<Object> capturedOwner;  // the object the coroutine was called on, for Forget()

    TaskPromiseBase() = default;
    template <class First, class... Rest>
    explicit TaskPromiseBase(First& first, Rest&...) : capturedOwner(OwnerOf(first)) {}

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            return h.promise().OnFinal();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::coroutine_handle<> OnFinal() noexcept;
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T TakeValue() {
        if (error) std::rethrow_exception(error);
        if (!value) throw std::logic_error("task has no result");
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    using TaskPromiseBase::TaskPromiseBase;
    Task<void> get_return_object();
    void return_void() {}
    void TakeValue() {
        if (error) std::rethrow_exception(error);
    }
};

// Starts a task's root frame on the scheduler (main thread).
void StartRoot(std::coroutine_handle<> root, TaskPromiseBase& promise, Ref<Object> owner, bool bound);
void ReportUnownedForget();

template <class P>
constexpr void RequireTaskPromise() {
    static_assert(std::is_base_of_v<TaskPromiseBase, P>, "this can be awaited only inside a Task coroutine");
}

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_Handle(h) {}
    Task(Task&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }

    // Starts the task bound to the object its coroutine was called on (see the header comment).
    void Forget() {
        Handle h = std::exchange(m_Handle, {});
        if (!h) return;
        Ref<Object> owner = h.promise().capturedOwner;
        const bool bound = owner.WasSet();
        if (!bound) detail::ReportUnownedForget();
        detail::StartRoot(h, h.promise(), std::move(owner), bound);
    }
    // Starts the task bound to `owner`: it ends silently once `owner` is freed.
    void Forget(const Object& owner) {
        Handle h = std::exchange(m_Handle, {});
        if (!h) return;
        detail::StartRoot(h, h.promise(), Ref<Object>(const_cast<Object*>(&owner)), true);
    }
    // Starts the task bound to no object: it outlives every object.
    void ForgetDetached() {
        Handle h = std::exchange(m_Handle, {});
        if (!h) return;
        detail::StartRoot(h, h.promise(), {}, false);
    }

    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            detail::RequireTaskPromise<P>();
            h.promise().context = parent.promise().context;
            h.promise().continuation = parent;
            return h;
        }
        T await_resume() {
            if (!h) throw std::logic_error("awaited an empty task");
            return h.promise().TakeValue();
        }
    };
    Awaiter operator co_await() & noexcept { return {m_Handle}; }
    Awaiter operator co_await() && noexcept { return {m_Handle}; }

    // Internal: the frame, for when-all.
    Handle RawHandle() const { return m_Handle; }

private:
    void Reset() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> detail::TaskPromise<void>::get_return_object() {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}

}  // namespace engine
