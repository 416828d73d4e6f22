#pragma once
// Self-check of the binary search tree: an array insert, in-order visits around four removals,
// and a walk with the iterator.

#include "framework/util/self_check/test_unit.h"
#include "framework/util/zel_binary_search_tree.h"

namespace fw {

class BinarySearchTreeTest : public BaseTestUnit {
public:
    class IntWrap : public IBinarySearchTreeElement {
    public:
        explicit IntWrap(int score) : m_Score(score) {}
        float SortScore() const override { return static_cast<float>(m_Score); }
        int Score() const { return m_Score; }

    private:
        int m_Score;
    };

    void StartTest() override;
};

}  // namespace fw
