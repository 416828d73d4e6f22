/*
 * Runs coroutines step by step from frame hooks. Start puts a coroutine in a RoutineEntry and
 * resumes it at once; a wait records in that entry its condition and the coroutine to resume
 * (`leaf`), and Pass resumes the entries that are ready. Nested routines share the entry of the
 * outermost one, `root`. Finish destroys the root but leaves the entry listed until Compact, which
 * does nothing while `m_Depth` shows a step or pass in progress.
 */
#include "engine/routines/routine.h"

#include <algorithm>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine_scheduler.h"

namespace engine {

// ---- coroutine plumbing ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Hands control straight to the waiting caller. After a failure or a stop request it returns
    // to Resume instead, so callers run no further and Finish destroys the whole chain.
    if (p.continuation && p.entry && !p.entry->failed && !p.entry->stopRequested) return p.continuation;
    return std::noop_coroutine();
}

// Rethrows to learn the type. `failed` then keeps FinalAwaiter from resuming the caller, so an
// error in a nested routine is logged once.
void Routine::promise_type::unhandled_exception() {
    const char* name = (entry && !entry->name.empty()) ? entry->name.c_str() : "routine";
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("Exception in {}: {}", name, e.what());
    } catch (...) {
        log::Error("Exception in {}: unknown exception", name);
    }
    if (entry) entry->failed = true;
}

// Sharing the entry lets waits inside `inner` be recorded for the whole chain. Returning `inner`
// starts it, as it was created suspended.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
    inner.promise().entry = outer.promise().entry;
    inner.promise().continuation = outer;
    if (outer.promise().entry) outer.promise().entry->leaf = inner;
    return inner;
}

// Only an operation can skip the suspension, when it is null or done; Seconds(0) still waits for a
// later frame.
bool Wait::Awaiter::await_ready() const noexcept {
    return kind == Kind::Operation && (!operation || operation->IsDone());
}

void Wait::Awaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    Runtime& rt = Runtime::Current();
    e->leaf = h;
    e->kind = kind;
    e->suspendFrame = rt.Clocks().frameCount;
    e->condition = condition;
    e->operation = operation;
    // Stored as a point in time: 0.5 s asked for at 10.0 gives 10.5, so of frames at 10.48 and
    // 10.52 the second resumes it.
    if (kind == Kind::Seconds) e->until = rt.Clocks().time + seconds;
    else if (kind == Kind::RealSeconds) e->until = rt.RealtimeNow() + seconds;
}

// ---- scheduler ----

RoutineScheduler::RoutineScheduler(Runtime& runtime) : m_Runtime(runtime) {
    m_UpdateHook = runtime.AddPhaseHook(FramePhase::Update, [this] { Pass(false); }, -100);
    m_EndHook = runtime.AddPhaseHook(FramePhase::EndOfFrame, [this] { Pass(true); }, -100);
    m_WakeSource = runtime.AddWakeSource([this] { return SecondsUntilDue(); });
}

// The hooks capture `this`, so they go first. Coroutine handles own nothing, so suspended
// coroutines are destroyed by hand.
RoutineScheduler::~RoutineScheduler() {
    m_Runtime.RemovePhaseHook(m_UpdateHook);
    m_Runtime.RemovePhaseHook(m_EndHook);
    m_Runtime.RemoveWakeSource(m_WakeSource);
    for (auto& e : m_Entries) {
        if (e->root) e->root.destroy();
    }
}

// Real seconds until a routine needs a frame, infinity if none does. With until 12, time 10 and
// scale 0.5 the answer is (12 - 10) / 0.5 = 4. At scale 0 a scaled wait cannot come due and is
// left out; kinds without a deadline give 0.
double RoutineScheduler::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    const FrameTime& clocks = m_Runtime.Clocks();
    for (const auto& e : m_Entries) {
        if (e->finished || e->running) continue;
        switch (e->kind) {
            case Wait::Kind::Seconds:
                if (clocks.timeScale > 0) soonest = std::min(soonest, (e->until - clocks.time) / clocks.timeScale);
                break;
            case Wait::Kind::RealSeconds: soonest = std::min(soonest, e->until - m_Runtime.RealtimeNow()); break;
            default: return 0;
        }
    }
    return std::max(0.0, soonest);
}

