#include "framework/util/random_helper.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace fw {

namespace {

constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;
// 100-nanosecond ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

constexpr std::uint32_t Step(std::uint32_t state) { return state * kMultiplier + kIncrement; }

// The low 32 bits of the local date and time in 100 ns ticks since 1 January of year 1.
std::uint32_t ClockSeed() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto utcTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::int64_t localTicks = utcTicks + static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000 + kUnixEpochTicks;
    return static_cast<std::uint32_t>(localTicks);
}

std::atomic<std::uint32_t>& SharedState() {
    static std::atomic<std::uint32_t> state{ClockSeed()};
    return state;
}

// One read and one write of the shared word; returns the stepped state.
std::uint32_t Advance() {
    std::atomic<std::uint32_t>& word = SharedState();
    const std::uint32_t next = Step(word.load(std::memory_order_relaxed));
    word.store(next, std::memory_order_relaxed);
    return next;
}

// state XOR (state >> 15 with sign extension): bit 31 is always clear, so the value is in
// [0, 2^31 - 1].
std::int32_t Draw31(std::uint32_t state) {
    const auto s = static_cast<std::int32_t>(state);
    return s ^ (s >> 15);
}

int IntFrom(std::uint32_t state, int min, int max) {
    if (max <= min) return min;
    // Unsigned arithmetic gives the wrap-around; the span read back as signed may be negative,
    // and the truncated remainder of a non-negative draw then takes the magnitude of the span.
    const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    const std::int32_t offset = Draw31(state) % span;
    return static_cast<int>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(offset));
}

float FloatFrom(std::uint32_t state, float min, float max) {
    if (!(max > min)) return min;
    const auto u = static_cast<float>(state >> 16);
    // Each operation is rounded to single precision in this order (no fused multiply-add: the
    // build targets baseline x86-64, which has none).
    const float scaled = RandomHelper::kPrecisionFactor * u;
    const float width = max - min;
    const float offset = width * scaled;
    return offset + min;
}

}  // namespace

void RandomHelper::Seed(std::int32_t seed) {
    SharedState().store(static_cast<std::uint32_t>(seed), std::memory_order_relaxed);
}

std::int32_t RandomHelper::State() {
    return static_cast<std::int32_t>(SharedState().load(std::memory_order_relaxed));
}

int RandomHelper::Range(int min, int max) { return IntFrom(Advance(), min, max); }

std::int64_t RandomHelper::Range(std::int64_t min, std::int64_t max) {
    const std::uint32_t state = Advance();
    if (max <= min) return min;
    const auto span = static_cast<std::int64_t>(static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min));
    const std::int64_t offset = static_cast<std::int64_t>(Draw31(state)) % span;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + static_cast<std::uint64_t>(offset));
}

float RandomHelper::Range(float min, float max) { return FloatFrom(Advance(), min, max); }

int RandomHelper::Range(int min, int max, int newSeed) {
    return IntFrom(Step(static_cast<std::uint32_t>(newSeed)), min, max);
}

float RandomHelper::Range(float min, float max, int newSeed) {
    return FloatFrom(Step(static_cast<std::uint32_t>(newSeed)), min, max);
}

int RandomHelper::CalSeed(int inputSeed) {
    return static_cast<int>(Step(static_cast<std::uint32_t>(inputSeed)));
}

}  // namespace fw
