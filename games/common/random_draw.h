#pragma once
// The random draws a game's rules make: a probability test, a pick from a list, a number in a
// range and a shuffle. Rules take one by reference for the length of a call and keep no pointer
// to it. EngineRandomDraw draws from the engine's seeded source, ProcessRandomDraw from the
// process-wide generator (the "new generator" draws of list shuffles); tests script the draws.

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace games {

class RandomDraw {
public:
    virtual ~RandomDraw() = default;

    // A uniform number in [0, 1], both ends included; a probability p holds when it is below p.
    virtual float Value() = 0;

    // A uniform integer in [min, max), the upper bound excluded; callers pass min < max.
    virtual int Range(int min, int max) = 0;

    // A uniform float in [min, max], both ends included (a waiting time, an angle): one Value()
    // t gives (1 - t) * min + t * max, the engine source's own formula, so a seeded run draws the
    // same numbers through either.
    float Range(float min, float max) {
        const float t = Value();
        return (1.0f - t) * min + t * max;
    }

    // Puts the elements in random order through Range(int): while n > 1, k = Range(0, n),
    // n -= 1, swap items k and n. So n elements take exactly n - 1 draws, fewer than two none.
    template <class T>
    void Shuffle(std::span<T> items) {
        for (std::size_t n = items.size(); n > 1;) {
            const auto k = static_cast<std::size_t>(Range(0, static_cast<int>(n)));
            --n;
            std::swap(items[k], items[n]);
        }
    }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        Shuffle(std::span<T>(items));
    }
};

}  // namespace games
