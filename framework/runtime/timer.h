#pragma once
// Delayed and repeating callbacks on the main thread. Two queues, one on real (unscaled) time and
// one on scaled game time, each a minimum-first heap of due times; each frame, every timer of each
// queue whose due time is strictly before that frame's clock value fires, in due order (equal due
// times in heap order, not posting order). A timer is known by its id, through which it can be
// found and cancelled. Once a minute of real time the service checks the local calendar and sends
// OnDateUpdate on the game-wide bus when the day changed.
//
// Posting reads the clock values of the last frame update, not the moment of posting. A re-posted
// timer is due its delay after the frame in which it fired, so lateness accumulates; a delay of 0
// fires at most once per frame. Main thread only, except TimeItem's id lookups.

#include "engine/core/runtime.h"
#include "engine/time/clock.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/runtime/time_item.h"
#include "framework/util/binary_heap.h"

namespace fw {

class Timer : public THostedSingleton<Timer> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/Timer"};

    Timer() : THostedSingleton(engine::kHookUpdate) {}

    // A real-time timer: first due `delay` seconds after the last update's real time, then every
    // `delay` seconds while repeats remain (-1 for ever, N > 0 N times, 0 once). Returns its id.
    int Post2Really(Run<int> callback, float delay, int repeat = 1);
    // A real-time timer firing once at a local wall-clock moment: the difference from now in whole
    // seconds, truncated toward zero; a moment one second or more in the past writes the warning
    // "Timer Set Pass Time..." and counts as 0.
    int Post2Really(Run<int> callback, const engine::DateTime& toTime);
    // The same on scaled game time (a time scale of 0 holds it).
    int Post2Scale(Run<int> callback, float delay, int repeat = 1);
    // False when no item holds the id; otherwise disables it (if still enabled) and returns true.
    bool Cancel(int id) { return TimeItem::CancelByID(id); }

    // The clock values of the last update, seconds; -1 before initialisation.
    float currentScaleTime() const { return m_CurrentScaleTime; }
    float currentUnScaleTime() const { return m_CurrentUnScaleTime; }

    // Empties both queues; their items are dropped (they keep their ids and never fire).
    void ResetMgr();
    // Reads both clocks into the current-time values.
    void StartMgr();
    void Dump() {}

    // Empties the queues, reads the clocks and the day, and starts the date checker.
    void OnSingletonInit() override;
    // Unscaled seconds until the first timer of either queue is due (infinity when none waits).
    double SecondsUntilDue() const;

protected:
    void Update() override;
    // Returns every queued item to the pool, so none stays findable after the service is gone.
    void OnDestroy() override;

private:
    int Post(BinaryHeap<TimeItem>& heap, float now, Run<int> callback, float delay, int repeat);
    // Fires the due items of one queue; `now` is the current-time value of that queue.
    void UpdateHeap(BinaryHeap<TimeItem>& heap, const float& now);
    void CheckDate(int tick);
    static int TodayDayOfYear();

    BinaryHeap<TimeItem> m_UnScaleTimeHeap{128, eBinaryHeapSortMode::kMin};
    BinaryHeap<TimeItem> m_ScaleTimeHeap{128, eBinaryHeapSortMode::kMin};
    float m_CurrentUnScaleTime = -1;
    float m_CurrentScaleTime = -1;
    int m_LastDay4Year = 0;
    engine::Runtime* m_Runtime = nullptr;
    int m_WakeSource = 0;
};

}  // namespace fw
