#pragma once
// The layout of the word list above the grid, free of the engine: every word at one font size,
// as large as fits (46 at most), in at most two rows centred on x 0 of a list `width` wide, with
// 50 units between neighbouring words.
//
// Fitting at a trial size f: each word is measured at f and T = the sum of (width + 50). When
// T > 2 x width, f is retried at T / letters (letters: the words' UTF-16 units together) when that
// is smaller than f, else at f - 1. Otherwise the first row takes words in order while the running
// width r (from 0) plus the word's width stays within the list, r growing by width + 50 per word;
// the first word that does not join opens the second row, which takes all the rest, and from its
// first word's width + 50 on every further word must fit the same way, else f - 1 is tried.
// Sizes below kMinFontSize are not tried: a list that does not fit at 20 is laid out at 20 as
// its rows fall, and the layout says it did not fit.
//
// Tools use it to check that a level's words fit, with the game's measure.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace games::wordsearch {

inline constexpr float kMaxFontSize = 46;  // the first trial size
inline constexpr float kMinFontSize = 20;  // the smallest size tried
inline constexpr float kFirstYPos = 33;    // the first row's y when there is a second row
inline constexpr float kSecondYPos = -33;
inline constexpr float kWordGap = 50;

// The width of `word` drawn at font size `size`.
using WordMeasure = std::function<float(std::string_view word, float size)>;

struct WordListLayout {
    float fontSize = kMaxFontSize;  // the size that passed (kMinFontSize when none did)
    int firstCount = 0;             // words in the first row
    std::vector<engine::Vector2> positions;  // each word's centre, in order
    bool fits = true;               // false: laid out at kMinFontSize without fitting
};

WordListLayout FitWordList(const std::vector<std::string>& words, float width, const WordMeasure& measure);

// A measure from widths at kMaxFontSize, scaled linearly with the size.
WordMeasure LinearMeasure(std::function<float(std::string_view word)> widthAtMaxSize);

}  // namespace games::wordsearch
