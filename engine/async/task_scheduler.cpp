/*
 * Runs started tasks on the main thread and frees their coroutine frames. StartRoot gives the root
 * a context and runs its first step at once; each wait then parks a Waiter, which the Update pass
 * or a Signal call resumes. Other threads only append to the incoming lists under a mutex and wake
 * the runtime, and the next pass drains them. While the scheduler runs, frames are destroyed in
 * Settle alone, once nothing executes in the chain, and list entries are erased in Compact alone,
 * once no resumption is on the stack.
 */
#include "engine/async/task_scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/async/task.h"
#include "engine/core/log.h"

namespace engine {

namespace {
void LogFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log::Error("Exception in task: {}", e.what());
    } catch (...) {
        log::Error("Exception in task: unknown exception");
    }
}
}  // namespace

// ---- promise and start ----

std::coroutine_handle<> detail::TaskPromiseBase::OnFinal() noexcept {
    // The handle returned here runs next. A when-all branch or an awaited task keeps its error in
    // its own promise for the awaiting side, so only a root, which has neither join nor
    // continuation, reports it.
    if (join) return join->Arrive();
    if (continuation) return continuation;
    // The started task returned: report a failure, then let the scheduler free the frame.
    if (context) {
        if (error) context->scheduler->ReportFailure(error);
        // Set last: it is what lets Settle destroy this frame, and the error and context used
        // above live in it.
        context->finished.store(true, std::memory_order_release);
    }
    return std::noop_coroutine();
}

void detail::ReportUnownedForget() {
    log::Error("Task started with Forget() has no owner object; use Forget(owner) or ForgetDetached()");
}

void detail::StartRoot(std::coroutine_handle<> root, TaskPromiseBase& promise, Ref<Object> owner, bool bound) {
    TaskScheduler& scheduler = Runtime::Current().Service<TaskScheduler>();
    auto context = scheduler.NewContext();
    context->owner = std::move(owner);
    context->bound = bound;
    // Must be in place before Start, because the first step runs inside that call and awaited
    // tasks copy the context from this promise.
    promise.context = context;
    scheduler.Start(root, std::move(context));
}

// ---- scheduler ----

TaskScheduler::TaskScheduler(Runtime& runtime) : m_Runtime(runtime), m_MainThread(std::this_thread::get_id()) {
    m_Hook = runtime.AddPhaseHook(FramePhase::Update, [this] { Pass(); }, -50);
    m_WakeSource = runtime.AddWakeSource([this] { return SecondsUntilDue(); });
}

TaskScheduler::~TaskScheduler() {
    m_Runtime.RemovePhaseHook(m_Hook);
    m_Runtime.RemoveWakeSource(m_WakeSource);
    {
        std::lock_guard lock(m_IncomingMutex);
        m_Incoming.clear();
        m_IncomingSignals.clear();
    }
    m_Waiters.clear();
    // Frames still in a pool job cannot be freed here; the pool (made after this service) has
    // already been stopped, so none should be left.
    std::vector<std::shared_ptr<detail::TaskContext>> roots = std::move(m_Roots);
    for (auto& c : roots) {
        c->ended = true;
        if (c->root && c->offMain.load() == 0) std::exchange(c->root, {}).destroy();
    }
}

std::shared_ptr<detail::TaskContext> TaskScheduler::NewContext() {
    auto c = std::make_shared<detail::TaskContext>();
    c->scheduler = this;
    return c;
}

void TaskScheduler::SetFailureHandler(std::function<void(std::exception_ptr)> handler) {
    std::lock_guard lock(m_FailureMutex);
    m_FailureHandler = std::move(handler);
}

void TaskScheduler::ReportFailure(std::exception_ptr error) {
    std::function<void(std::exception_ptr)> handler;
    {
        std::lock_guard lock(m_FailureMutex);
        // The handler is copied and called outside the lock, so it may itself call
        // SetFailureHandler without deadlock.
        handler = m_FailureHandler;
    }
    if (handler) {
        try {
            handler(error);
        } catch (...) {
            // Nothing may escape from here: OnFinal is noexcept, so an exception thrown by the
            // handler would terminate the program.
            LogFailure(std::current_exception());
        }
    } else {
        LogFailure(error);
    }
}

