#pragma once
// Array-backed binary heap of items that carry their own score and are told the slot that holds
// them. Slot 0 is never used; the items occupy slots 1 to the last child index, the children of
// slot i are 2i and 2i + 1 and its parent is i / 2.
//
// The heap does not own its items: it stores non-owning pointers, and every item must outlive its
// stay in the heap. Slots above the last child may still point at items that left; nothing reads
// them. One thread uses a heap.

#include "framework/util/null_reference_error.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace fw {

enum class eBinaryHeapSortMode : int32_t {
    kMin = 0,  // the smallest score is at the top
    kMax = 1,  // the largest score is at the top
};

enum class eBinaryHeapBuildMode : int32_t {
    kNLog = 1,  // items are added one by one, each sifted up
    kN = 2,     // items are appended whole, then the heap is rebuilt bottom-up
};

template <class T>
class BinaryHeap;

// The contract of a heap item. The heap reads `sortScore` at every comparison and writes
// `heapIndex` whenever it stores the item in a slot.
class IBinaryHeapElement {
public:
    virtual ~IBinaryHeapElement() = default;

    virtual float sortScore() const = 0;
    virtual int32_t heapIndex() const = 0;
    virtual void heapIndex(int32_t slot) = 0;

    // Restores the heap's order around this item after its score changed.
    template <class T>
    void RebuildHeap(BinaryHeap<T>& heap) {
        heap.RebuildAtIndex(heapIndex());
    }
};

namespace detail {
// Slot count after growth by the heap's rule (at least 4 more, else 1.6 times, half to even).
int32_t BinaryHeapGrownSize(int32_t length);
// Throws when `size` slots are more than a heap may hold.
void CheckBinaryHeapSize(int64_t size);
extern const char* const kBinaryHeapNullMessage;
}  // namespace detail

template <class T>
class BinaryHeap {
public:
    // An empty heap whose array has exactly `minSize` slots (so `minSize` - 1 items fit before
    // it grows).
    BinaryHeap(int32_t minSize, eBinaryHeapSortMode sortMode) : m_SortMode(sortMode) {
        if (minSize < 0) {
            throw std::out_of_range("BinaryHeap minSize is negative");
        }
        m_Array.assign(static_cast<size_t>(minSize), nullptr);
    }

    // A heap built from `items` in one bottom-up pass.
    BinaryHeap(std::span<T* const> items, eBinaryHeapSortMode sortMode) : m_SortMode(sortMode) {
        m_Array.assign(items.size() + 1, nullptr);
        Insert(items, eBinaryHeapBuildMode::kN);
    }

    // Empties the heap into a fresh array of 10 slots; the sort mode stays.
    void Clear() {
        m_Array.assign(10, nullptr);
        m_LastChildIndex = 0;
    }

    void Insert(T* item) {
        if (item == nullptr) {
            throw NullReferenceError(detail::kBinaryHeapNullMessage);
        }
        const int32_t index = m_LastChildIndex + 1;
        if (index >= ArrayLength()) {
            ResizeArray(-1);
        }
        m_LastChildIndex = index;
        m_Array[static_cast<size_t>(index)] = item;
        ProcolateUp(index);
    }

    // kNLog inserts the items one by one (a null item throws at its turn; the ones before it
    // stay). Any other mode appends them and rebuilds bottom-up; a null item among them throws
    // before anything changes.
    void Insert(std::span<T* const> items, eBinaryHeapBuildMode buildMode) {
        const bool whole = buildMode != eBinaryHeapBuildMode::kNLog;
        if (whole) {
            for (T* item : items) {
                if (item == nullptr) {
                    throw NullReferenceError(detail::kBinaryHeapNullMessage);
                }
            }
        }
        const int64_t needed = int64_t{m_LastChildIndex} + static_cast<int64_t>(items.size()) + 1;
        if (needed >= ArrayLength()) {
            detail::CheckBinaryHeapSize(needed);
            ResizeArray(static_cast<int32_t>(needed));
        }
        if (!whole) {
            for (T* item : items) {
                Insert(item);
            }
            return;
        }
        for (T* item : items) {
            m_Array[static_cast<size_t>(++m_LastChildIndex)] = item;
        }
        for (int32_t i = 1; i <= m_LastChildIndex; ++i) {
            m_Array[static_cast<size_t>(i)]->heapIndex(i);
        }
        Rebuild();
    }

    // Removes and returns the top item; null when empty. The popped item keeps its last index.
    T* Pop() {
        if (m_LastChildIndex < 1) {
            return nullptr;
        }
        T* top = m_Array[1];
        m_Array[1] = m_Array[static_cast<size_t>(m_LastChildIndex)];
        --m_LastChildIndex;
        ProcolateDown(1);
        return top;
    }

