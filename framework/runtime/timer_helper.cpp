/*
 * Collects timer ids and cancels them in reverse order; without a timer service the ids are simply
 * forgotten.
 */
#include "framework/runtime/timer_helper.h"

#include "framework/runtime/timer.h"

namespace fw {

void TimerHelper::Add(int id) {
    if (m_TimeItemList.empty()) m_TimeItemList.reserve(2);
    m_TimeItemList.push_back(id);
}

void TimerHelper::Clear() {
    Timer* timer = Timer::S();
    for (auto it = m_TimeItemList.rbegin(); it != m_TimeItemList.rend(); ++it) {
        if (timer) timer->Cancel(*it);
    }
    m_TimeItemList.clear();
}

}  // namespace fw
