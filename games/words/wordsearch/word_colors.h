#pragma once
// The ten colours found words are drawn in, and the choice of a colour for the next word: the
// first ten words found in a game get ten different colours, later words repeat them at random.
// Free of the engine's scene.

#include <vector>

#include "engine/core/math.h"
#include "games/common/random_draw.h"

namespace games::wordsearch {

// The palette, opaque, in its fixed order: a new list on every call, so a caller may change its
// copy freely.
std::vector<engine::Color> GetSearchWordColor();

// The colours not yet given to a found word in this game.
class WordColorPicker {
public:
    WordColorPicker() { Reset(); }

    // Every palette colour unused again (a new game).
    void Reset() { m_Unused = GetSearchWordColor(); }
    // A random unused colour (random.Range(0, unused count)); a random palette colour when all
    // are used. Marks nothing: a selection that finds no word leaves its colour available.
    engine::Color Choose(RandomDraw& random) const;
    // A word was found in `color`: it is no longer unused (nothing when it was used already).
    void Use(engine::Color color);

    const std::vector<engine::Color>& Unused() const { return m_Unused; }

private:
    std::vector<engine::Color> m_Unused;
};

}  // namespace games::wordsearch
