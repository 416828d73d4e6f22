/*
 * Drives a heap whose elements record their own slot, and prints outcomes to be read rather than
 * stopping on a failure. The same items go through both build modes in min order; the second heap
 * then takes an insert, a score change, a switch to max order and a removal before it is emptied.
 * `items` owns the elements, while the heaps are handed pointers.
 */
#include "framework/util/self_check/binary_heap_test.h"

#include <array>
#include <string>
#include <vector>

namespace fw {

namespace {
constexpr std::array<int, 20> kScores = {35, 12, 78, 5,  61, 23, 90, 47, 8,  66,
                                         19, 54, 3,  81, 29, 72, 14, 40, 97, 58};
}  // namespace

void BinaryHeapTest::StartTest() {
    std::vector<IntWrap> items;
    // Without the reserve, a growing vector would move the elements and leave the addresses in
    // `array` dangling.
    items.reserve(kScores.size());
    std::vector<IntWrap*> array;
    for (int score : kScores) {
        array.push_back(&items.emplace_back(score));
    }
    BinaryHeap<IntWrap> heapNLog(10, eBinaryHeapSortMode::kMin);
    heapNLog.Insert(array, eBinaryHeapBuildMode::kNLog);
    // Built last, so the shared items' indexes name their slots in this heap.
    BinaryHeap<IntWrap> heap(10, eBinaryHeapSortMode::kMin);
    heap.Insert(array, eBinaryHeapBuildMode::kN);

    WriteBegin("BinaryHeap");
    IntWrap added(50);
    heap.Insert(&added);
    if (heap.GetElement(added.heapIndex()) == &added) {
        WriteLine("## Success: Find New Element In Index");
    } else {
        WriteLine("## Fail: Find New Element In Index");
    }

    IntWrap& changed = items[3];
    const int32_t oldIndex = changed.heapIndex();
    // 100 exceeds every other score (the array's highest is 97), so this item goes from one of the
    // smallest, 5, to the largest. Writing the field does not notify the heap, hence the explicit
    // rebuild.
    changed.m_SortValue = 100;
    changed.RebuildHeap(heap);
    WriteLine("## InserTest: OldIndex:{0}, newIndex:{1}", oldIndex, changed.heapIndex());
    if (heap.GetElement(changed.heapIndex()) == &changed) {
        WriteLine("## Success: Find Old Element In Index");
    } else {
        WriteLine("## Fail: Find Old Element In Index");
    }

    heap.Sort(eBinaryHeapSortMode::kMax);
    WriteLine("## InsertTest: NewIndex After Sort:{0}", changed.heapIndex());
    heap.RemoveAt(3);

    while (heap.HasValue()) {
        const IntWrap* item = heap.Pop();
        Write(item ? std::to_string(item->m_SortValue) + "     " : std::string("     NULL"));
    }
    WriteLine("");
    WriteEnd("BinaryHeap");
}

}  // namespace fw
