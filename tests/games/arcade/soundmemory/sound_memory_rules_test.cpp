// Sound-memory rules without the engine: the steps each difficulty draws (draw by draw, and their
// rates over many seeded steps), the tile sounds, the debug text and the judging of taps.
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "engine/platform/random_source.h"
#include "games/arcade/soundmemory/sound_memory_helper.h"
#include "games/arcade/soundmemory/sound_memory_round.h"
#include "tests/games/scripted_random_draw.h"

namespace games::soundmemory {
namespace {

using hub::GameDifficulty;
using H = SoundMemoryHelper;

// The engine's generator under a fixed seed, so the rates below are the same every run.
class SeededDraw final : public RandomDraw {
public:
    explicit SeededDraw(std::uint32_t seed) : m_Source(seed) {}
    float Value() override { return m_Source.Value(); }
    // max is left out: Range(0, 3) gives the tiles 0 to 2. This override alone would hide the base
    // class's other Range overloads, which the using line below brings back.
    int Range(int min, int max) override { return m_Source.Range(min, max); }
    using RandomDraw::Range;

private:
    engine::RandomSource m_Source;
};

TEST(SoundMemoryHelperTest, EachGeneratorMakesItsDrawsInTheirRejectionForm) {
    struct Case {
        const char* name;
        GameDifficulty difficulty;
        int sounds;
        SoundStep last;  // empty: the first step of a round
        std::vector<float> values;
        std::vector<int> indices;
        SoundStep expected;
        std::vector<std::string> calls;
    };
    const std::string r3 = "Range(0,3)", r4 = "Range(0,4)";
    // Limits are exclusive: 0.19 repeats the previous tile on Easy, while 0.2 draws a new one and
    // rejects 2 twice before taking 0. When a pair comes up with equal tiles, both are drawn
    // again: 1, 1 is thrown away and 2, 0 is kept, not 1, 2. After a pair no value is drawn, since
    // the next step has to be a single tile.
    const Case cases[] = {
        {"easy first", GameDifficulty::Easy, 3, {}, {}, {1}, {1}, {r3}},
        {"easy repeats below 0.2", GameDifficulty::Easy, 3, {2}, {0.19f}, {}, {2}, {"Value"}},
        {"easy redraws the previous tile", GameDifficulty::Easy, 3, {2}, {0.2f}, {2, 2, 0}, {0}, {"Value", r3, r3, r3}},
        {"medium keeps 0.15", GameDifficulty::Medium, 4, {3}, {0.15f}, {1}, {1}, {"Value", r4}},
        {"medium repeats below 0.1", GameDifficulty::Medium, 4, {3}, {0.09f}, {}, {3}, {"Value"}},
        {"any other difficulty plays easy", GameDifficulty::None, 4, {1}, {0.1f}, {}, {1}, {"Value"}},
        {"hard opens with one tile", GameDifficulty::Hard, 4, {}, {0.63f}, {3}, {3}, {"Value", r4}},
        {"hard opens with a pair", GameDifficulty::Hard, 4, {}, {0.64f}, {1, 1, 2, 0}, {2, 0}, {"Value", r4, r4, r4, r4}},
        {"hard after a pair: neither tile", GameDifficulty::Hard, 4, {0, 1}, {}, {1, 0, 3}, {3}, {r4, r4, r4}},
        {"hard single after single", GameDifficulty::Hard, 4, {2}, {0.39f}, {2, 1}, {1}, {"Value", r4, r4}},
        {"hard pair after single may hold it", GameDifficulty::Hard, 4, {2}, {0.4f}, {2, 3}, {2, 3}, {"Value", r4, r4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandomDraw draw(c.values, c.indices);
        EXPECT_EQ(H::GetNextSoundOrder(c.difficulty, c.sounds, c.last.empty() ? nullptr : &c.last, draw), c.expected);
        EXPECT_EQ(draw.Calls(), c.calls);
        // Calls() shows that no extra draw was made, and Exhausted() that the scripted answers
        // were all used.
        EXPECT_TRUE(draw.Exhausted());
    }
}

// Rates over 100,000 seeded steps per difficulty; each round of n steps is drawn afresh.
TEST(SoundMemoryHelperTest, RatesOverManySeededSteps) {
    constexpr int kSteps = 100000;
    for (const auto& [difficulty, sounds, repeat] : {std::tuple{GameDifficulty::Easy, 3, 0.2},
                                                     std::tuple{GameDifficulty::Medium, 4, 0.1}}) {
        SCOPED_TRACE(fw::EnumToString(difficulty));
        SeededDraw draw(7);
        int steps = 0, repeats = 0;
        while (steps < kSteps) {
            const SoundOrder order = H::GetSoundOrderList(difficulty, sounds, 20, draw);
            ASSERT_EQ(order.size(), 20u);
            for (std::size_t k = 0; k < order.size(); ++k) {
                ASSERT_EQ(order[k].size(), 1u);
                ASSERT_TRUE(order[k][0] >= 0 && order[k][0] < sounds);
                // A redraw rejects the previous tile, so two equal steps in a row come only from
                // the repeat chance, and the rate is that chance itself.
                if (k > 0 && order[k] == order[k - 1]) ++repeats;
            }
            // A round of 20 steps holds 19 that can repeat the one before. The loop therefore ends
            // after 5264 rounds, at 100016 counted steps.
            steps += 19;  // steps that follow another
        }
        EXPECT_NEAR(static_cast<double>(repeats) / steps, repeat, 0.01);
    }

    SeededDraw draw(11);
    int firsts = 0, firstPairs = 0, afterSingle = 0, pairsAfterSingle = 0, afterPair = 0;
    for (int round = 0; afterPair + afterSingle < kSteps; ++round) {
        // Lengths run from 1 to 12 in turn. Twelve rounds give 66 steps that follow another, so
        // 100,000 such steps take about 18,000 rounds, which is also the number of opening steps
        // behind the first rate.
        const int count = 1 + round % 12;
        const SoundOrder order = H::GetSoundOrderList(GameDifficulty::Hard, 4, count, draw);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
        ++firsts;
        firstPairs += order[0].size() == 2;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const SoundStep& step = order[k];
            ASSERT_TRUE(step.size() == 1 || (step.size() == 2 && step[0] != step[1]));
            if (k == 0) continue;
            const SoundStep& previous = order[k - 1];
            if (previous.size() == 2) {
                ++afterPair;
                ASSERT_EQ(step.size(), 1u) << "two pairs in a row";
                ASSERT_NE(step[0], previous[0]);
                ASSERT_NE(step[0], previous[1]);
            } else {
                ++afterSingle;
                if (step.size() == 2) {
                    // The previous tile may be part of this pair, so it is not checked here; only
                    // a single tile has to differ from the single before it.
                    ++pairsAfterSingle;
                } else {
                    ASSERT_NE(step[0], previous[0]);
                }
            }
        }
    }
    // A round opens with a pair when the value is 0.64 or more, 0.36 of the time; after a single
    // the limit is 0.4, which gives 0.6. The first rate rests on fewer samples and gets the wider
    // tolerance.
    EXPECT_NEAR(static_cast<double>(firstPairs) / firsts, 0.36, 0.02);
    EXPECT_NEAR(static_cast<double>(pairsAfterSingle) / afterSingle, 0.6, 0.01);
}

TEST(SoundMemoryHelperTest, EachRoundIsANewSequenceNotTheLastOneExtended) {
    SeededDraw draw(3);
    int extended = 0;
    constexpr int kRounds = 1000;
    for (int n = 0; n < kRounds; ++n) {
        const SoundOrder shorter = H::GetSoundOrderList(GameDifficulty::Medium, 4, 4, draw);
        const SoundOrder longer = H::GetSoundOrderList(GameDifficulty::Medium, 4, 5, draw);
        extended += std::equal(shorter.begin(), shorter.end(), longer.begin());
    }
    // A new draw matches four given steps about once in 4 * 3^3 = 108 rounds.
    EXPECT_LT(extended, kRounds / 20);
}

TEST(SoundMemoryHelperTest, TooFewTilesAreRefusedInsteadOfDrawnForever) {
    SeededDraw draw(1);
    // With two tiles a pair uses both, and the step after it could find no tile to take. On Easy a
    // single tile fails the same way after the first step, and it is refused even when no previous
    // step is given.
    EXPECT_THROW(H::GetSoundOrderList(GameDifficulty::Hard, 2, 3, draw), std::invalid_argument);
    EXPECT_THROW(H::GetNextSoundOrder(GameDifficulty::Easy, 1, nullptr, draw), std::invalid_argument);
    EXPECT_TRUE(H::GetSoundOrderList(GameDifficulty::Easy, 3, 0, draw).empty());
}

TEST(SoundMemoryHelperTest, TileSoundsDifferBetweenEasyAndTheOthers) {
    // Tile 2 is red on Easy, where the others have yellow and move red to tile 3.
    const std::vector<std::string_view> easy{"sound_memory_blue", "sound_memory_green", "sound_memory_red", ""};
    const std::vector<std::string_view> four{"sound_memory_blue", "sound_memory_green", "sound_memory_yellow",
                                             "sound_memory_red"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(H::TileSound(GameDifficulty::Easy, i), easy[i]) << i;
        EXPECT_EQ(H::TileSound(GameDifficulty::Medium, i), four[i]) << i;
        EXPECT_EQ(H::TileSound(GameDifficulty::Hard, i), four[i]) << i;
    }
    EXPECT_EQ(H::TileSound(GameDifficulty::Hard, 4), "");
    EXPECT_EQ(H::TileSound(GameDifficulty::Hard, -1), "");
}

TEST(SoundMemoryHelperTest, DebugTextOfASequence) {
    // A space follows each tile and a comma each step, so the text ends in a comma.
    EXPECT_EQ(H::FormatSoundOrder({{2}, {0, 3}}), "2 ,0 3 ,");
    EXPECT_EQ(H::FormatSoundOrder({}), "");
}

TEST(SoundMemoryRoundTest, TapsAreJudgedStepByStep) {
    struct Tap {
        int tile;
        std::int64_t millis;
        TapOutcome outcome;
    };
    struct Case {
        const char* name;
        SoundOrder steps;
        std::vector<Tap> taps;
        bool pendingAfter;
    };
    using O = TapOutcome;
    // A pair's second tap must come less than 100 ms after the first: 1099 - 1000 = 99 passes and
    // 1100 - 1000 = 100 fails. The first correct tap of a pair gives PairOpened; the tap that
    // completes a step gives RoundDone if it was the last step and StepDone if not.
    const Case cases[] = {
        {"singles in order", {{1}, {1}, {0}}, {{1, 0, O::StepDone}, {1, 10, O::StepDone}, {0, 20, O::RoundDone}}, false},
        {"a wrong single", {{1}, {2}}, {{1, 0, O::StepDone}, {0, 10, O::Failed}}, false},
        {"a pair at 99 ms", {{0, 1}, {2}}, {{0, 1000, O::PairOpened}, {1, 1099, O::StepDone}, {2, 1500, O::RoundDone}}, false},
        {"a pair in either order", {{0, 1}}, {{1, 1000, O::PairOpened}, {0, 1000, O::RoundDone}}, false},
        {"a pair at 100 ms", {{0, 1}}, {{0, 1000, O::PairOpened}, {1, 1100, O::Failed}}, false},
        {"a pair at 150 ms", {{0, 1}}, {{0, 1000, O::PairOpened}, {1, 1150, O::Failed}}, false},
        {"the same tile twice", {{0, 1}}, {{0, 1000, O::PairOpened}, {0, 1010, O::Failed}}, false},
        {"a third tile after the first", {{0, 1}}, {{0, 1000, O::PairOpened}, {3, 1010, O::Failed}}, false},
        {"a tile outside the pair", {{0, 1}}, {{2, 1000, O::Failed}}, false},
        {"the first tap waits", {{2, 3}}, {{3, 1000, O::PairOpened}}, true},
        {"nothing left", {}, {{0, 0, O::Ignored}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundMemoryRound round(c.steps);
        for (const Tap& tap : c.taps) EXPECT_EQ(round.Tap(tap.tile, tap.millis), tap.outcome) << "tile " << tap.tile;
        EXPECT_EQ(round.PairPending(), c.pendingAfter);
    }
}

TEST(SoundMemoryRoundTest, APairWithoutItsSecondTapFailsAtTheCheckOnly) {
    SoundMemoryRound round({{0, 2}, {1}});
    // The tapped tile is taken out of the step, so {0, 2} becomes {0}, and only tile 0 can
    // complete the pair.
    EXPECT_EQ(round.Tap(2, 5000), TapOutcome::PairOpened);
    EXPECT_EQ(round.FirstTapMillis(), 5000);
    EXPECT_EQ(round.StepsLeft(), (SoundOrder{{0}, {1}}));
    // The round does not watch the time; its owner has to call ExpirePair. It returns true,
    // meaning failed, when a pair was open and closes it, so a second call gives false.
    EXPECT_TRUE(round.ExpirePair());
    EXPECT_FALSE(round.PairPending());
    EXPECT_FALSE(round.ExpirePair()) << "a check that finds nothing pending does not fail";

    SoundMemoryRound done({{0, 2}});
    done.Tap(0, 0);
    EXPECT_EQ(done.Tap(2, 50), TapOutcome::RoundDone);
    // A check set off by the first tap may still arrive after the pair was completed in time. It
    // must then change nothing.
    EXPECT_FALSE(done.ExpirePair());
    EXPECT_TRUE(done.Complete());
}

}  // namespace
}  // namespace games::soundmemory
