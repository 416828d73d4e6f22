/*
 * Hands out random integers from one lazily created engine source; seeding and drawing take the
 * same mutex, so they never overlap.
 */
#include "framework/util/process_random.h"

#include <chrono>
#include <mutex>
#include <optional>

#include "engine/platform/random_source.h"

namespace fw::ProcessRandom {

namespace {

std::mutex g_Mutex;
std::optional<engine::RandomSource> g_Source;  // guarded by g_Mutex

// Callers must hold g_Mutex: the emptiness check and the emplace are separate steps, and the
// returned reference is used under that lock.
engine::RandomSource& Source() {
    if (!g_Source) {
        const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        g_Source.emplace(static_cast<std::uint32_t>(ticks));
    }
    return *g_Source;
}

}  // namespace

void Seed(std::uint32_t seed) {
    const std::lock_guard lock(g_Mutex);
    g_Source.emplace(seed);
}

int Next(int maxExclusive) {
    if (maxExclusive <= 1) {
        return 0;
    }
    const std::lock_guard lock(g_Mutex);
    return Source().Range(0, maxExclusive);
}

}  // namespace fw::ProcessRandom