    T* Top() const { return m_LastChildIndex < 1 ? nullptr : m_Array[1]; }

    void Sort(eBinaryHeapSortMode sortMode) {
        if (sortMode == m_SortMode) {
            return;
        }
        m_SortMode = sortMode;
        Rebuild();
    }

    void SortAsCurrentMode() { Rebuild(); }

    // Restores the order around one slot whose item's score changed. Indexes above the last item
    // do nothing; a negative index throws std::out_of_range.
    void RebuildAtIndex(int32_t index) {
        CheckIndex(index);
        if (index > m_LastChildIndex) {
            return;
        }
        if (index > 1 && IsBetter(At(index), At(index / 2))) {
            ProcolateUp(index);
        } else {
            ProcolateDown(index);
        }
    }

    // Removes the item at a slot; slots outside 1..last do nothing. The removed item keeps its
    // old index.
    void RemoveAt(int32_t index) {
        if (index < 1 || index > m_LastChildIndex) {
            return;
        }
        if (index == m_LastChildIndex) {
            m_Array[static_cast<size_t>(index)] = nullptr;
            --m_LastChildIndex;
            return;
        }
        T* last = m_Array[static_cast<size_t>(m_LastChildIndex)];
        --m_LastChildIndex;
        m_Array[static_cast<size_t>(index)] = last;
        last->heapIndex(index);
        RebuildAtIndex(index);
    }

    // The item at a slot; null for slot 0 and above the last item. A negative index throws
    // std::out_of_range.
    T* GetElement(int32_t index) const {
        CheckIndex(index);
        return index > m_LastChildIndex ? nullptr : At(index);
    }

    bool HasValue() const { return m_LastChildIndex > 0; }

    // Resizes the array to `newSize` slots, or grows it by the rule when `newSize` is negative.
    // Every slot keeps its position. Throws std::runtime_error above 2^30 slots, leaving the
    // array as it was.
    void ResizeArray(int32_t newSize) {
        const int32_t size = newSize < 0 ? detail::BinaryHeapGrownSize(ArrayLength()) : newSize;
        detail::CheckBinaryHeapSize(size);
        m_Array.resize(static_cast<size_t>(size), nullptr);
    }

    // Number of slots in the backing array (slot 0 included); not the number of items.
    int32_t ArrayLength() const { return static_cast<int32_t>(m_Array.size()); }

private:
    // The slot's item; null for slots past the array (slot 0 of an array of no slots).
    T* At(int64_t index) const {
        return index < ArrayLength() ? m_Array[static_cast<size_t>(index)] : nullptr;
    }

    static void CheckIndex(int32_t index) {
        if (index < 0) {
            throw std::out_of_range("BinaryHeap index out of range");
        }
    }

    // Strictly better: equal scores are never better than each other.
    bool IsBetter(const T* a, const T* b) const {
        return m_SortMode == eBinaryHeapSortMode::kMin ? a->sortScore() < b->sortScore()
                                                       : a->sortScore() > b->sortScore();
    }

    void Rebuild() {
        if (m_LastChildIndex < 2) {
            return;
        }
        for (int32_t i = m_LastChildIndex / 2; i >= 1; --i) {
            ProcolateDown(i);
        }
    }

    void ProcolateUp(int32_t index) {
        T* item = At(index);
        if (item == nullptr) {
            return;
        }
        while (index > 1 && IsBetter(item, At(index / 2))) {
            T* parent = At(index / 2);
            m_Array[static_cast<size_t>(index)] = parent;
            parent->heapIndex(index);
            index /= 2;
        }
        m_Array[static_cast<size_t>(index)] = item;
        item->heapIndex(index);
    }

    void ProcolateDown(int32_t index) {
        T* item = At(index);
        if (item == nullptr) {
            return;
        }
        // 64-bit child slots: twice a slot near 2^30 does not fit in 32 bits.
        for (int64_t child = int64_t{index} * 2; child <= m_LastChildIndex; child = int64_t{index} * 2) {
            if (child < m_LastChildIndex && IsBetter(At(child + 1), At(child))) {
                ++child;
            }
            if (!IsBetter(At(child), item)) {
                break;
            }
            T* moved = At(child);
            m_Array[static_cast<size_t>(index)] = moved;
            moved->heapIndex(index);
            index = static_cast<int32_t>(child);
        }
        m_Array[static_cast<size_t>(index)] = item;
        item->heapIndex(index);
    }

    std::vector<T*> m_Array;  // non-owning; slot 0 unused
    int32_t m_LastChildIndex = 0;
    eBinaryHeapSortMode m_SortMode;
};

}  // namespace fw
