// Fitting the word list: rows, positions and the trial sizes.
#include "games/words/wordsearch/word_list_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace games::wordsearch {
namespace {

// Words named by their width at size 46 ("w200" is 200 wide); widths scale linearly with the
// size. Records every trial size.
struct Measure {
    std::vector<float> sizes;
    WordMeasure Fn() {
        return [this](std::string_view word, float size) {
            if (sizes.empty() || sizes.back() != size) sizes.push_back(size);
            return std::stof(std::string(word.substr(1, word.find('_') - 1))) * size / kMaxFontSize;
        };
    }
};

TEST(SearchWordListLayout, WordsFillTheFirstRowThenTheSecond) {
    Measure m;
    const WordListLayout layout = FitWordList({"w200", "w300", "w250"}, 800, m.Fn());
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.fontSize, 46);
    EXPECT_EQ(layout.firstCount, 2);
    EXPECT_EQ(layout.positions, (std::vector<engine::Vector2>{{-175, 33}, {125, 33}, {0, -33}}));
    EXPECT_EQ(m.sizes, std::vector<float>{46});
}

TEST(SearchWordListLayout, OneRowSitsOnTheMiddleLine) {
    Measure m;
    const WordListLayout layout = FitWordList({"w100", "w200"}, 800, m.Fn());
    EXPECT_EQ(layout.firstCount, 2);
    EXPECT_EQ(layout.positions, (std::vector<engine::Vector2>{{-125, 0}, {75, 0}}));
}

TEST(SearchWordListLayout, AWordThatMissesTheFirstRowOpensTheSecondForAllTheRest) {
    Measure m;
    // w100 would fit after w600, but the second row has begun.
    const WordListLayout layout = FitWordList({"w600", "w300", "w100"}, 800, m.Fn());
    EXPECT_EQ(layout.firstCount, 1);
    EXPECT_EQ(layout.positions, (std::vector<engine::Vector2>{{0, 33}, {-75, -33}, {175, -33}}));
}

TEST(SearchWordListLayout, ListsThatDoNotFitRetryAtSmallerSizes) {
    struct Case {
        std::vector<std::string> words;
        std::vector<float> firstSizes;  // the first trial sizes
    };
    const Case cases[] = {
        // T = 1470 passes, but the second row needs 250 + 50 + 520 = 820 > 800: one size less.
        {{"w200", "w300", "w250", "w520"}, {46, 45}},
        // 40 letters, T = 1700 > 1600: retried at T / 40 = 42.5, which fits.
        {{"w375_xxxxx", "w375_xxxxx", "w375_xxxxx", "w375_xxxxx"}, {46, 42.5f}},
        // 40 letters, T = 2000: T / 40 = 50 is not smaller, so 45.
        {{"w450_xxxxx", "w450_xxxxx", "w450_xxxxx", "w450_xxxxx"}, {46, 45, 44}},
    };
    for (const Case& c : cases) {
        Measure m;
        const WordListLayout layout = FitWordList(c.words, 800, m.Fn());
        ASSERT_GE(m.sizes.size(), c.firstSizes.size()) << c.words[0];
        EXPECT_EQ(std::vector<float>(m.sizes.begin(), m.sizes.begin() + static_cast<long>(c.firstSizes.size())), c.firstSizes)
            << c.words[0];
        EXPECT_TRUE(layout.fits) << c.words[0];
        EXPECT_EQ(layout.fontSize, m.sizes.back());
    }
}

TEST(SearchWordListLayout, AListThatFitsNowhereIsLaidOutAtTwenty) {
    // 40 one-letter words: the gaps alone are 2000 wide, more than two rows of 800.
    Measure m;
    const WordListLayout layout = FitWordList(std::vector<std::string>(40, "w10"), 800, m.Fn());
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.fontSize, kMinFontSize);
    EXPECT_EQ(m.sizes.back(), kMinFontSize);
    ASSERT_EQ(layout.positions.size(), 40u);
    EXPECT_EQ(layout.positions.front().y, kFirstYPos);
    EXPECT_EQ(layout.positions.back().y, kSecondYPos);
    // An empty list is laid out at once.
    const WordListLayout none = FitWordList({}, 800, m.Fn());
    EXPECT_TRUE(none.fits);
    EXPECT_TRUE(none.positions.empty());
}

TEST(SearchWordListLayout, TheLinearMeasureScalesWidthsAtTheLargestSize) {
    const WordMeasure measure = LinearMeasure([](std::string_view word) { return 10.0f * static_cast<float>(word.size()); });
    EXPECT_FLOAT_EQ(measure("CAT", 46), 30);
    EXPECT_FLOAT_EQ(measure("CAT", 23), 15);
}

}  // namespace
}  // namespace games::wordsearch
