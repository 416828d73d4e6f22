/*
 * Hands a suspended task to a pool thread, or ties its wait to an operation's completion callback.
 */
#include "engine/async/waits.h"

#include "engine/async/thread_pool.h"

namespace engine::detail {

void ThreadPoolAwaiter::Post(const std::shared_ptr<TaskContext>& context, std::coroutine_handle<> h) {
    ThreadPool& pool = context->scheduler->GetRuntime().Service<ThreadPool>();
    // Raised before posting, since a worker may finish the job before Post returns; the job or its
    // drop function lowers it again.
    context->offMain.fetch_add(1, std::memory_order_acq_rel);
    pool.Post(
        [context, h] {
            h.resume();
            context->offMain.fetch_sub(1, std::memory_order_acq_rel);
        },
        [context] { context->offMain.fetch_sub(1, std::memory_order_acq_rel); });
}

void OperationAwaiter::Register(std::shared_ptr<Waiter> w, const std::shared_ptr<AsyncOperation>& op) {
    TaskScheduler* s = w->context->scheduler;
    std::weak_ptr<Waiter> weak = w;
    // Parked before the callback is registered, so its signal always follows the Park. The
    // callback holds the wait weakly and does nothing once it is gone.
    s->Park(w);
    op->OnCompleted([s, weak](AsyncOperation&) {
        if (auto locked = weak.lock()) s->Signal(locked, false);
    });
}

}  // namespace engine::detail
