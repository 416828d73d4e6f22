// Hidden-ghost rounds without the engine: the round tables, the shuffled contents, taps, the end of
// a round and the ghosts' pictures.
#include <gtest/gtest.h>

#include "games/levels/hiddenghosts/hidden_ghosts_configs.h"
#include "games/levels/hiddenghosts/hidden_ghosts_round.h"
#include "tests/games/scripted_random_draw.h"

namespace games::hiddenghosts {
namespace {

using hub::GameDifficulty;

// Checks the rules of a hidden-ghost round with no engine running. The round tables are compared
// per difficulty, then the list of cell contents is built with scripted random numbers, so that
// its order can be predicted. A small fixed round takes taps: an accepted tap yields the next
// round, which the test must carry on with, and a refused one yields nothing. The last test
// follows the picture names, where the same script shows which ids draw a random number.
TEST(HiddenGhostsConfigsTest, TenRoundsPerDifficultyWithTheirFullScores) {
    struct Case {
        GameDifficulty difficulty;
        int fullScore;
        HiddenGhostsConfig first, last;
    };
    const Case cases[] = {
        {GameDifficulty::Easy, 2180, {3, 3, 3, 40, 1.2f}, {6, 4, 6, 50, 1.2f}},
        {GameDifficulty::Medium, 3840, {5, 4, 6, 45, 1.2f}, {7, 5, 9, 55, 1.2f}},
        {GameDifficulty::Hard, 7310, {7, 5, 10, 55, 1.2f}, {9, 5, 13, 65, 1.2f}},
        {GameDifficulty::None, 2180, {3, 3, 3, 40, 1.2f}, {6, 4, 6, 50, 1.2f}},  // anything else plays Easy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fw::EnumToString(c.difficulty));
        const auto table = HiddenGhostsConfigs::GetGameConfigs(c.difficulty);
        ASSERT_EQ(table.size(), 10u);
        EXPECT_EQ(table.begin()->first, 1);
        EXPECT_EQ(table.rbegin()->first, 10);
        EXPECT_EQ(table.at(1), c.first);
        EXPECT_EQ(table.at(10), c.last);
        EXPECT_EQ(HiddenGhostsConfigs::FullScore(table), c.fullScore);
        for (const auto& [round, config] : table) EXPECT_LT(config.ghost, config.Cells()) << "round " << round;
    }
}

TEST(HiddenGhostsRoundTest, ContentsAreTheEmptyCellsThenTheGhostsShuffled) {
    // Four cells, two ghosts: [(0,F), (0,F), (1,T), (2,T)], then k = Range(0, n) swaps k and n - 1.
    ScriptedRandomDraw random({}, {0, 2, 1});
    // The list is built in order first and then shuffled from its end, so a list of four takes
    // three draws and the bound falls from 4 to 2. A changed number or order of draws breaks the
    // script as well as the expected list.
    const auto list = GenerateRandomList(4, 2, random);
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Range(0,4)", "Range(0,3)", "Range(0,2)"}));
    // n=4, k=0: swap 0 and 3 -> [2,0,1,0]; n=3, k=2: no change; n=2, k=1: no change.
    EXPECT_EQ(list, (std::vector<TupleIntBool>{{2, true}, {0, false}, {1, true}, {0, false}}));

    // Three ghosts on two cells give [1, 2, 3], longer than the board. With n=3, k=0 swaps the
    // ends to [3, 2, 1]; with n=2, k=0 then gives [2, 3, 1].
    ScriptedRandomDraw none({}, {0, 0});
    EXPECT_EQ(GenerateRandomList(2, 3, none), (std::vector<TupleIntBool>{{2, true}, {3, true}, {1, true}}))
        << "no empty cells when the board is not larger than the ghost count";
}

// A round of 2 × 2 cells hiding ghosts at (0, 1) and (1, 0).
HiddenGhostsRound SmallRound() {
    // The contents are in row-major order: with two columns, index 1 is (0, 1) and index 2 is (1,
    // 0).
    return HiddenGhostsRound({2, 2, 2, 40, 1.2f}, {{0, false}, {1, true}, {2, true}, {0, false}});
}

TEST(HiddenGhostsRoundTest, ARoundEndsAfterAsManyTapsAsGhostsAndIsWonOnlyWhenAllHit) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> taps;
        bool won;
        int points;
        std::vector<std::pair<int, int>> unfound;
    };
    // Each hit is worth the 40 of the round's configuration, so two hits make 80 and one makes 40.
    // Misses use up taps too, which is why two taps end every case.
    const Case cases[] = {
        {"two hits", {{0, 1}, {1, 0}}, true, 80, {}},
        {"a hit and a miss", {{0, 1}, {1, 1}}, false, 40, {{1, 0}}},
        {"two misses", {{0, 0}, {1, 1}}, false, 0, {{0, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenGhostsRound round = SmallRound();
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            EXPECT_FALSE(round.IsOver());
            const auto next = round.Tap(c.taps[i].first, c.taps[i].second);
            ASSERT_TRUE(next);
            // The round goes on from the value that Tap returned; the round it was called on does
            // not count the tap.
            round = *next;
            EXPECT_EQ(round.FindTimes(), static_cast<int>(i + 1));
        }
        EXPECT_TRUE(round.IsOver());
        EXPECT_EQ(round.IsWon(), c.won);
        EXPECT_EQ(round.Points(), c.points) << "the hits of a lost round still score";
        EXPECT_EQ(round.UnfoundGhosts(), c.unfound);
    }
}

TEST(HiddenGhostsRoundTest, RefusedTapsUseNoTap) {
    const HiddenGhostsRound round = *SmallRound().Tap(0, 0);
    EXPECT_EQ(round.LastOutcome(), HiddenGhostsRound::Outcome::Miss);
    EXPECT_EQ(round.TapsLeft(), 1);
    EXPECT_FALSE(round.Tap(0, 0)) << "a tapped cell";
    EXPECT_FALSE(round.Tap(-1, 0)) << "below the board";
    EXPECT_FALSE(round.Tap(0, 2)) << "right of the board";
    // The refusals above left the one remaining tap in place, so this one is accepted. It ends the
    // round with the ghost at (0, 1) untapped, hence only the end of the round can refuse the tap
    // there.
    const HiddenGhostsRound over = *round.Tap(1, 0);
    EXPECT_EQ(over.LastOutcome(), HiddenGhostsRound::Outcome::Hit);
    EXPECT_FALSE(over.Tap(0, 1)) << "the round is over";
    EXPECT_EQ(over.FindTimes(), 2);
}

TEST(HiddenGhostsRoundTest, GhostsAboveFiveDrawTheirPictureAnewEachTime) {
    ScriptedRandomDraw random({}, {4, 2});
    EXPECT_EQ(GhostSpriteName(0, random), "");
    EXPECT_EQ(GhostSpriteName(3, random), "img_ghosts3");
    EXPECT_EQ(GhostSpriteName(5, random), "img_ghosts5");
    EXPECT_TRUE(random.Calls().empty()) << "ids up to five draw nothing";
    // Id 9 is asked for twice and takes the scripted 4, then 2: no picture is remembered for an id
    // between calls.
    EXPECT_EQ(GhostSpriteName(9, random), "img_ghosts4");
    EXPECT_EQ(GhostSpriteName(9, random), "img_ghosts2");
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Range(1,6)", "Range(1,6)"}));
}

}  // namespace
}  // namespace games::hiddenghosts
