// The five-dice rule book: the scores of every row, the computer's dice (scripted draws and the
// odds of each pattern over many seeded turns), and the steering of the person's rolls against
// the computer, with its log lines.
#include "games/versus/fivedice/yazy_helper.h"
#include "tests/games/scripted_random_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace games::fivedice {
namespace {

using hub::GameDifficulty;

// A seeded source for counting odds.
class SeededDraw final : public RandomDraw {
public:
    explicit SeededDraw(unsigned seed) : m_Engine(seed) {}
    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_Engine); }
    using RandomDraw::Range;
    int Range(int min, int max) override { return std::uniform_int_distribution<int>(min, max - 1)(m_Engine); }

private:
    std::mt19937 m_Engine;
};

std::vector<int> Card(const Dice& dice) {
    std::vector<int> scores;
    for (int row = 0; row < kRowCount; ++row) scores.push_back(YazyHelper::RowScore(dice, row));
    return scores;
}

TEST(YazyScoring, EveryRowOfTheExamples) {
    struct Case {
        Dice dice;
        std::vector<int> card;  // rows 0 to 10
    };
    const Case cases[] = {
        {{4, 4, 4, 4, 4}, {0, 0, 0, 20, 0, 0, 20, 20, 0, 0, 50}},
        {{1, 2, 3, 4, 6}, {1, 2, 3, 4, 0, 6, 0, 0, 0, 0, 0}},
        {{2, 2, 3, 3, 3}, {0, 4, 9, 0, 0, 0, 13, 0, 25, 0, 0}},
        {{3, 3, 3, 3, 5}, {0, 0, 12, 0, 5, 0, 17, 17, 0, 0, 0}},
        {{5, 3, 1, 2, 4}, {1, 2, 3, 4, 5, 0, 0, 0, 0, 40, 0}},
        {{6, 2, 5, 3, 4}, {0, 2, 3, 4, 5, 6, 0, 0, 0, 40, 0}},
        {{6, 6, 1, 1, 6}, {2, 0, 0, 0, 0, 18, 20, 0, 25, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Card(c.dice), c.card) << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4];
    }
    EXPECT_EQ(YazyHelper::RowScore(Dice{1, 1, 1, 1, 1}, 11), 0);
}

TEST(YazyScoring, TheStraightSortsACopy) {
    const std::vector<int> dice{5, 1, 4, 2, 3};
    EXPECT_EQ(YazyHelper::GetRule10DicesValue(dice), 40);
    EXPECT_EQ(dice, (std::vector<int>{5, 1, 4, 2, 3}));
}

TEST(YazyBotDice, ScriptedPatterns) {
    struct Case {
        const char* name;
        std::vector<int> indices;
        Dice dice;
    };
    const Case cases[] = {
        // r, face: five of a kind, not shuffled.
        {"five of a kind", {1, 3}, {3, 3, 3, 3, 3}},
        // r, start 2, then the shuffle's four indices (k for n = 5, 4, 3, 2).
        {"straight", {4, 2, 4, 3, 2, 1}, {2, 3, 4, 5, 6}},
        {"straight shuffled", {2, 1, 0, 0, 0, 0}, {2, 3, 4, 5, 1}},
        // r, a, b drawn again while equal to a, shuffle.
        {"full house", {9, 6, 6, 6, 2, 4, 3, 2, 1}, {6, 6, 6, 2, 2}},
        {"four of a kind", {10, 1, 5, 4, 3, 2, 1}, {1, 1, 1, 1, 5}},
        // r, a, b, c drawn again while equal to a or b.
        {"three of a kind", {39, 2, 5, 2, 5, 6, 4, 3, 2, 1}, {2, 2, 2, 5, 6}},
        // r, then five free faces, not shuffled.
        {"free faces", {40, 6, 6, 1, 2, 6}, {6, 6, 1, 2, 6}},
    };
    for (const Case& c : cases) {
        ScriptedRandomDraw random({}, c.indices);
        EXPECT_EQ(YazyHelper::GetBotRollNumbers(random), c.dice) << c.name;
        EXPECT_TRUE(random.Exhausted()) << c.name;
    }
}

