/*
 * Exercises a singly walked linked list, its visitors and iterators, and a stack. The list tests
 * change the chain and then read it back through Accept, checking the head and tail separately
 * because those must be kept right on every insertion and removal. Empty containers answer with a
 * default value or -1 instead of failing. Two tests also hold an iterator while its list changes
 * or is destroyed.
 */
#include "framework/util/zel_linked_list.h"
#include "framework/util/zel_stack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using fw::ZelLinkedList;

// Collects the values from head to tail through the callable form of Accept, without using the
// iterator.
std::vector<int> Elements(ZelLinkedList<int>& list) {
    std::vector<int> out;
    list.Accept([&out](const int& value) { out.push_back(value); });
    return out;
}

void Fill(ZelLinkedList<int>& list, const std::vector<int>& values) {
    for (int value : values) {
        list.InsertTail(value);
    }
}

TEST(ZelLinkedList, RemoveAtTable) {
    // One removal: the list before it, the index, the expected return value and the list after it.
    // An index equal to the count or above it returns false and changes nothing.
    struct Case {
        std::vector<int> start;
        int index;
        bool result;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, 0, true, {1, 2, 3, 4}},   // head
        {{0, 1, 2, 3, 4}, 4, true, {0, 1, 2, 3}},   // tail
        {{0, 1, 2, 3, 4}, 2, true, {0, 1, 3, 4}},
        {{0, 1, 2, 3, 4}, -3, true, {1, 2, 3, 4}},  // negative removes the head
        {{0, 1, 2, 3, 4}, 5, false, {0, 1, 2, 3, 4}},
        {{0, 1, 2, 3, 4}, 9, false, {0, 1, 2, 3, 4}},
        {{7}, 0, true, {}},
        {{7}, 1, false, {7}},
        {{}, 0, false, {}},
    };
    for (const Case& c : cases) {
        ZelLinkedList<int> list;
        Fill(list, c.start);
        EXPECT_EQ(list.RemoveAt(c.index), c.result) << "index " << c.index;
        EXPECT_EQ(Elements(list), c.after) << "index " << c.index;
        // Checks that the tail follows a removal: taking index 4 of five must leave 3 as tail
        // data. An emptied list gives the default 0.
        EXPECT_EQ(list.TailData(), c.after.empty() ? 0 : c.after.back());
    }
}

TEST(ZelLinkedList, RemoveByValueTakesTheFirstMatch) {
    ZelLinkedList<std::string> list;
    for (const char* text : {"a", "b", "c", "b"}) {
        list.InsertTail(text);
    }
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(list.HeadData(), "b");
    EXPECT_FALSE(list.Remove("zz"));
    // The list is b, c, b here, so the first match is the head and the later "b" survives as the
    // tail.
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_EQ(list.HeadData(), "c");
    EXPECT_EQ(list.TailData(), "b");
    EXPECT_TRUE(list.Remove("b"));  // the tail
    EXPECT_EQ(list.TailData(), "c");
    // One node is left, and its link to the removed tail must have been cut.
    EXPECT_EQ(list.HeadNode()->Next(), nullptr);
}

TEST(ZelLinkedList, HeadTailQueryAndEmptyState) {
    ZelLinkedList<int> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.HeadNode(), nullptr);
    EXPECT_EQ(list.TailNode(), nullptr);
    EXPECT_EQ(list.HeadData(), 0);
    EXPECT_EQ(list.Query(1), -1);
    int visits = 0;
    list.Accept([&visits](const int&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_FALSE(list.Iterator()->HasNext());

    list.InsertTail(4);
    // A single node is head and tail at once, so the first insertion has to set both.
    EXPECT_EQ(list.HeadNode(), list.TailNode());
    EXPECT_EQ(list.HeadData(), 4);
    list.InsertHead(3);
    list.InsertTail(3);
    // The list is 3, 4, 3: Query gives the index of the first match, and -1 when there is none.
    EXPECT_EQ(list.Query(3), 0);
    EXPECT_EQ(list.Query(4), 1);
    list.RemoveHead();
    list.RemoveHead();
    list.RemoveHead();
    list.RemoveHead();  // on an empty list: nothing
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ZelLinkedList, VisitorAndIteratorReadTheLiveChain) {
    // Covers the visitor-object form of Accept; the other tests pass a lambda.
    struct Collect : fw::IListVisitor<int> {
        void Visit(const int& value) override { seen.push_back(value); }
        std::vector<int> seen;
    };
    ZelLinkedList<int> list;
    Fill(list, {1, 2, 3});
    Collect collect;
    list.Accept(collect);
    EXPECT_EQ(collect.seen, (std::vector<int>{1, 2, 3}));

    auto iterator = list.Iterator();
    EXPECT_EQ(iterator->Next(), 1);
    list.InsertTail(4);  // inserted after the position: seen
    list.RemoveAt(0);    // the current node leaves the list but stays valid for the iterator
    std::vector<int> rest;
    while (iterator->HasNext()) {
        rest.push_back(iterator->Next());
    }
    // The removed node 1 still links to 2, so the walk goes on through the appended 4.
    EXPECT_EQ(rest, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(iterator->Next(), 0);  // past the end: the default value
}

TEST(ZelLinkedList, LongChainsAreReleasedWithoutDeepRecursion) {
    // Declared outside the block so that it outlives the list.
    std::unique_ptr<fw::Iterator<int>> iterator;
    {
        ZelLinkedList<int> list;
        // Head insertion reverses the order, so the walk starts at 499999. If each node released
        // the next recursively, a chain this long could exhaust the stack.
        for (int i = 0; i < 500000; ++i) {
            list.InsertHead(i);
        }
        iterator = list.Iterator();
        EXPECT_EQ(iterator->Next(), 499999);
    }
    // The iterator's node keeps the rest of the chain alive after the list is gone.
    EXPECT_EQ(iterator->Next(), 499998);
    iterator.reset();  // releases the remaining 499,999 nodes
}

TEST(ZelStack, PushPopTopAndDefaults) {
    fw::ZelStack<int> stack;
    EXPECT_TRUE(stack.IsEmpty());
    // Pop and Top on an empty stack return the element type's default value and leave the stack
    // usable.
    EXPECT_EQ(stack.Pop(), 0);
    EXPECT_EQ(stack.Top(), 0);
    for (int i = 1; i <= 3; ++i) {
        stack.Push(i);
    }
    EXPECT_EQ(stack.Top(), 3);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_TRUE(stack.IsEmpty());
    fw::ZelStack<std::string> texts;
    EXPECT_EQ(texts.Pop(), "");
}

}  // namespace
