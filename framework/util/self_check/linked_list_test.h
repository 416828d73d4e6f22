#pragma once
// Self-check of the linked list, once with integers and once with texts: building at the tail,
// removal by position and by value, a visit, and a query.

#include "framework/util/self_check/test_unit.h"

namespace fw {

class LinkedListTest : public BaseTestUnit {
public:
    void StartTest() override;
};

}  // namespace fw