int TaskScheduler::ActiveTaskCount() const {
    return static_cast<int>(std::count_if(m_Roots.begin(), m_Roots.end(), [](const auto& c) {
        return c->root && !c->ended && !c->finished.load(std::memory_order_acquire);
    }));
}

void TaskScheduler::Start(std::coroutine_handle<> root, std::shared_ptr<detail::TaskContext> context) {
    context->root = root;
    m_Roots.push_back(context);
    // With the owner already freed, the frame is destroyed without running its first step.
    if (context->OwnerGone()) {
        End(*context);
        return;
    }
    // A non-zero depth stops Compact from erasing entries that an outer Pass is still walking when
    // a resumed task starts another.
    ++m_Depth;
    Resume(*context, root);
    --m_Depth;
    Compact();
}

void TaskScheduler::Resume(detail::TaskContext& context, std::coroutine_handle<> handle) {
    // Keeps Settle from destroying a frame that is still executing. Awaiting a cancelled source,
    // for example, calls End from inside the suspending coroutine; the frame is then freed by the
    // Settle below, after resume() has returned.
    ++context.running;
    handle.resume();
    --context.running;
    Settle(context);
}

void TaskScheduler::End(detail::TaskContext& context) {
    context.ended = true;
    m_Dirty = true;
    Settle(context);
}

void TaskScheduler::Settle(detail::TaskContext& context) {
    if (!context.root || context.running > 0 || context.offMain.load(std::memory_order_acquire) > 0) return;
    if (!context.ended && !context.finished.load(std::memory_order_acquire)) return;
    m_Dirty = true;
    // The root is nulled before destroy(), so destructors that lead back here cannot free it
    // twice; a null root also marks the entry for Compact.
    std::exchange(context.root, {}).destroy();
}

double TaskScheduler::SecondsUntilDue() {
    {
        std::lock_guard lock(m_IncomingMutex);
        if (!m_Incoming.empty() || !m_IncomingSignals.empty()) return 0;
    }
    double soonest = std::numeric_limits<double>::infinity();
    const float scale = m_Runtime.Clocks().timeScale;
    for (const auto& w : m_Waiters) {
        if (w->done || w->context->ended) continue;
        switch (w->kind) {
            case detail::WaitKind::ScaledTime:
                // Converts to real seconds: with 1.5 scaled seconds left at scale 0.5, the wait is
                // due in 3. At scale 0 it never comes due, so it is left out.
                if (scale > 0) soonest = std::min(soonest, (w->seconds - w->elapsed) / scale);
                break;
            case detail::WaitKind::UnscaledTime: soonest = std::min(soonest, w->seconds - w->elapsed); break;
            case detail::WaitKind::Signal: break;
            // Frame, condition and main-thread waits need a look on the very next frame.
            default: return 0;
        }
    }
    return std::max(0.0, soonest);
}

void TaskScheduler::Park(std::shared_ptr<detail::Waiter> waiter) {
    if (!IsMainThread()) {
        {
            std::lock_guard lock(m_IncomingMutex);
            m_Incoming.push_back(std::move(waiter));
        }
        m_Runtime.Wake();
        return;
    }
    // Pass skips waits parked in its own frame, so time spent before the wait began is not
    // counted.
    waiter->parkedFrame = m_Runtime.Clocks().frameCount;
    m_Waiters.push_back(std::move(waiter));
}

void TaskScheduler::Signal(const std::shared_ptr<detail::Waiter>& waiter, bool cancel) {
    if (!IsMainThread()) {
        {
            std::lock_guard lock(m_IncomingMutex);
            m_IncomingSignals.emplace_back(waiter, cancel);
        }
        m_Runtime.Wake();
        return;
    }
    if (waiter->done) return;
    // Marked before resuming, so a repeated signal or the running pass cannot resume the same
    // handle twice.
    waiter->done = true;
    m_Dirty = true;
    detail::TaskContext& c = *waiter->context;
    if (c.ended) return;
    if (cancel || c.OwnerGone() || waiter->token.IsCancellationRequested()) {
        End(c);
        return;
    }
    ++m_Depth;
    Resume(c, waiter->handle);
    --m_Depth;
    Compact();
}

