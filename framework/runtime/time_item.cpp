#include "framework/runtime/time_item.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "framework/runtime/object_pool.h"

namespace fw {

namespace {

std::atomic<int> s_NextID{0};

// Posted items by id, owning them. Freed map nodes are kept for reuse, so posting and finishing
// timers allocates nothing once the map has grown to its working size.
struct TimeItemMap {
    using Map = std::unordered_map<int, std::shared_ptr<TimeItem>>;
    std::mutex lock;
    Map items;
    std::vector<Map::node_type> spare;
};

TimeItemMap& s_TimeItemMap() {
    static TimeItemMap map;
    return map;
}

}  // namespace

std::shared_ptr<TimeItem> TimeItem::Allocate(Run<int> callback, float delayTime, int repeatCount) {
    std::shared_ptr<TimeItem> item = ObjectPool<TimeItem>::S().Allocate();
    item->Set(std::move(callback), delayTime, repeatCount);
    return item;
}

std::shared_ptr<TimeItem> TimeItem::GetTimeItemByID(int id) {
    TimeItemMap& map = s_TimeItemMap();
    const std::lock_guard lock(map.lock);
    const auto it = map.items.find(id);
    return it == map.items.end() ? nullptr : it->second;
}

bool TimeItem::CancelByID(int id) {
    TimeItemMap& map = s_TimeItemMap();
    Run<int> dropped;  // destroyed after the lock is released
    {
        const std::lock_guard lock(map.lock);
        const auto it = map.items.find(id);
        if (it == map.items.end()) {
            return false;
        }
        dropped = it->second->TakeCallbackLocked();
    }
    return true;
}

void TimeItem::Set(Run<int> callback, float delayTime, int repeatCount) {
    m_DelayTime = std::max(delayTime, 0.0f);
    m_RepeatCount = repeatCount;
    m_CallbackTick = 0;
    m_ID = ++s_NextID;
    TimeItemMap& map = s_TimeItemMap();
    try {
        const std::lock_guard lock(map.lock);
        m_Callback = std::move(callback);
        if (map.spare.empty()) {
            map.items.emplace(m_ID, shared_from_this());
        } else {
            TimeItemMap::Map::node_type node = std::move(map.spare.back());
            map.spare.pop_back();
            node.key() = m_ID;
            node.mapped() = shared_from_this();
            map.items.insert(std::move(node));
        }
    } catch (const std::exception& error) {
        // Out of memory: the item keeps its id without being findable.
        engine::log::Error("{}", error.what());
    }
}

Run<int> TimeItem::TakeCallbackLocked() {
    if (!m_IsEnable.load(std::memory_order_relaxed)) {
        return {};
    }
    m_IsEnable.store(false, std::memory_order_release);
    return std::exchange(m_Callback, Run<int>());
}

void TimeItem::Cancel() {
    TimeItemMap& map = s_TimeItemMap();
    Run<int> dropped;
    const std::lock_guard lock(map.lock);
    dropped = TakeCallbackLocked();
}

void TimeItem::Fire() {
    TimeItemMap& map = s_TimeItemMap();
    // Taken out for the call, so a Cancel meanwhile (from the callback or another thread) never
    // destroys the callback while it runs; put back only when the item is still enabled.
    Run<int> callback;
    {
        const std::lock_guard lock(map.lock);
        callback = std::move(m_Callback);
        m_Callback = Run<int>();
    }
    if (callback) {
        ++m_CallbackTick;
        try {
            callback(m_CallbackTick);
        } catch (const std::exception& error) {
            engine::log::Error("{}", error.what());
        } catch (...) {
            engine::log::Error("unknown exception");
        }
        const std::lock_guard lock(map.lock);
        if (isEnable()) {
            m_Callback = std::move(callback);
        }
    }
    if (m_RepeatCount > 0) {
        --m_RepeatCount;
    }
}

void TimeItem::OnCacheReset() {
    TimeItemMap& map = s_TimeItemMap();
    Run<int> dropped;
    std::shared_ptr<TimeItem> owner;  // the map's reference, released after the lock
    {
        const std::lock_guard lock(map.lock);
        dropped = std::exchange(m_Callback, Run<int>());
        m_IsEnable.store(true, std::memory_order_release);
        if (auto node = map.items.extract(m_ID)) {
            owner = std::move(node.mapped());
            map.spare.push_back(std::move(node));
        }
    }
    m_CallbackTick = 0;
    m_HeapIndex = 0;
    m_ID = -1;
}

void TimeItem::Recycle2Cache() { ObjectPool<TimeItem>::S().Recycle(shared_from_this()); }

}  // namespace fw
