#include "games/common/seeded_random_draw.h"

namespace games {

namespace {
constexpr std::uint32_t kSteps = 1u << 24;

// One splitmix64 step: a full-period walk whose outputs pass the usual statistical batteries.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

SeededRandomDraw::SeededRandomDraw(std::uint64_t seed) : m_State(seed) {}

std::uint32_t SeededRandomDraw::Next() { return static_cast<std::uint32_t>(SplitMix(m_State) >> 32); }

float SeededRandomDraw::Value() {
    // Uniform over the 2^24 + 1 values by rejection from 25 bits.
    for (;;) {
        const std::uint32_t k = Next() >> 7;
        if (k <= kSteps) return static_cast<float>(k) / static_cast<float>(kSteps);
    }
}

int SeededRandomDraw::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift: a 32-bit draw scaled to the span; the bias is below span / 2^32.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

}  // namespace games
