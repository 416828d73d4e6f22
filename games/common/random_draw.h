#pragma once
// The random draws a game's rules make: a probability test and a pick from a list. Rules take one
// by reference for the length of a call and keep no pointer to it. EngineRandomDraw draws from
// the engine's seeded source; tests script the draws.

namespace games {

class RandomDraw {
public:
    virtual ~RandomDraw() = default;

    // A uniform number in [0, 1], both ends included; a probability p holds when it is below p.
    virtual float Value() = 0;

    // A uniform integer in [min, max), the upper bound excluded; callers pass min < max.
    virtual int Range(int min, int max) = 0;
};

}  // namespace games