enum class Pattern { Five, Straight, FullHouse, Four, Three, Other };

Pattern Classify(const Dice& dice) {
    if (YazyHelper::GetRule11DicesValue(dice)) return Pattern::Five;
    if (YazyHelper::GetRule10DicesValue(dice)) return Pattern::Straight;
    if (YazyHelper::GetRule9DicesValue(dice)) return Pattern::FullHouse;
    if (YazyHelper::GetDicesOfKind(dice, 4)) return Pattern::Four;
    if (YazyHelper::GetDicesOfKind(dice, 3)) return Pattern::Three;
    return Pattern::Other;
}

TEST(YazyBotDice, PatternOddsOverManyTurns) {
    // Each pattern's share: its row of the draw plus what five free faces (61 %) give by chance
    // (of 7776 throws: 6 five of a kind, 240 straights, 300 full houses, 150 four of a kind and
    // 1200 three of a kind with two other faces).
    const double free = 0.61 / 7776;
    const double expected[] = {0.01 + 6 * free, 0.03 + 240 * free, 0.05 + 300 * free,
                               0.05 + 150 * free, 0.25 + 1200 * free, 5880 * free};
    constexpr int kTurns = 100000;
    int counts[6] = {};
    int firstOfTriple = 0;
    SeededDraw random(20261228);
    for (int turn = 0; turn < kTurns; ++turn) {
        const Dice dice = YazyHelper::GetBotRollNumbers(random);
        ASSERT_TRUE(std::all_of(dice.begin(), dice.end(), [](int v) { return v >= 1 && v <= 6; }));
        const Pattern pattern = Classify(dice);
        ++counts[static_cast<int>(pattern)];
        if (pattern == Pattern::FullHouse && std::count(dice.begin(), dice.end(), dice[0]) == 3) ++firstOfTriple;
    }
    for (int k = 0; k < 6; ++k) {
        const double p = expected[k];
        const double sigma = std::sqrt(kTurns * p * (1 - p));
        EXPECT_NEAR(counts[k], kTurns * p, 5 * sigma) << "pattern " << k;
    }
    // Shuffled: the first die of a full house is of the triple three times in five.
    const int houses = counts[static_cast<int>(Pattern::FullHouse)];
    EXPECT_NEAR(firstOfTriple, houses * 0.6, 5 * std::sqrt(houses * 0.24));
}

TEST(YazyCompletions, WhatTheHeldDiceCanStillBecome) {
    struct Case {
        Dice held;
        bool fullHouse, straight, five;
    };
    const Case cases[] = {
        {{5, 5, 5, 5, 0}, false, false, true},  {{4, 4, 4, 0, 0}, true, false, true},
        {{2, 3, 4, 0, 0}, false, true, false},  {{1, 0, 6, 3, 0}, false, false, false},
        {{5, 3, 5, 0, 3}, true, false, false},  {{1, 2, 5, 0, 0}, false, true, false},
        {{2, 2, 3, 4, 0}, false, false, false}, {{6, 6, 6, 6, 6}, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YazyHelper::CheckCanGroupRule9(c.held), c.fullHouse) << c.held[0] << c.held[1] << c.held[2];
        EXPECT_EQ(YazyHelper::CheckCanGroupRule10(c.held), c.straight) << c.held[0] << c.held[1] << c.held[2];
        EXPECT_EQ(YazyHelper::CheckCanGroupRule11(c.held), c.five) << c.held[0] << c.held[1] << c.held[2];
    }
}

struct SteerCase {
    const char* name;
    GameDifficulty difficulty;
    Dice request;
    int roll, red, blue;
    std::vector<float> values;
    std::vector<int> indices;
    Dice expected;
    const char* rule;  // the "use rule = " line, or null when the roll is plain
};

