// The palette and the colour of each found word.
#include "games/words/wordsearch/word_colors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/games/scripted_random_draw.h"

namespace games::wordsearch {
namespace {

TEST(SearchWordColors, EveryReadIsAFreshCopyOfTheTenColours) {
    std::vector<engine::Color> first = GetSearchWordColor();
    const std::vector<engine::Color> second = GetSearchWordColor();
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first, second);
    first[0] = engine::Color::Black();
    EXPECT_NE(GetSearchWordColor()[0], engine::Color::Black());
    EXPECT_FLOAT_EQ(second[0].g, 0xA3 / 255.0f);
    EXPECT_FLOAT_EQ(second[9].r, 0xC4 / 255.0f);
    for (const engine::Color& c : second) EXPECT_EQ(c.a, 1);
}

TEST(SearchWordColors, TheFirstTenWordsFoundGetTenColoursAndRejectionsUseNone) {
    WordColorPicker picker;
    // Each pick draws among the unused colours; a rejected selection's draw comes first.
    ScriptedRandomDraw random({}, {9, 0, 8, 0, 7, 0, 6, 0, 5, 0, 4, 0, 3, 0, 2, 0, 1, 0, 0, 0, 3, 9});
    std::vector<engine::Color> found;
    const engine::Color rejected = picker.Choose(random);  // a wrong selection: nothing used
    EXPECT_EQ(picker.Unused().size(), 10u);
    EXPECT_EQ(rejected, GetSearchWordColor()[9]);
    for (int word = 0; word < 12; ++word) {
        const engine::Color c = picker.Choose(random);
        picker.Use(c);
        found.push_back(c);
        if (word < 9) (void)picker.Choose(random);  // a rejected selection between two finds
    }
    std::vector<engine::Color> firstTen(found.begin(), found.begin() + 10);
    for (const engine::Color& c : GetSearchWordColor()) EXPECT_EQ(std::count(firstTen.begin(), firstTen.end(), c), 1);
    // Then from the whole palette.
    EXPECT_EQ(found[10], GetSearchWordColor()[3]);
    EXPECT_EQ(found[11], GetSearchWordColor()[9]);
    EXPECT_TRUE(random.Exhausted());
    picker.Reset();
    EXPECT_EQ(picker.Unused(), GetSearchWordColor());
}

}  // namespace
}  // namespace games::wordsearch
