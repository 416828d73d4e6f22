#pragma once
// The two-dots level generator: an outline around the board's centre (corners at random angles
// and distances, some pulled in), the dots placed at random with room to spare, and each pair
// routed in turn on a 10-unit lattice clear of the outline, the other dots and the routes before
// it, then straightened. Every level it gives passes the checker (level_check.h).

#include <cstdint>
#include <optional>

#include "tools/twodots/level_check.h"

namespace tools {

// A deterministic draw for the generator (the same numbers on every platform).
class TwodotsRandom {
public:
    explicit TwodotsRandom(std::uint64_t seed) : m_State(seed * 2 + 1) {}
    std::uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }  // lo to hi, both included

private:
    std::uint64_t m_State;
};

struct TwodotsGenerated {
    games::twodots::TwodotsLevelData level;
    std::vector<TwodotsRoute> routes;
    double detour = 0;
};
// One level of `colors` colour ids with its routes: an outline around the centre, dots placed at
// random, routed one pair after another on a 10-unit lattice and straightened. Nothing when this
// draw gives no level (the caller draws again).
std::optional<TwodotsGenerated> GenerateTwodotsLevel(int colors, TwodotsRandom& random);

}  // namespace tools
