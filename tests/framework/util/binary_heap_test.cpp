/*
 * The tests drive BinaryHeap with items whose scores are known and check the order in which they
 * come out, the slot number stored in them and the size of the array. The heap works on raw
 * pointers and writes an item's slot back through heapIndex, so the items must outlive it. Slots
 * count from 1 and the children of slot i are 2i and 2i + 1; ExpectHeapInvariant walks that
 * layout, and PopScores empties the heap to show the full order. The rest covers growth, ties,
 * removal, changed scores, and null or out-of-range input.
 */
#include "framework/util/binary_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using fw::BinaryHeap;
using fw::eBinaryHeapBuildMode;
using fw::eBinaryHeapSortMode;

// The index stays -1 until a heap stores one. SetScore changes the number alone, so an item
// already in a heap must be moved with RebuildHeap afterwards.
class Item : public fw::IBinaryHeapElement {
public:
    explicit Item(float score) : m_Score(score) {}
    float sortScore() const override { return m_Score; }
    int32_t heapIndex() const override { return m_Index; }
    void heapIndex(int32_t slot) override { m_Index = slot; }
    void SetScore(float score) { m_Score = score; }

private:
    float m_Score;
    int32_t m_Index = -1;
};

// The items live behind unique_ptr so that their addresses stay the same while the vector grows;
// pointers can then be handed to a heap.
struct Items {
    explicit Items(const std::vector<float>& scores) {
        for (float score : scores) {
            owned.push_back(std::make_unique<Item>(score));
            pointers.push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<Item>> owned;
    std::vector<Item*> pointers;
};

// Checks order and indexes of every filled slot; returns the number of items.
int ExpectHeapInvariant(const BinaryHeap<Item>& heap, eBinaryHeapSortMode mode) {
    int count = 0;
    // Slot 0 holds no item, so the walk starts at 1 and ends at the first null, which relies on
    // GetElement returning null past the last item.
    for (int32_t i = 1; heap.GetElement(i) != nullptr; ++i) {
        const Item* item = heap.GetElement(i);
        EXPECT_EQ(item->heapIndex(), i) << "slot " << i;
        if (i > 1) {
            // Integer division finds the parent: slots 2 and 3 both give 1, slots 6 and 7 both
            // give 3.
            const float parent = heap.GetElement(i / 2)->sortScore();
            if (mode == eBinaryHeapSortMode::kMin) {
                EXPECT_GE(item->sortScore(), parent) << "slot " << i;
            } else {
                EXPECT_LE(item->sortScore(), parent) << "slot " << i;
            }
        }
        count = i;
    }
    return count;
}

std::vector<float> PopScores(BinaryHeap<Item>& heap) {
    std::vector<float> scores;
    // Pop returns null on an empty heap, which ends the loop and leaves the heap empty.
    while (const Item* item = heap.Pop()) {
        scores.push_back(item->sortScore());
    }
    return scores;
}

TEST(BinaryHeap, GrowthRuleTable) {
    // The pairs fit the larger of n + 4 and n * 1.6 rounded to the nearest integer: 5 gives 9
    // rather than 8, 8 gives 13 (12.8), and 42 gives 67 (67.2).
    const std::pair<int32_t, int32_t> table[] = {{0, 4},   {1, 5},    {5, 9},    {8, 13},  {10, 16},
                                                 {16, 26}, {42, 67},  {128, 205}, {205, 328}};
    for (auto [from, to] : table) {
        BinaryHeap<Item> heap(from, eBinaryHeapSortMode::kMin);
        // With -1 the heap picks the next size by its own growth rule.
        heap.ResizeArray(-1);
        EXPECT_EQ(heap.ArrayLength(), to) << "from " << from;
    }
}

TEST(BinaryHeap, GrowsOnlyWhenTheLastSlotIsTaken) {
    for (auto [slots, grown] : {std::pair{10, 16}, std::pair{128, 205}, std::pair{0, 4}}) {
        // The zero-slot case still inserts one item, hence at least one is made.
        Items items(std::vector<float>(static_cast<size_t>(std::max(slots, 1)), 1.0f));
        BinaryHeap<Item> heap(slots, eBinaryHeapSortMode::kMin);
        // Slot 0 is unused, so 10 slots hold 9 items. The loop inserts those 9 and the length must
        // still be 10; the tenth item then makes it 16. With 0 slots the loop does nothing and the
        // first insert gives 4.
        for (int i = 0; i + 1 < slots; ++i) {
            heap.Insert(items.pointers[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(heap.ArrayLength(), slots);
        heap.Insert(items.pointers.back());
        EXPECT_EQ(heap.ArrayLength(), grown) << slots << " slots";
    }
}

TEST(BinaryHeap, EqualScoresNeverSwap) {
    Item a(1), b(1);
    BinaryHeap<Item> heap(10, eBinaryHeapSortMode::kMin);
    heap.Insert(&a);
    heap.Insert(&b);
    EXPECT_EQ(heap.Top(), &a);

    // After popping the top, the two equal children compete: the left one rises.
    Item top(0), left(5), right(5), last(9);
    BinaryHeap<Item> second(10, eBinaryHeapSortMode::kMin);
    for (Item* item : {&top, &left, &right, &last}) {
        second.Insert(item);
    }
    // The slots now hold top, left, right, last. Once top is gone, last (9) is larger than both
    // fives and cannot lead; taking the left child on a tie puts left in slot 1 and leaves right
    // in slot 3.
    ASSERT_EQ(second.GetElement(2), &left);
    EXPECT_EQ(second.Pop(), &top);
    EXPECT_EQ(second.Top(), &left);
    EXPECT_EQ(left.heapIndex(), 1);
    EXPECT_EQ(second.GetElement(3), &right);
}

TEST(BinaryHeap, SortSwitchesModeAndSameModeChangesNothing) {
    // 1, 5, 3 is already a valid min-heap but not a sorted list, so a repeated kMin sort that did
    // any work could show up as a changed slot. Switching to kMax has to bring 5 to the top.
    Items items({1, 5, 3});
    BinaryHeap<Item> heap(10, eBinaryHeapSortMode::kMin);
    heap.Insert(items.pointers, eBinaryHeapBuildMode::kNLog);
    heap.Sort(eBinaryHeapSortMode::kMin);
    EXPECT_EQ(heap.GetElement(1), items.pointers[0]);
    EXPECT_EQ(heap.GetElement(2), items.pointers[1]);
    EXPECT_EQ(heap.GetElement(3), items.pointers[2]);
    heap.Sort(eBinaryHeapSortMode::kMax);
    EXPECT_EQ(heap.Top()->sortScore(), 5);
    ExpectHeapInvariant(heap, eBinaryHeapSortMode::kMax);
}

TEST(BinaryHeap, ArrayBuildSetsEveryIndexAndOrders) {
    for (auto mode : {eBinaryHeapBuildMode::kN, eBinaryHeapBuildMode::kNLog}) {
        // Descending input is the worst start for a min-heap, so items have to move in both build
        // modes.
        Items items({5, 4, 3, 2, 1});
        BinaryHeap<Item> heap(1, eBinaryHeapSortMode::kMin);
        heap.Insert(items.pointers, mode);
        // Five items need six slots, because slot 0 stays empty.
        EXPECT_EQ(heap.ArrayLength(), 6);
        EXPECT_EQ(heap.Top()->sortScore(), 1);
        EXPECT_EQ(ExpectHeapInvariant(heap, eBinaryHeapSortMode::kMin), 5);
    }
    // The array constructor builds whole, including items that never move.
    Items items({1, 2, 3});
    BinaryHeap<Item> heap(items.pointers, eBinaryHeapSortMode::kMin);
    EXPECT_EQ(heap.ArrayLength(), 4);
    EXPECT_EQ(ExpectHeapInvariant(heap, eBinaryHeapSortMode::kMin), 3);
}

TEST(BinaryHeap, PopsInScoreOrder) {
    std::vector<float> scores;
    uint32_t state = 12345;
    for (int i = 0; i < 300; ++i) {
        // A fixed seed and wrapping unsigned arithmetic give the same scores on each run. The
        // shift binds tighter than &, so a score lies in 0 to 63, and 300 of them must repeat.
        state = state * 214013u + 2531011u;
        scores.push_back(static_cast<float>(state >> 16 & 63));  // many ties
    }
    for (auto mode : {eBinaryHeapSortMode::kMin, eBinaryHeapSortMode::kMax}) {
        for (auto build : {eBinaryHeapBuildMode::kN, eBinaryHeapBuildMode::kNLog}) {
            Items items(scores);
            BinaryHeap<Item> heap(10, mode);
            heap.Insert(items.pointers, build);
            ExpectHeapInvariant(heap, mode);
            std::vector<float> expected = scores;
            std::sort(expected.begin(), expected.end());
            if (mode == eBinaryHeapSortMode::kMax) {
                std::reverse(expected.begin(), expected.end());
            }
            // Scores are compared instead of items, since equal scores may come out in either
            // order.
            EXPECT_EQ(PopScores(heap), expected);
            EXPECT_FALSE(heap.HasValue());
        }
    }
}

TEST(BinaryHeap, RemoveAtKeepsOrderAndIgnoresOutsideSlots) {
    Items items({1, 2, 3, 4, 5, 6, 7});
    BinaryHeap<Item> heap(10, eBinaryHeapSortMode::kMin);
    heap.Insert(items.pointers, eBinaryHeapBuildMode::kNLog);
    // Indexed by slot like the heap, so entry 0 stays unset and unread.
    const Item* before[8];
    for (int i = 1; i <= 7; ++i) {
        before[i] = heap.GetElement(i);
    }
    // Slot 0 and slot 8, one past the seven items, are ignored without an exception.
    heap.RemoveAt(0);
    heap.RemoveAt(8);
    heap.RemoveAt(7);  // the last slot: the others stay where they are
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(heap.GetElement(i), before[i]);
    }
    EXPECT_EQ(heap.GetElement(7), nullptr);
    // Taking the top out leaves 2 to 6, as 7 went with the last slot above.
    heap.RemoveAt(1);
    EXPECT_EQ(ExpectHeapInvariant(heap, eBinaryHeapSortMode::kMin), 5);
    EXPECT_EQ(PopScores(heap), (std::vector<float>{2, 3, 4, 5, 6}));
}

TEST(BinaryHeap, RebuildHeapAfterScoreChangeMovesItem) {
    Items items({10, 20, 30, 40, 50, 60});
    BinaryHeap<Item> heap(10, eBinaryHeapSortMode::kMin);
    heap.Insert(items.pointers, eBinaryHeapBuildMode::kN);
    Item* last = items.pointers[5];
    // The item sits in slot 6. Score 0 lifts it past 30 in slot 3 and 10 in slot 1; score 100
    // later sinks it back below both, so one call has to handle both directions.
    last->SetScore(0);
    last->RebuildHeap(heap);
    EXPECT_EQ(heap.Top(), last);
    last->SetScore(100);
    last->RebuildHeap(heap);
    ExpectHeapInvariant(heap, eBinaryHeapSortMode::kMin);
    EXPECT_EQ(PopScores(heap), (std::vector<float>{10, 20, 30, 40, 50, 100}));
}

TEST(BinaryHeap, NullInsertsThrowAndLeaveTheHeapAsDescribed) {
    Item a(1), b(2);
    BinaryHeap<Item> heap(10, eBinaryHeapSortMode::kMin);
    try {
        heap.Insert(nullptr);
        FAIL() << "no throw";
    } catch (const fw::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "BinaryHeap Not Support Insert Null Object");
    }
    EXPECT_FALSE(heap.HasValue());

    std::vector<Item*> withNull = {&a, nullptr, &b};
    // kNLog inserts one item after another: a is in before the null throws, and b is not reached.
    EXPECT_THROW(heap.Insert(withNull, eBinaryHeapBuildMode::kNLog), fw::NullReferenceError);
    EXPECT_EQ(heap.Top(), &a);  // the items before the null one stay
    EXPECT_EQ(heap.GetElement(2), nullptr);

    // A whole build checks every item first and adds nothing.
    BinaryHeap<Item> whole(10, eBinaryHeapSortMode::kMin);
    EXPECT_THROW(whole.Insert(withNull, eBinaryHeapBuildMode::kN), fw::NullReferenceError);
    EXPECT_FALSE(whole.HasValue());
}

TEST(BinaryHeap, EmptyAndOutOfRangeAccess) {
    BinaryHeap<Item> heap(0, eBinaryHeapSortMode::kMin);
    EXPECT_EQ(heap.Pop(), nullptr);
    EXPECT_EQ(heap.Top(), nullptr);
    EXPECT_EQ(heap.GetElement(0), nullptr);
    EXPECT_EQ(heap.GetElement(5), nullptr);
    // Slots past the end are ignored, while negative ones throw.
    heap.RebuildAtIndex(0);
    heap.RebuildAtIndex(3);
    EXPECT_THROW(heap.GetElement(-1), std::out_of_range);
    EXPECT_THROW(heap.RebuildAtIndex(-1), std::out_of_range);

    Item one(1);
    heap.Insert(&one);
    EXPECT_EQ(heap.Pop(), &one);
    // Pop does not reset the index of the sole item, so heapIndex cannot tell whether an item is
    // still in a heap.
    EXPECT_EQ(one.heapIndex(), 1);
    EXPECT_FALSE(heap.HasValue());
}

TEST(BinaryHeap, ClearKeepsModeOnTenSlots) {
    Items items({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    BinaryHeap<Item> heap(2, eBinaryHeapSortMode::kMax);
    heap.Insert(items.pointers, eBinaryHeapBuildMode::kN);
    heap.Clear();
    // Twelve items had grown the array beyond ten slots; Clear sets it to 10 whatever its size
    // was.
    EXPECT_EQ(heap.ArrayLength(), 10);
    EXPECT_FALSE(heap.HasValue());
    heap.Insert(items.pointers[0]);
    heap.Insert(items.pointers[1]);
    // Of 1 and 2 the larger is on top, so the kMax mode outlived Clear.
    EXPECT_EQ(heap.Top()->sortScore(), 2);
}

TEST(BinaryHeap, RefusesMoreThanTwoToTheThirtySlots) {
    BinaryHeap<Item> heap(4, eBinaryHeapSortMode::kMin);
    try {
        // One slot above 2^30. The refusal must come before the array is touched, so the length is
        // still 4 afterwards.
        heap.ResizeArray((1 << 30) + 1);
        FAIL() << "no throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Binary Heap Size really large (2^18). A heap size this large is probably the "
                     "cause of pathfinding running in an infinite loop. \nRemove this check (in "
                     "BinaryHeap) if you are sure that it is not caused by a bug");
    }
    EXPECT_EQ(heap.ArrayLength(), 4);
}

}  // namespace
