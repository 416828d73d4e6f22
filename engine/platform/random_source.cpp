#include "engine/platform/random_source.h"

namespace engine {

void RandomSource::Seed(std::uint32_t seed) {
    m_State[0] = seed;
    for (std::size_t i = 1; i < m_State.size(); ++i) m_State[i] = m_State[i - 1] * 1812433253u + 1u;
}

std::uint32_t RandomSource::NextUInt() {
    std::uint32_t t = m_State[0] ^ (m_State[0] << 11);
    m_State[0] = m_State[1];
    m_State[1] = m_State[2];
    m_State[2] = m_State[3];
    m_State[3] = m_State[3] ^ (m_State[3] >> 19) ^ t ^ (t >> 8);
    return m_State[3];
}

int RandomSource::Range(int min, int max) {
    if (min == max) return min;
    // The span fits in 32 unsigned bits for any two ints; the offset is added in 64 bits.
    if (min < max) {
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(NextUInt() % span));
}

float RandomSource::Range(float min, float max) {
    float t = Value();
    return (1.0f - t) * min + t * max;
}

float RandomSource::Value() {
    // 23 random bits over 2^23 - 1, so both 0 and 1 can come out exactly.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

}  // namespace engine
