#pragma once
// One posted timer of the timer service (timer.h): its callback, delay, repeat count and due time.
// Items come from and go back to ObjectPool<TimeItem>. While posted an item has an id (1, 2, 3,
// ... in order of posting, never reused in a process) and sits in the process-wide id map, which
// owns it; GetTimeItemByID and Cancel are safe from any thread through that map's lock. The rest
// belongs to the main thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/delegate.h"
#include "framework/runtime/cacheable.h"
#include "framework/util/binary_heap.h"

namespace fw {

// A callback taking one value; timers pass the tick count (1 at the first firing, then 2, ...).
// One bound to an engine object with Delegate::Bind is skipped once that object is gone.
template <class T>
using Run = engine::Delegate<void(T)>;

class TimeItem final : public IBinaryHeapElement, public ICacheAble, public std::enable_shared_from_this<TimeItem> {
public:
    TimeItem() = default;
    TimeItem(const TimeItem&) = delete;
    TimeItem& operator=(const TimeItem&) = delete;

    // An item from the pool, Set with these values.
    static std::shared_ptr<TimeItem> Allocate(Run<int> callback, float delayTime, int repeatCount);
    // The posted item holding the id, or null (never posted, or finished and back in the pool).
    static std::shared_ptr<TimeItem> GetTimeItemByID(int id);
    // Cancels the item holding the id; false when none does.
    static bool CancelByID(int id);

    // Stores the callback, the delay (seconds; a negative one counts as 0) and the repeat count
    // (-1 for ever, N > 0 fires N times, 0 once), sets the tick count to 0 and gives the item a
    // new id.
    void Set(Run<int> callback, float delayTime, int repeatCount);
    // If enabled, drops the callback and disables the item; it stays in its heap until it reaches
    // the top, when the timer service removes it without firing it.
    void Cancel();
    // Calls the callback (when set) with the next tick count, its exception's message going to the
    // engine's error log, then counts a repeat down when above 0.
    void Fire();

    int id() const { return m_ID; }
    void id(int value) { m_ID = value; }
    float sortScore() const override { return m_SortScore; }
    void sortScore(float dueTime) { m_SortScore = dueTime; }
    std::int32_t heapIndex() const override { return m_HeapIndex; }
    void heapIndex(std::int32_t slot) override { m_HeapIndex = slot; }
    bool isEnable() const { return m_IsEnable.load(std::memory_order_acquire); }
    bool cacheFlag() const override { return m_IsCache; }
    void cacheFlag(bool cached) override { m_IsCache = cached; }
    float DelayTime() const { return m_DelayTime; }
    int RepeatCount() const { return m_RepeatCount; }
    bool NeedRepeat() const { return m_RepeatCount != 0; }

    // Drops the callback, zeroes the ticks, re-enables, unregisters the id and sets it to -1.
    void OnCacheReset() override;
    // Returns the item to the pool.
    void Recycle2Cache();

private:
    Run<int> TakeCallbackLocked();

    float m_DelayTime = 0;
    std::atomic<bool> m_IsEnable{true};
    int m_RepeatCount = 0;
    float m_SortScore = 0;  // due time, seconds on its queue's clock
    Run<int> m_Callback;    // guarded by the id map's lock
    int m_CallbackTick = 0;
    std::int32_t m_HeapIndex = 0;
    bool m_IsCache = false;
    int m_ID = -1;
};

}  // namespace fw
