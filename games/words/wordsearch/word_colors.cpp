/*
 * Builds the palette from hex strings and draws colours from the part of it that is still unused.
 * Choose only reads that list; Use shortens it once a word is really found.
 */
#include "games/words/wordsearch/word_colors.h"

#include <algorithm>

#include "framework/util/color_helper.h"

namespace games::wordsearch {

std::vector<engine::Color> GetSearchWordColor() {
    static constexpr const char* kPalette[] = {"#04A3E8", "#4D5DF1", "#A244FF", "#F153EA", "#F95D82",
                                               "#F48140", "#F6A600", "#12BA77", "#7CA328", "#C475CB"};
    std::vector<engine::Color> colors;
    colors.reserve(std::size(kPalette));
    for (const char* hex : kPalette) colors.push_back(fw::ColorHelper::GetColor(hex));
    return colors;
}

engine::Color WordColorPicker::Choose(RandomDraw& random) const {
    // Falling back to the full palette keeps the draw below from ever facing an empty list. After
    // three different colours are used, it draws with Range(0, 7).
    const std::vector<engine::Color> palette = m_Unused.empty() ? GetSearchWordColor() : m_Unused;
    return palette[static_cast<std::size_t>(random.Range(0, static_cast<int>(palette.size())))];
}

void WordColorPicker::Use(engine::Color color) {
    const auto it = std::find(m_Unused.begin(), m_Unused.end(), color);
    if (it != m_Unused.end()) m_Unused.erase(it);
}

}  // namespace games::wordsearch
