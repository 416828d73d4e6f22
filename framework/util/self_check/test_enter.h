#pragma once
// Console entry of the collection self-checks. `Main` runs the search-tree unit; the list and
// heap units run through `TestLinkList` and `TestBinaryHeap`.

#include "framework/util/self_check/test_unit.h"

namespace fw {

class TestEnter : public ITestUnit {
public:
    static void Main();
    void StartTest() override;
    void TestLinkList();
    void TestBinaryHeap();
};

}  // namespace fw
