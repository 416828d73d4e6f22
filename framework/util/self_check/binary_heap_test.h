#pragma once
// Self-check of the binary heap: array builds, insert and look-up by index, a score change,
// re-sorting, removal, and popping in order.

#include "framework/util/binary_heap.h"
#include "framework/util/self_check/test_unit.h"

namespace fw {

class BinaryHeapTest : public BaseTestUnit {
public:
    class IntWrap : public IBinaryHeapElement {
    public:
        explicit IntWrap(int sortValue) : m_SortValue(sortValue) {}
        float sortScore() const override { return static_cast<float>(m_SortValue); }
        int32_t heapIndex() const override { return m_HeapIndex; }
        void heapIndex(int32_t slot) override { m_HeapIndex = slot; }

        int m_SortValue;
        int32_t m_HeapIndex = 0;
    };

    void StartTest() override;
};

}  // namespace fw