void TaskScheduler::Drain() {
    std::vector<std::shared_ptr<detail::Waiter>> incoming;
    std::vector<std::pair<std::shared_ptr<detail::Waiter>, bool>> signals;
    {
        std::lock_guard lock(m_IncomingMutex);
        // Both lists are swapped out so that the lock is not held while Signal runs task code.
        incoming.swap(m_Incoming);
        signals.swap(m_IncomingSignals);
    }
    const std::int64_t frame = m_Runtime.Clocks().frameCount;
    for (auto& w : incoming) {
        // A wait handed over from another thread counts from this frame; a return to the main
        // thread resumes in this pass.
        w->parkedFrame = w->kind == detail::WaitKind::MainThread ? frame - 1 : frame;
        m_Waiters.push_back(std::move(w));
    }
    for (auto& [w, cancel] : signals) Signal(w, cancel);
}

void TaskScheduler::Pass() {
    ++m_Depth;
    Drain();
    const FrameTime& clocks = m_Runtime.Clocks();
    const std::int64_t frame = clocks.frameCount;
    // Waits parked during the loop land beyond n and are left for the next frame.
    const std::size_t n = m_Waiters.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<detail::Waiter> w = m_Waiters[i];  // the list may grow while resuming
        if (w->done) continue;
        detail::TaskContext& c = *w->context;
        if (c.ended) {
            w->done = true;
            m_Dirty = true;
            continue;
        }
        // Checked for every kind, which is how a Signal wait that nobody signals still ends with
        // its owner or token.
        if (c.OwnerGone() || w->token.IsCancellationRequested()) {
            w->done = true;
            End(c);
            continue;
        }
        if (w->parkedFrame >= frame) continue;
        bool ready = false;
        switch (w->kind) {
            case detail::WaitKind::ScaledTime:
                w->elapsed += clocks.deltaTime;
                // A wait of 0.25 s at 0.1 s a frame resumes on the third counted pass, at 0.3; the
                // excess is dropped.
                ready = w->elapsed >= w->seconds;
                break;
            case detail::WaitKind::UnscaledTime:
                w->elapsed += clocks.unscaledDeltaTime;
                ready = w->elapsed >= w->seconds;
                break;
            // Parked in frame 10, a wait of 2 frames resumes in frame 12; 0 and 1 both resume in
            // frame 11.
            case detail::WaitKind::Frames: ready = frame - w->parkedFrame >= w->frames; break;
            case detail::WaitKind::MainThread: ready = true; break;
            case detail::WaitKind::Condition:
                try {
                    ready = !w->condition || w->condition();
                } catch (...) {
                    w->done = true;
                    // An exception from the condition goes to the failure handler and ends the
                    // chain; the waiting coroutine cannot catch it.
                    ReportFailure(std::current_exception());
                    End(c);
                    continue;
                }
                break;
            case detail::WaitKind::Signal: break;
        }
        if (!ready) continue;
        w->done = true;
        m_Dirty = true;
        Resume(c, w->handle);
    }
    // Chains whose end waited for a pool job, and roots that finished on another thread.
    for (std::size_t i = 0; i < m_Roots.size(); ++i) Settle(*m_Roots[i]);
    --m_Depth;
    Compact();
}

void TaskScheduler::Compact() {
    // Only the outermost caller erases, since inner ones would shift the indexes Pass is using.
    if (m_Depth > 0 || !m_Dirty) return;
    m_Dirty = false;
    std::erase_if(m_Waiters, [](const auto& w) { return w->done || w->context->ended; });
    std::erase_if(m_Roots, [](const auto& c) { return !c->root; });
}

}  // namespace engine