TEST(YazySteering, ScriptedRolls) {
    const std::vector<int> plain{1, 2, 3, 4, 6};  // five faces of a plain roll
    const SteerCase cases[] = {
        {"5555 roll 3, chosen", GameDifficulty::Easy, {5, 5, 5, 5, 0}, 3, 0, 31, {0.29f}, {}, {5, 5, 5, 5, 5}, "11"},
        {"5555 roll 3, missed", GameDifficulty::Easy, {5, 5, 5, 5, 0}, 3, 0, 31, {0.3f}, plain, {1, 2, 3, 4, 6}, "0"},
        {"5555 roll 2 takes 0.1", GameDifficulty::Easy, {5, 5, 5, 5, 0}, 2, 0, 31, {0.1f}, plain, {1, 2, 3, 4, 6}, "0"},
        // 2-3-4: start 1 or 2 (one draw), then the two missing values shuffled.
        {"234 to 1-5", GameDifficulty::Medium, {2, 3, 4, 0, 0}, 3, 10, 51, {0.39f}, {1, 1}, {2, 3, 4, 1, 5}, "10"},
        {"234 to 2-6", GameDifficulty::Medium, {0, 2, 3, 0, 4}, 3, 10, 51, {0.0f}, {2, 0}, {6, 2, 3, 5, 4}, "10"},
        {"234 roll 3 misses at 0.4", GameDifficulty::Medium, {2, 3, 4, 0, 0}, 3, 10, 51, {0.4f}, plain, {1, 2, 3, 4, 6}, "0"},
        {"234 roll 2 misses at 0.2", GameDifficulty::Hard, {2, 3, 4, 0, 0}, 2, 0, 51, {0.2f}, plain, {1, 2, 3, 4, 6}, "0"},
        // 4-5-6 and 1-2-5 have one run only: no draw of the start.
        {"456 to 2-6", GameDifficulty::Hard, {4, 5, 6, 0, 0}, 2, 0, 60, {0.1f}, {1}, {4, 5, 6, 2, 3}, "10"},
        {"125 to 1-5", GameDifficulty::Easy, {0, 1, 2, 5, 0}, 3, 0, 40, {0.1f}, {0}, {4, 1, 2, 5, 3}, "10"},
        // 1 with 6: no straight, nor anything else: no chance drawn.
        {"1 and 6 never a straight", GameDifficulty::Easy, {1, 6, 3, 0, 0}, 3, 0, 99, {}, plain, {1, 2, 3, 4, 6}, "0"},
        // 4-4-4 on roll 2: full house below 0.3 (pair face drawn again while 4), five 4s below 0.4.
        {"444 full house", GameDifficulty::Easy, {4, 0, 4, 0, 4}, 2, 0, 31, {0.29f}, {4, 2, 0}, {4, 2, 4, 2, 4}, "9"},
        {"444 five of a kind", GameDifficulty::Easy, {4, 0, 4, 0, 4}, 2, 0, 31, {0.35f}, {}, {4, 4, 4, 4, 4}, "11"},
        {"444 plain", GameDifficulty::Easy, {4, 0, 4, 0, 4}, 2, 0, 31, {0.4f}, plain, {1, 2, 3, 4, 6}, "0"},
        {"444 roll 3 five of a kind", GameDifficulty::Easy, {4, 0, 4, 0, 4}, 3, 0, 31, {0.79f}, {}, {4, 4, 4, 4, 4}, "11"},
        // Two faces held: the triple face drawn from them in die order, the other the pair.
        {"5-3 two faces", GameDifficulty::Easy, {5, 3, 5, 0, 0}, 3, 0, 31, {0.49f}, {1, 0}, {5, 3, 5, 3, 3}, "9"},
        {"5-3-3-5 four held", GameDifficulty::Easy, {5, 3, 3, 5, 0}, 3, 0, 31, {0.49f}, {0}, {5, 3, 3, 5, 5}, "9"},
        // No steering: roll 1, two held, a small lead.
        {"roll 1", GameDifficulty::Easy, {5, 5, 5, 5, 0}, 1, 0, 99, {}, plain, {1, 2, 3, 4, 6}, nullptr},
        {"two held", GameDifficulty::Easy, {5, 5, 0, 0, 0}, 3, 0, 99, {}, plain, {1, 2, 3, 4, 6}, nullptr},
        {"Easy lead 30", GameDifficulty::Easy, {5, 5, 5, 5, 0}, 3, 20, 50, {}, plain, {1, 2, 3, 4, 6}, nullptr},
        {"Medium lead 40", GameDifficulty::Medium, {5, 5, 5, 5, 0}, 3, 0, 40, {}, plain, {1, 2, 3, 4, 6}, nullptr},
        {"Hard lead 50", GameDifficulty::Hard, {5, 5, 5, 5, 0}, 3, 0, 50, {}, plain, {1, 2, 3, 4, 6}, nullptr},
        {"red ahead", GameDifficulty::Hard, {5, 5, 5, 5, 0}, 3, 90, 0, {}, plain, {1, 2, 3, 4, 6}, nullptr},
    };
    for (const SteerCase& c : cases) {
        engine::LogCapture log;
        ScriptedRandomDraw random(c.values, c.indices);
        const Dice dice = YazyHelper::GetPlayerRollNumbers(c.difficulty, c.request, c.roll, c.red, c.blue, random);
        EXPECT_EQ(dice, c.expected) << c.name;
        EXPECT_TRUE(random.Exhausted()) << c.name;
        if (c.rule) {
            EXPECT_EQ(log.Count(std::string("use rule = ") + c.rule), 1) << c.name;
        } else {
            EXPECT_EQ(log.Count("use rule"), 0) << c.name;
            EXPECT_EQ(log.Count("[GetRandomRule]"), 0) << c.name;
        }
    }
}

