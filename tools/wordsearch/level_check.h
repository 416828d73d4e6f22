#pragma once
// The checker of the shipped word-search level files: what a file must hold for every level to
// be playable and solvable in the game, read through the game's own reader, grid and word-list
// fitting (games/words/wordsearch). Each fault names the level and what is wrong:
// - the levels 1 to `count`, each once;
// - a title that upper-cases cleanly (no lower-case letter left by fw::ToUpperText);
// - a grid of at least 2 columns and rows of one length, no empty piece;
// - words distinct, non-empty and in upper case like the grid, none another's reversal, each on
//   exactly one straight line of the grid in the eight directions;
// - precomposed letters only (no combining mark such as U+0303 after "N" in place of "Ñ");
// - a word list that fits the page's two rows at size 30 or more, every word narrower than the
//   list at size 46.

#include <string>
#include <string_view>
#include <vector>

#include "games/words/wordsearch/word_list_layout.h"

namespace tools {

inline constexpr float kSearchListWidth = 940;    // the word list's width in the page's template
inline constexpr float kSearchReadableSize = 30;  // the smallest list size a level may need

// The faults of one level file's text, or none when every level is sound.
std::vector<std::string> CheckSearchLevels(std::string_view text, int count, const games::wordsearch::WordMeasure& measure);

}  // namespace tools
