#pragma once
// A RandomDraw for snake tests that places foods on chosen cells: each pair of Range calls
// (column, then row) answers the next listed cell; past the list it answers cells of the bottom
// row from the right, far from where a game starts. Value() answers 0.5 (the effects' draws).

#include <deque>

#include "games/arcade/snake/snake_game.h"
#include "games/common/random_draw.h"

namespace games::snake::test {

class FoodDraw final : public RandomDraw {
public:
    explicit FoodDraw(std::vector<SnakeCell> cells = {}) : m_Cells(cells.begin(), cells.end()) {}

    void Add(SnakeCell cell) { m_Cells.push_back(cell); }

    float Value() override { return 0.5f; }
    using RandomDraw::Range;
    int Range(int min, int max) override {
        const bool column = (m_Calls++ % 2) == 0;
        if (column) {
            if (!m_Cells.empty()) {
                m_Pending = m_Cells.front();
                m_Cells.pop_front();
            } else {
                m_Pending = {max - 1 - m_Fallback++ % max, -1};
            }
            return clamp(m_Pending.x, min, max);
        }
        return clamp(m_Pending.y < 0 ? max - 1 : m_Pending.y, min, max);
    }
    int Calls() const { return m_Calls; }

private:
    static int clamp(int v, int min, int max) { return v < min ? min : v >= max ? max - 1 : v; }

    std::deque<SnakeCell> m_Cells;
    SnakeCell m_Pending{};
    int m_Calls = 0;
    int m_Fallback = 0;
};

}  // namespace games::snake::test
