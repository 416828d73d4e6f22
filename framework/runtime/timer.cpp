/*
 * Keeps two heaps of timers ordered by due time, one per clock, and fires the due ones from each
 * frame's Update. Posting takes an item from the pool, stamps it with clock value plus delay and
 * queues a raw pointer, while the id map owns the item until it is recycled. A wake source tells
 * the runtime how long it may rest before the next timer. The service's own repeating timer
 * watches for a change of day.
 */
#include "framework/runtime/timer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/util/log.h"

namespace fw {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;  // 100 ns ticks
}

void Timer::OnSingletonInit() {
    m_UnScaleTimeHeap.Clear();
    m_ScaleTimeHeap.Clear();
    // The clocks must be read before the post below: from the initial -1, the 60-second check
    // would be due at 59 instead of 60 seconds after now.
    StartMgr();
    m_LastDay4Year = TodayDayOfYear();
    Post2Really(Run<int>::Bind(this, &Timer::CheckDate), 60, -1);
    // A repeated initialisation keeps the wake source it already has.
    if (!m_WakeSource) {
        m_Runtime = &engine::Runtime::Current();
        m_WakeSource = m_Runtime->AddWakeSource([this] { return SecondsUntilDue(); });
    }
}

double Timer::SecondsUntilDue() const {
    // A timer fires in the first frame whose clock is past its due time.
    constexpr double kPast = 1e-3;
    double soonest = std::numeric_limits<double>::infinity();
    if (const TimeItem* top = m_UnScaleTimeHeap.Top()) soonest = top->sortScore() - m_CurrentUnScaleTime + kPast;
    const float scale = engine::Time::TimeScale();
    // At scale 0 the scaled clock stands still, so its queue sets no wake time, and the division
    // is avoided. At scale 2, a timer 3 scaled seconds ahead gives 3.001 / 2, about 1.5 real
    // seconds.
    if (const TimeItem* top = m_ScaleTimeHeap.Top(); top && scale > 0) {
        soonest = std::min(soonest, (top->sortScore() - m_CurrentScaleTime + kPast) / scale);
    }
    return std::max(0.0, soonest);
}

void Timer::StartMgr() {
    m_CurrentUnScaleTime = engine::Time::UnscaledTime();
    m_CurrentScaleTime = engine::Time::TimeSinceStart();
}

int Timer::Post2Really(Run<int> callback, float delay, int repeat) {
    return Post(m_UnScaleTimeHeap, m_CurrentUnScaleTime, std::move(callback), delay, repeat);
}

int Timer::Post2Scale(Run<int> callback, float delay, int repeat) {
    return Post(m_ScaleTimeHeap, m_CurrentScaleTime, std::move(callback), delay, repeat);
}

int Timer::Post2Really(Run<int> callback, const engine::DateTime& toTime) {
    const std::int64_t targetMicros =
        engine::Clock::FromLocal(toTime.year, toTime.month, toTime.day, toTime.hour, toTime.minute, toTime.second) +
        std::int64_t{toTime.millisecond} * 1000;
    // Microseconds times 10 give 100 ns ticks. A moment 90.7 s ahead is 907,000,000 ticks and
    // becomes 90 s; one 0.5 s past is -5,000,000 ticks and becomes 0 without the warning.
    const std::int64_t ticks = (targetMicros - engine::Runtime::Current().WallClock().NowUtcMicros()) * 10;
    std::int64_t seconds = 0;
    if (ticks <= -kTicksPerSecond) {
        Log::w("Timer Set Pass Time...");
    } else {
        seconds = ticks / kTicksPerSecond;
    }
    return Post2Really(std::move(callback), static_cast<float>(seconds));
}

int Timer::Post(BinaryHeap<TimeItem>& heap, float now, Run<int> callback, float delay, int repeat) {
    const std::shared_ptr<TimeItem> item = TimeItem::Allocate(std::move(callback), delay, repeat);
    // Uses the item's delay, not the argument, because Set has raised a negative delay to 0.
    item->sortScore(now + item->DelayTime());
    heap.Insert(item.get());  // the id map owns the item while it is queued
    return item->id();
}

void Timer::ResetMgr() {
    m_UnScaleTimeHeap.Clear();
    m_ScaleTimeHeap.Clear();
}

void Timer::Update() {
    StartMgr();
    UpdateHeap(m_UnScaleTimeHeap, m_CurrentUnScaleTime);
    UpdateHeap(m_ScaleTimeHeap, m_CurrentScaleTime);
}

void Timer::UpdateHeap(BinaryHeap<TimeItem>& heap, const float& now) {
    while (TimeItem* top = heap.Top()) {
        if (!top->isEnable()) {
            heap.Pop();
            top->Recycle2Cache();
            continue;
        }
        // The strict comparison ends the loop: a timer with delay 0, re-queued or posted by a
        // callback, is due exactly at now and waits for a later frame.
        if (!(top->sortScore() < now)) {
            break;
        }
        // Popped before firing, so callbacks that post timers change a heap this item is no longer
        // in.
        heap.Pop();
        top->Fire();
        // Fire has already counted down: a repeat of 3 leaves 2, 1, then 0 and so fires three
        // times, while -1 stays as it is. The enabled check catches a callback that cancelled its
        // own timer.
        if (top->isEnable() && top->RepeatCount() != 0) {
            top->sortScore(now + top->DelayTime());
            heap.Insert(top);
        } else {
            top->Recycle2Cache();
        }
    }
}

void Timer::OnDestroy() {
    // Removed first, since the wake callback captures this service.
    if (m_WakeSource) m_Runtime->RemoveWakeSource(m_WakeSource);
    m_WakeSource = 0;
    for (BinaryHeap<TimeItem>* heap : {&m_UnScaleTimeHeap, &m_ScaleTimeHeap}) {
        while (TimeItem* item = heap->Pop()) {
            item->Recycle2Cache();
        }
    }
}

int Timer::TodayDayOfYear() { return engine::Runtime::Current().WallClock().LocalNow().dayOfYear; }

void Timer::CheckDate(int /*tick*/) {
    const int today = TodayDayOfYear();
    if (today != m_LastDay4Year) {
        m_LastDay4Year = today;
        EnumEventSystem::S().Send(EngineEventID::OnDateUpdate);
    }
}

}  // namespace fw
