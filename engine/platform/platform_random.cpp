/*
 * Shares one random source between threads: each draw and each seeding holds the same mutex, and
 * Draw seeds from the clock if nothing has yet.
 */
#include "engine/platform/platform_random.h"

#include "engine/platform/random_source.h"

#include <chrono>
#include <mutex>

namespace engine::random {
namespace {

struct Shared {
    std::mutex mutex;
    RandomSource source;
    bool seeded = false;
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

// Runs `draw` on the shared source under its lock, seeding it from the clock first when no seed
// was given.
template <class F>
auto Draw(F&& draw) {
    Shared& shared = TheShared();
    std::lock_guard lock(shared.mutex);
    // Checked under the lock, so two first callers cannot both seed.
    if (!shared.seeded) {
        auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        // Folds the upper half of the tick count into the lower, so both affect the 32-bit seed.
        shared.source.Seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
        shared.seeded = true;
    }
    return draw(shared.source);
}

}  // namespace

void Seed(std::uint32_t seed) {
    Shared& shared = TheShared();
    std::lock_guard lock(shared.mutex);
    shared.source.Seed(seed);
    // Keeps the next Draw from replacing this seed with the clock's.
    shared.seeded = true;
}

int Range(int min, int max) {
    return Draw([&](RandomSource& s) { return s.Range(min, max); });
}

float Range(float min, float max) {
    return Draw([&](RandomSource& s) { return s.Range(min, max); });
}

float Value() {
    return Draw([](RandomSource& s) { return s.Value(); });
}

}  // namespace engine::random
