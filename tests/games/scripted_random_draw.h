#pragma once
// A RandomDraw that answers from a script and records each call, so a test can check both the
// choice made and the draws that led to it. A call that the script does not cover fails the test.
// The float range and the shuffle draw through Value() and Range(int), so the same two lists script
// them: a float range over [min, max] takes one value t (0 gives min, 1 max), a shuffle of n items
// takes the indices for Range(0, n), Range(0, n - 1), ... Range(0, 2).

#include "games/common/random_draw.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace games {

class ScriptedRandomDraw final : public RandomDraw {
public:
    // `values` answer Value() in order; `indices` answer Range() in order.
    ScriptedRandomDraw(std::vector<float> values, std::vector<int> indices)
        : m_Values(values.begin(), values.end()), m_Indices(indices.begin(), indices.end()) {}

    float Value() override {
        m_Calls.push_back("Value");
        if (m_Values.empty()) {
            ADD_FAILURE() << "unscripted Value()";
            return 0.0f;
        }
        const float value = m_Values.front();
        m_Values.pop_front();
        return value;
    }

    using RandomDraw::Range;
    int Range(int min, int max) override {
        m_Calls.push_back("Range(" + std::to_string(min) + "," + std::to_string(max) + ")");
        if (m_Indices.empty()) {
            ADD_FAILURE() << "unscripted Range(" << min << ", " << max << ")";
            return min;
        }
        const int index = m_Indices.front();
        m_Indices.pop_front();
        EXPECT_TRUE(index >= min && index < max) << "scripted " << index << " outside [" << min << ", " << max << ")";
        return index;
    }

    // Every call so far: "Value" or "Range(min,max)".
    const std::vector<std::string>& Calls() const { return m_Calls; }
    bool Exhausted() const { return m_Values.empty() && m_Indices.empty(); }

private:
    std::deque<float> m_Values;
    std::deque<int> m_Indices;
    std::vector<std::string> m_Calls;
};

}  // namespace games