TEST(YazySteering, StraightStartsAreEven) {
    // Held 2-3-4 steered: each start is one Range(1, 3), so 1-5 and 2-6 are equally likely.
    for (int start : {1, 2}) {
        ScriptedRandomDraw random({0.0f}, {start, 0});
        const Dice dice = YazyHelper::GetPlayerRollNumbers(GameDifficulty::Easy, {2, 3, 4, 0, 0}, 3, 0, 31, random);
        EXPECT_EQ(dice[3], start == 1 ? 5 : 6);
        EXPECT_EQ(dice[4], start == 1 ? 1 : 5);
        EXPECT_EQ(random.Calls()[1], "Range(1,3)");
    }
}

TEST(YazySteering, LogLines) {
    engine::LogCapture log;
    ScriptedRandomDraw random({0.25f}, {2, 1});
    YazyHelper::GetPlayerRollNumbers(GameDifficulty::Easy, {4, 4, 4, 0, 0}, 2, 0, 31, random);
    std::vector<std::string> lines;
    for (const std::string& text : log.Texts()) {
        if (text.find("rule") != std::string::npos) lines.push_back(text);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("[GetRandomRule] rule9 = True rule10 = False rule11 = True"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("[GetRandomRule] rule9 && rule11, random = 0.25"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("use rule = 9"), std::string::npos) << lines[2];

    const struct {
        Dice held;
        const char* text;
    } cases[] = {{{2, 3, 0, 4, 0}, "[GetRandomRule] rule10, random = 0.5"},
                 {{2, 2, 0, 3, 0}, "[GetRandomRule] rule9, random = 0.5"},
                 {{2, 2, 2, 2, 0}, "[GetRandomRule] rule11, random = 0.5"}};
    for (const auto& c : cases) {
        engine::LogCapture one;
        ScriptedRandomDraw half({0.5f}, {});
        EXPECT_EQ(YazyHelper::GetRandomRule(c.held, 2, half), 0);
        EXPECT_EQ(one.Count(c.text), 1) << c.text;
    }
}

}  // namespace
}  // namespace games::fivedice
