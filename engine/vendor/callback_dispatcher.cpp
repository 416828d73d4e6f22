/*
 * Queues callbacks under one mutex and runs them with it released, either in RunPending on the
 * calling thread or in WorkerLoop on the owned thread. Stop sets a flag that ends both waits and
 * turns later posts into no-ops.
 */
#include "engine/vendor/callback_dispatcher.h"

#include "engine/core/log.h"

#include <exception>

namespace engine::vendor {

std::string_view CallbackThreadName(CallbackThread mode) {
    return mode == CallbackThread::Worker ? "worker" : "caller";
}

CallbackDispatcher::CallbackDispatcher(CallbackThread mode) : m_Mode(mode) {
    if (m_Mode == CallbackThread::Worker) m_Worker = std::thread([this] { WorkerLoop(); });
}

CallbackDispatcher::~CallbackDispatcher() {
    Stop();
}

void CallbackDispatcher::Post(std::function<void()> callback) {
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopped) return;
        m_Queue.push_back(std::move(callback));
    }
    m_Wake.notify_one();
}

void CallbackDispatcher::RunPending() {
    if (m_Mode != CallbackThread::Caller) return;
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(m_Mutex);
        // Emptying the queue in one swap lets callbacks run unlocked, so they can call Post
        // without deadlock.
        batch.swap(m_Queue);
    }
    for (const auto& callback : batch) Run(callback);
}

void CallbackDispatcher::WaitIdle() {
    if (m_Mode == CallbackThread::Caller) {
        for (;;) {
            {
                std::lock_guard lock(m_Mutex);
                if (m_Queue.empty() || m_Stopped) return;
            }
            // Looped because a batch may post more: if A posts B, B runs in the second round.
            RunPending();
        }
    }
    std::unique_lock lock(m_Mutex);
    // An empty queue is not enough, since the worker removes a callback before running it.
    m_Idle.wait(lock, [this] { return m_Stopped || (m_Queue.empty() && !m_Busy); });
}

void CallbackDispatcher::Stop() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopped = true;
        m_Queue.clear();
    }
    m_Wake.notify_all();
    m_Idle.notify_all();
    // Not joinable in Caller mode or after an earlier Stop, so the destructor can call this again.
    if (m_Worker.joinable()) m_Worker.join();
}

void CallbackDispatcher::Run(const std::function<void()>& callback) {
    // An exception leaving the worker's thread function would terminate the process.
    try {
        callback();
    } catch (const std::exception& e) {
        log::Error("vendor: a callback threw: {}", e.what());
    } catch (...) {
        log::Error("vendor: a callback threw an unknown exception");
    }
}

void CallbackDispatcher::WorkerLoop() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stopped || !m_Queue.empty(); });
        if (m_Stopped) return;
        std::function<void()> callback = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Set before unlocking, so WaitIdle cannot take the emptied queue for idle.
        m_Busy = true;
        lock.unlock();
        Run(callback);
        lock.lock();
        m_Busy = false;
        if (m_Queue.empty()) m_Idle.notify_all();
    }
}

}  // namespace engine::vendor
