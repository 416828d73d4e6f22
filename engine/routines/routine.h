#pragma once
// Engine routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   engine::Routine Blink(Ref<Image> image) {
//       co_await engine::Wait::Seconds(0.5f);
//       co_await Fade();                 // a nested routine: resumes here when it ends
//       co_await engine::Wait::Frame();
//   }
//   engine::StartRoutine(*this, Blink(image), "blink");
//
// The first step runs at once, inside StartRoutine. Waits resume in the Update phase of a later
// frame (after every behaviour's Update), except Wait::EndOfFrame. A nested routine starts at once
// and its caller resumes in the same frame it ends. A routine ends, without running further, when
// it is stopped, when its owner is destroyed, or when its owner's object leaves the active
// hierarchy. An exception ends the routine (and the routines waiting on it) with one error line.
// Locals of a stopped routine are destroyed; code after the stopping wait never runs.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/async_operation.h"

namespace engine {

class Behaviour;
struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return static_cast<bool>(m_Handle); }
    Handle Release() { return std::exchange(m_Handle, {}); }

    // co_await of a routine inside a routine: runs it nested.
    struct NestedAwaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{m_Handle}; }

private:
    void Reset() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace Wait {

enum class Kind { Frame, Seconds, RealSeconds, EndOfFrame, Until, Operation };

struct Awaiter {
    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// The next frame.
inline Awaiter Frame() { return {Kind::Frame}; }
// Until at least `s` seconds of scaled time have passed (follows the time scale).
inline Awaiter Seconds(float s) { return {Kind::Seconds, s}; }
// Until at least `s` seconds of unscaled time have passed.
inline Awaiter RealSeconds(float s) { return {Kind::RealSeconds, s}; }
// The end of this frame, after drawing.
inline Awaiter EndOfFrame() { return {Kind::EndOfFrame}; }
// Checked once a frame (first in the next frame) until it returns true.
inline Awaiter Until(std::function<bool()> condition) { return {Kind::Until, 0, std::move(condition)}; }
inline Awaiter While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}
// Until the operation is done (at once if it already is).
inline Awaiter Operation(std::shared_ptr<AsyncOperation> op) { return {Kind::Operation, 0, {}, std::move(op)}; }

}  // namespace Wait

// Starts `routine` owned by `owner`; its first step runs now. Refused (an empty handle and an
// error line) when the owner's object is not active in the hierarchy.
RoutineHandle StartRoutine(Behaviour& owner, Routine routine, std::string name = {});
void StopRoutine(RoutineHandle handle);
void StopRoutine(Behaviour& owner, const std::string& name);
void StopAllRoutines(Behaviour& owner);
bool IsRoutineRunning(RoutineHandle handle);
// Number of routines `owner` runs.
int RoutineCount(const Behaviour& owner);

}  // namespace engine
