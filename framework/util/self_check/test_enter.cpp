/*
 * Each entry method builds its unit on the stack and runs it to the end before returning, so no
 * unit's state carries over from one run to the next.
 */
#include "framework/util/self_check/test_enter.h"

#include "framework/util/self_check/binary_heap_test.h"
#include "framework/util/self_check/binary_search_tree_test.h"
#include "framework/util/self_check/linked_list_test.h"

namespace fw {

void TestEnter::Main() {
    TestEnter enter;
    enter.StartTest();
}

void TestEnter::StartTest() {
    BinarySearchTreeTest unit;
    unit.StartTest();
}

void TestEnter::TestLinkList() {
    LinkedListTest unit;
    unit.StartTest();
}

void TestEnter::TestBinaryHeap() {
    BinaryHeapTest unit;
    unit.StartTest();
}

}  // namespace fw
