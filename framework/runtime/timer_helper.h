#pragma once
// A list of timer ids that its owner cancels together. Main thread only.

#include <vector>

namespace fw {

class TimerHelper {
public:
    TimerHelper() = default;

    // Keeps the id for Clear.
    void Add(int id);
    // Cancels every kept timer through the timer service, last added first, and forgets them.
    void Clear();

private:
    std::vector<int> m_TimeItemList;
};

}  // namespace fw
