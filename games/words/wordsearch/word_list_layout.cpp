/*
 * Finds a font size at which the words fit in two rows, then computes their centres. FitWordList
 * repeats TryFit at falling sizes, and each trial hands back its widths, its row break and the
 * next size to try. PlaceRow turns the last trial's widths into positions, so the widths match the
 * size that is returned.
 */
#include "games/words/wordsearch/word_list_layout.h"

#include <algorithm>

#include "engine/core/utf16.h"

namespace games::wordsearch {
namespace {

// The words of [begin, end) in one row centred on 0: each word's x.
void PlaceRow(const std::vector<float>& widths, std::size_t begin, std::size_t end, float y,
              std::vector<engine::Vector2>& positions) {
    // Needed before the next line: for an empty row the unsigned end - begin - 1 would wrap to a
    // huge count.
    if (begin >= end) return;
    // Gaps stand only between words. Widths 100 and 200 give a row of 350 from -175 to 175, with
    // centres at -125 and 75.
    float rowWidth = kWordGap * static_cast<float>(end - begin - 1);
    for (std::size_t i = begin; i < end; ++i) rowWidth += widths[i];
    float left = -rowWidth / 2;
    for (std::size_t i = begin; i < end; ++i) {
        positions[i] = {left + widths[i] / 2, y};
        left += widths[i] + kWordGap;
    }
}

struct Trial {
    bool fits = false;
    float next = 0;  // the next trial size when it does not fit
    std::size_t firstCount = 0;
    std::vector<float> widths;
};

Trial TryFit(const std::vector<std::string>& words, float width, float size, int letters, const WordMeasure& measure) {
    Trial trial;
    trial.widths.reserve(words.size());
    float total = 0;
    for (const std::string& word : words) {
        trial.widths.push_back(measure(word, size));
        // Counts a gap after the last word too, so the total is one gap more than the words would
        // take in a single row.
        total += trial.widths.back() + kWordGap;
    }
    const std::vector<float>& w = trial.widths;
    // The first row, greedily.
    float r = 0;
    std::size_t i = 0;
    // r already includes the gap after the last word taken. With a width of 500 and words of 200,
    // 200 and 150, r goes 250, 500, and the third word opens the second row.
    for (; i < w.size() && r + w[i] <= width; ++i) r += w[i] + kWordGap;
    // Stored before the checks that may fail, because FitWordList places the rows of a failed
    // trial too when it is at the smallest size.
    trial.firstCount = i;
    if (total > 2 * width) {
        const float byLetters = letters > 0 ? total / static_cast<float>(letters) : size - 1;
        // The next size is lower than this one in both cases, which is what ends the loop in
        // FitWordList. At size 46, a total of 2000 over 50 letters gives 40; over 40 letters it
        // gives 50, so 45 is tried.
        trial.next = byLetters < size ? byLetters : size - 1;
        return trial;
    }
    // The second row takes the rest; its first word is not measured against the width.
    if (i < w.size()) {
        r = w[i] + kWordGap;
        for (std::size_t j = i + 1; j < w.size(); ++j) {
            if (r + w[j] > width) {
                trial.next = size - 1;
                return trial;
            }
            r += w[j] + kWordGap;
        }
    }
    trial.fits = true;
    return trial;
}

}  // namespace

WordListLayout FitWordList(const std::vector<std::string>& words, float width, const WordMeasure& measure) {
    int letters = 0;
    for (const std::string& word : words) letters += engine::Utf16Length(word);
    WordListLayout layout;
    float size = kMaxFontSize;
    Trial trial = TryFit(words, width, size, letters, measure);
    while (!trial.fits && size > kMinFontSize) {
        // Clamped so that the smallest size itself gets a trial: from 20.5 a step of one would
        // give 19.5, and 20 is tried instead. If that fails, the loop ends with fits false.
        size = std::max(trial.next, kMinFontSize);
        trial = TryFit(words, width, size, letters, measure);
    }
    layout.fontSize = size;
    layout.fits = trial.fits;
    layout.firstCount = static_cast<int>(trial.firstCount);
    layout.positions.assign(words.size(), {});
    const bool twoRows = trial.firstCount < words.size();
    PlaceRow(trial.widths, 0, trial.firstCount, twoRows ? kFirstYPos : 0, layout.positions);
    PlaceRow(trial.widths, trial.firstCount, words.size(), kSecondYPos, layout.positions);
    return layout;
}

WordMeasure LinearMeasure(std::function<float(std::string_view word)> widthAtMaxSize) {
    // A word 230 wide at 46 measures 115 at 23. The returned function owns the moved-in callback.
    return [at46 = std::move(widthAtMaxSize)](std::string_view word, float size) { return at46(word) * size / kMaxFontSize; };
}

}  // namespace games::wordsearch
