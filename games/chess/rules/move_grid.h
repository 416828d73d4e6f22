#pragma once
// The cells a piece may move to: a fixed 8 x 8 set of flags indexed (x, y), whatever the board's
// size. Walking it with ForEach goes x from 0 and, within it, y from 0, the order in which the
// computer's search tries targets.

#include <bit>
#include <cstdint>

namespace games::chess {

class MoveGrid {
public:
    static constexpr int kSide = 8;

    // Cells outside 0..7 read false and are never set.
    bool Get(int x, int y) const { return Inside(x, y) && (m_Bits >> Index(x, y) & 1u) != 0; }
    void Set(int x, int y) {
        if (Inside(x, y)) m_Bits |= std::uint64_t{1} << Index(x, y);
    }
    int Count() const { return std::popcount(m_Bits); }
    bool Any() const { return m_Bits != 0; }

    // Calls f(x, y) for every set cell, x-major.
    template <class F>
    void ForEach(F&& f) const {
        for (std::uint64_t bits = m_Bits; bits != 0; bits &= bits - 1) {
            const int index = std::countr_zero(bits);
            f(index / kSide, index % kSide);
        }
    }

    friend bool operator==(const MoveGrid&, const MoveGrid&) = default;

private:
    static bool Inside(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }
    static int Index(int x, int y) { return x * kSide + y; }

    std::uint64_t m_Bits = 0;
};

}  // namespace games::chess
