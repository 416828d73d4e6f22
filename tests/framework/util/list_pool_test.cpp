/*
 * Checks that recycled lists come back newest first, emptied but with their capacity kept, and
 * that an empty pool allocates.
 */
#include "framework/util/list_pool.h"

#include <gtest/gtest.h>

namespace {

struct Vertex {
    float x = 0;
};
using Pool = fw::ListPool<Vertex>;

TEST(ListPool, ReusesLastInFirstOutThenAllocates) {
    auto a = Pool::Allocate();
    auto b = Pool::Allocate();
    a->resize(40);
    const size_t capacity = a->capacity();
    // The addresses are taken now because a and b are null once moved.
    const auto* aList = a.get();
    const auto* bList = b.get();
    Pool::Recycle(std::move(a));
    Pool::Recycle(std::move(b));
    // If null were stored, the next Allocate would return it.
    Pool::Recycle(nullptr);

    auto first = Pool::Allocate();
    auto second = Pool::Allocate();
    auto third = Pool::Allocate();
    EXPECT_EQ(first.get(), bList);
    EXPECT_EQ(second.get(), aList);
    EXPECT_NE(third.get(), aList);
    EXPECT_NE(third.get(), bList);
    EXPECT_TRUE(second->empty());
    EXPECT_EQ(second->capacity(), capacity);
}

}  // namespace