// Comparing the deactivation count catches an owner switched off and on again between two checks.
bool RoutineScheduler::OwnerGone(const RoutineEntry& e) const {
    const SceneObject* o = e.ownerObject.Get();
    return !e.owner || !o || !o->ActiveInHierarchy() || o->DeactivationCount() != e.ownerDeactivations;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string name) {
    if (!routine.Valid()) return {};
    if (!owner.Owner().ActiveInHierarchy() || owner.IsDestroyRequested()) {
        log::Error("Routine {} could not start: {} is not active", name, owner.Name());
        return {};
    }
    auto owned = std::make_unique<RoutineEntry>();
    RoutineEntry& e = *owned;
    e.id = m_NextId++;
    e.owner = Ref<Behaviour>(&owner);
    e.ownerObject = Ref<SceneObject>(&owner.Owner());
    e.ownerDeactivations = owner.Owner().DeactivationCount();
    e.name = std::move(name);
    e.root = routine.Release();
    // Must be set before the first step, whose waits and nested routines look it up.
    e.root.promise().entry = &e;
    e.leaf = e.root;
    m_Entries.push_back(std::move(owned));
    // Copied now because Compact frees `e` if the first step ends the routine.
    const RoutineHandle handle{e.id};
    ++m_Depth;
    Resume(e);
    --m_Depth;
    Compact();
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.condition = nullptr;
    e.operation.reset();
    e.leaf.resume();
    e.running = false;
    // The step itself may have deactivated the owner.
    if (e.root.done() || e.failed || e.stopRequested || OwnerGone(e)) Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    if (e.finished) return;
    e.finished = true;
    if (e.root) {
        // Taken out before destroy, which runs the destructors of the routine's locals, so a
        // nested call to Finish has nothing left to destroy. Nested routines being awaited live in
        // their caller's frame and go with it.
        Routine::Handle root = std::exchange(e.root, {});
        root.destroy();
    }
}

void RoutineScheduler::StopEntry(RoutineEntry& e) {
    if (e.finished) return;
    // An executing coroutine cannot be destroyed, so it runs on to its next suspension and Resume
    // finishes it there.
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    Finish(e);
}

void RoutineScheduler::Pass(bool endOfFrame) {
    ++m_Depth;
    const std::int64_t frame = m_Runtime.Clocks().frameCount;
    // Routines started during the pass are appended and wait for a later one. Indices stay valid
    // when the vector grows, and `m_Depth` keeps Compact from removing entries.
    const std::size_t n = m_Entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *m_Entries[i];
        if (e.finished || e.running) continue;
        if (OwnerGone(e)) {
            Finish(e);
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            // No frame test, so a wait begun in this frame's Update ends in the same frame.
            ready = e.kind == Wait::Kind::EndOfFrame;
        } else if (e.kind != Wait::Kind::EndOfFrame && e.suspendFrame < frame) {
            // A wait begun in frame 7 is first tested in frame 8.
            switch (e.kind) {
                case Wait::Kind::Frame: ready = true; break;
                case Wait::Kind::Seconds: ready = m_Runtime.Clocks().time >= e.until; break;
                case Wait::Kind::RealSeconds: ready = m_Runtime.RealtimeNow() >= e.until; break;
                case Wait::Kind::Until:
                    // The condition runs outside the coroutine, so unhandled_exception does not
                    // see what it throws.
                    try {
                        ready = !e.condition || e.condition();
                    } catch (const std::exception& ex) {
                        log::Error("Exception in {}: {}", e.name.empty() ? "routine" : e.name, ex.what());
                        Finish(e);
                        continue;
                    }
                    break;
                case Wait::Kind::Operation: ready = !e.operation || e.operation->IsDone(); break;
                case Wait::Kind::EndOfFrame: break;
            }
        }
        if (ready) Resume(e);
    }
    --m_Depth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (m_Depth > 0) return;
    std::erase_if(m_Entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : m_Entries) {
        if (e->id == handle.id) StopEntry(*e);
    }
    Compact();
}

// Names need not be unique: every match is stopped.
void RoutineScheduler::Stop(const Behaviour& owner, const std::string& name) {
    for (auto& e : m_Entries) {
        if (e->owner.Raw() == &owner && e->name == name) StopEntry(*e);
    }
    Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& e : m_Entries) {
        if (e->owner.Raw() == &owner) StopEntry(*e);
    }
    Compact();
}

// An entry whose owner is gone counts as ended even before a pass has removed it.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const auto& e) {
        return e->id == handle.id && !e->finished && !e->stopRequested && !OwnerGone(*e);
    });
}

int RoutineScheduler::Count(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [&](const auto& e) {
        return e->owner.Raw() == &owner && !e->finished && !e->stopRequested && !OwnerGone(*e);
    }));
}

// ---- free functions ----

RoutineHandle StartRoutine(Behaviour& owner, Routine routine, std::string name) {
    return Runtime::Current().Service<RoutineScheduler>().Start(owner, std::move(routine), std::move(name));
}
void StopRoutine(RoutineHandle handle) { Runtime::Current().Service<RoutineScheduler>().Stop(handle); }
void StopRoutine(Behaviour& owner, const std::string& name) {
    Runtime::Current().Service<RoutineScheduler>().Stop(owner, name);
}
void StopAllRoutines(Behaviour& owner) { Runtime::Current().Service<RoutineScheduler>().StopAll(owner); }
bool IsRoutineRunning(RoutineHandle handle) {
    // Without a scheduler the answer is simply false.
    auto* s = Runtime::Current().FindService<RoutineScheduler>();
    return s && s->IsRunning(handle);
}
int RoutineCount(const Behaviour& owner) {
    auto* s = Runtime::Current().FindService<RoutineScheduler>();
    return s ? s->Count(owner) : 0;
}

}  // namespace engine
