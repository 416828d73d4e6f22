// Memory's rules free of the engine: the layouts per difficulty and mode, the grid, its scale and
// the card places; a game's turns, scores, end and the computer's memory; the computer's choice
// under scripted draws.
#include "games/versus/memory/memory_bot.h"
#include "games/versus/memory/memory_game.h"
#include "games/versus/memory/memory_helper.h"
#include "tests/games/scripted_random_draw.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace games::memory {
namespace {

using hub::GameDifficulty;
using hub::GameModel;

const std::vector<int> kEasy{3, 4, 4, 3};

int Sum(const std::vector<int>& map) { return std::accumulate(map.begin(), map.end(), 0); }

// A game on `map` with the given faces in deal order.
MemoryGame Game(std::vector<int> map, std::vector<int> ids, GameDifficulty difficulty = GameDifficulty::Easy) {
    std::optional<MemoryGame> game = MemoryGame::FromIds(std::move(map), std::move(ids), difficulty);
    EXPECT_TRUE(game.has_value());
    return game.value_or(MemoryGame());
}

// One turn of two cards, settled.
MemoryGame Turn(const MemoryGame& game, int a, int b) {
    std::optional<MemoryGame> next = game.Open(a);
    if (next) next = next->Open(b);
    if (next) next = next->Settle();
    EXPECT_TRUE(next.has_value()) << "turn " << a << ", " << b;
    return next.value_or(game);
}

// Easy faces: pairs side by side, 1 1 2 2 ... 7 7.
std::vector<int> SideBySide(int count) {
    std::vector<int> ids;
    for (int k = 0; k < count; ++k) ids.push_back(k / 2 + 1);
    return ids;
}

TEST(MemoryHelper, LayoutsGridsAndScalesPerDifficultyAndMode) {
    struct Case {
        GameDifficulty difficulty;
        GameModel mode;
        std::vector<int> rows;
        float width, height;
    };
    const std::vector<int> medium{3, 4, 4, 4, 4, 3};
    const std::vector<int> hard{3, 4, 4, 4, 4, 4, 4, 3};
    const Case cases[] = {
        {GameDifficulty::Easy, GameModel::Bot, kEasy, 910, 910},
        {GameDifficulty::None, GameModel::Bot, kEasy, 910, 910},
        {GameDifficulty::Medium, GameModel::Bot, medium, 910, 1380},
        {GameDifficulty::Hard, GameModel::Bot, hard, 910, 1850},
        {GameDifficulty::Easy, GameModel::Friend, medium, 910, 1380},
        {GameDifficulty::Hard, GameModel::Friend, medium, 910, 1380},
    };
    for (const Case& c : cases) {
        const std::vector<int> map = MemoryHelper::GetCardMap(c.difficulty, c.mode);
        EXPECT_EQ(map, c.rows) << static_cast<int>(c.difficulty) << " " << static_cast<int>(c.mode);
        EXPECT_EQ(Sum(map) / 2 % 2, 1) << "an odd number of pairs never ends level";
        EXPECT_EQ(MemoryHelper::GridSize(map), (CardPlace{c.width, c.height}));
    }
    EXPECT_EQ(Sum(MemoryHelper::GetCardMap(GameDifficulty::Hard, GameModel::Bot)), 30);
    EXPECT_EQ(Sum(MemoryHelper::GetCardMap(GameDifficulty::Medium, GameModel::Friend)), 22);
    EXPECT_EQ(Sum(kEasy), 14);

    // Scaled down only when the grid does not fit, by the tighter side.
    EXPECT_EQ(MemoryHelper::CardScale(hard, 910, 1850), 1);
    EXPECT_EQ(MemoryHelper::CardScale(hard, 1000, 2000), 1);
    EXPECT_FLOAT_EQ(MemoryHelper::CardScale(hard, 1000, 1480), 1480.0f / 1850);
    EXPECT_FLOAT_EQ(MemoryHelper::CardScale(kEasy, 455, 1500), 0.5f);
    EXPECT_EQ(MemoryHelper::CardScale({}, 100, 100), 1);
}

TEST(MemoryHelper, CardsSitInCentredRowsFromTheTop) {
    // Easy: rows 3, 4, 4, 3 with a step of 235 units; the middle lies between rows 1 and 2.
    EXPECT_EQ(MemoryHelper::CardPosition(kEasy, 0, 1), (CardPlace{-235, 352.5f}));
    EXPECT_EQ(MemoryHelper::CardPosition(kEasy, 1, 1), (CardPlace{0, 352.5f}));
    EXPECT_EQ(MemoryHelper::CardPosition(kEasy, 3, 1), (CardPlace{-352.5f, 117.5f}));
    EXPECT_EQ(MemoryHelper::CardPosition(kEasy, 6, 1), (CardPlace{352.5f, 117.5f}));
    EXPECT_EQ(MemoryHelper::CardPosition(kEasy, 13, 1), (CardPlace{235, -352.5f}));
    EXPECT_EQ(MemoryHelper::CardPosition(kEasy, 13, 0.5f), (CardPlace{117.5f, -176.25f}));
    EXPECT_EQ(MemoryHelper::CardPosition(kEasy, 14, 1), (CardPlace{}));
    // Every layout is centred: the places sum to zero.
    for (const auto& map : {kEasy, MemoryHelper::GetCardMap(GameDifficulty::Hard, GameModel::Bot)}) {
        float x = 0, y = 0;
        for (int k = 0; k < Sum(map); ++k) {
            x += MemoryHelper::CardPosition(map, k, 1).x;
            y += MemoryHelper::CardPosition(map, k, 1).y;
        }
        EXPECT_NEAR(x, 0, 1e-3f);
        EXPECT_NEAR(y, 0, 1e-3f);
    }
}

TEST(MemoryHelper, FoundPairsLeaveTheScreenAtAnySize) {
    EXPECT_FLOAT_EQ(MemoryHelper::PairExitDistance(1080, 1920), 1248);
    // Real arithmetic: 1080 / 1000 is not 1.
    EXPECT_FLOAT_EQ(MemoryHelper::PairExitDistance(1000, 1900), 1.08f * 1900 * 0.65f);
    EXPECT_FLOAT_EQ(MemoryHelper::PairExitDistance(1200, 1100), 643.5f);
    EXPECT_EQ(MemoryHelper::PairExitDistance(0, 1920), 0);
}

TEST(MemoryGame, DealsEachFaceTwiceThroughTheShuffle) {
    // 14 cards: 13 shuffle draws; taking the last each time keeps the order.
    ScriptedRandomDraw keep({}, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    const MemoryGame kept = MemoryGame::Deal(kEasy, GameDifficulty::Easy, keep);
    EXPECT_EQ(kept.Ids(), SideBySide(14));
    EXPECT_TRUE(keep.Exhausted());
    ScriptedRandomDraw swapFirst({}, {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    const MemoryGame swapped = MemoryGame::Deal(kEasy, GameDifficulty::Easy, swapFirst);
    EXPECT_EQ(swapped.Id(0), 7);
    EXPECT_EQ(swapped.Id(13), 1);
    EXPECT_TRUE(swapped.IsRedTurn());
    EXPECT_EQ(swapped.Count(), 14);

    EXPECT_FALSE(MemoryGame::FromIds(kEasy, {1, 1}, GameDifficulty::Easy));
    EXPECT_FALSE(MemoryGame::FromIds({2}, {1, 2}, GameDifficulty::Easy));
    EXPECT_FALSE(MemoryGame::FromIds({3}, {1, 1, 2}, GameDifficulty::Easy));
}

TEST(MemoryGame, APairScoresAndKeepsTheTurnAMissPassesIt) {
    MemoryGame game = Game(kEasy, SideBySide(14));
    // Refused: off the deal, a face-up card, a third card, settling early.
    EXPECT_FALSE(game.Open(-1));
    EXPECT_FALSE(game.Open(14));
    EXPECT_FALSE(game.Settle());
    game = *game.Open(0);
    EXPECT_FALSE(game.Open(0)) << "a face-up card";
    EXPECT_FALSE(game.Settle()) << "one card open";
    game = *game.Open(1);
    EXPECT_FALSE(game.Open(2)) << "a third card";
    game = *game.Settle();
    EXPECT_EQ(game.LastOutcome(), MemoryGame::Outcome::Pair);
    EXPECT_EQ(game.Red(), 1);
    EXPECT_TRUE(game.IsRedTurn());
    EXPECT_TRUE(game.IsFound(0) && game.IsFound(1) && game.IsFaceUp(0));
    EXPECT_EQ(game.FindCount(), 2);
    EXPECT_FALSE(game.Open(1)) << "a found card";

    game = Turn(game, 2, 4);
    EXPECT_EQ(game.LastOutcome(), MemoryGame::Outcome::Miss);
    EXPECT_FALSE(game.IsRedTurn());
    EXPECT_FALSE(game.IsFaceUp(2) || game.IsFaceUp(4));
    EXPECT_EQ(game.SettledFirst(), 2);
    EXPECT_EQ(game.SettledSecond(), 4);
    game = Turn(game, 2, 3);  // blue scores and plays again
    EXPECT_EQ(game.Blue(), 1);
    EXPECT_FALSE(game.IsRedTurn());
    EXPECT_FALSE(game.IsOver());
}

TEST(MemoryGame, EndsWhenEveryPairIsFoundAndRedWinsWithMore) {
    struct Case {
        const char* name;
        int redPairs;  // red finds the first pairs, then misses once, blue finds the rest
        bool redWins;
    };
    for (const Case c : {Case{"red 4 of 7", 4, true}, Case{"red 3 of 7", 3, false}, Case{"blue all", 0, false}}) {
        MemoryGame game = Game(kEasy, SideBySide(14));
        for (int p = 0; p < c.redPairs; ++p) game = Turn(game, 2 * p, 2 * p + 1);
        game = Turn(game, 2 * c.redPairs, 2 * c.redPairs + 2);
        for (int p = c.redPairs; p < 7; ++p) {
            EXPECT_FALSE(game.IsOver()) << c.name;
            game = Turn(game, 2 * p, 2 * p + 1);
        }
        EXPECT_TRUE(game.IsOver()) << c.name;
        EXPECT_EQ(game.Red(), c.redPairs) << c.name;
        EXPECT_EQ(game.RedWins(), c.redWins) << c.name;
        EXPECT_FALSE(game.Open(0)) << c.name;
    }
}

TEST(MemoryGame, TheComputerRemembersTheLastCardsByDifficulty) {
    // Faces 1..15 twice, pairs far apart: cards k and k + 15 match, so turns of (k, k + 1) miss.
    std::vector<int> ids;
    for (int k = 0; k < 30; ++k) ids.push_back(k % 15 + 1);
    const std::vector<int> hard{3, 4, 4, 4, 4, 4, 4, 3};
    for (const auto& [difficulty, length] : {std::pair{GameDifficulty::Easy, 6}, {GameDifficulty::None, 6},
                                             {GameDifficulty::Medium, 8}, {GameDifficulty::Hard, 10}}) {
        MemoryGame game = Game(hard, ids, difficulty);
        std::vector<int> turned;
        for (int t = 0; t < 7; ++t) {
            game = Turn(game, 2 * t, 2 * t + 1);
            turned.push_back(2 * t), turned.push_back(2 * t + 1);
        }
        const std::vector<int> last(turned.end() - length, turned.end());
        EXPECT_EQ(game.Record(), last) << length;
    }
    // A found pair stays in the memory.
    MemoryGame game = Game(kEasy, SideBySide(14));
    game = Turn(game, 0, 1);
    EXPECT_EQ(game.Record(), (std::vector<int>{0, 1}));
}

// The computer's choice: faces on Easy 1 2 3 4 5 6 7 1 2 3 4 5 6 7 (card k matches k + 7).
std::vector<int> Apart() {
    std::vector<int> ids;
    for (int k = 0; k < 14; ++k) ids.push_back(k % 7 + 1);
    return ids;
}

TEST(MemoryBot, TakesAKnownPairLaterSeenFirstWhenTheDrawIsBelowTheChance) {
    struct Case {
        const char* name;
        GameDifficulty difficulty;
        float draw;
        bool known;
    };
    const Case cases[] = {
        {"Easy below 0.5", GameDifficulty::Easy, 0.49f, true},   {"Easy at 0.5", GameDifficulty::Easy, 0.5f, false},
        {"Medium below 0.6", GameDifficulty::Medium, 0.59f, true}, {"Medium at 0.6", GameDifficulty::Medium, 0.6f, false},
        {"Hard below 0.8", GameDifficulty::Hard, 0.79f, true},   {"Hard at 0.8", GameDifficulty::Hard, 0.8f, false},
    };
    for (const Case& c : cases) {
        // Red turns 0 and 8 (faces 1 and 2), blue turns 7 and 9 (faces 1 and 3): the memory holds
        // 0, 8, 7, 9 and knows the pair of face 1.
        MemoryGame game = Game(kEasy, Apart(), c.difficulty);
        game = Turn(Turn(game, 0, 8), 7, 9);
        ASSERT_TRUE(game.IsRedTurn());
        // The shuffle keeps the record's order (3 draws), the chance draw, then for a random pick
        // card 2 of the 14 face down and card 5 after one redraw of the same.
        ScriptedRandomDraw random({c.draw}, {3, 2, 1, 2, 2, 5});
        const std::optional<BotChoice> choice = MemoryBot::Choose(game, random);
        ASSERT_TRUE(choice) << c.name;
        if (c.known) {
            EXPECT_EQ(*choice, (BotChoice{7, 0})) << c.name << ": the later-seen card first";
            EXPECT_EQ(random.Calls().size(), 4u) << c.name;
        } else {
            EXPECT_EQ(*choice, (BotChoice{2, 5})) << c.name;
            EXPECT_EQ(random.Calls().back(), "Range(0,14)") << c.name;
            EXPECT_TRUE(random.Exhausted()) << c.name;
        }
    }
}

TEST(MemoryBot, WalksTheShuffledMemoryAndNeverChoosesFaceUpCards) {
    MemoryGame game = Game(kEasy, Apart(), GameDifficulty::Hard);
    // Four misses: 0 and 8 (faces 1, 2), 7 and 9 (1, 3), 3 and 8 (4, 2: card 8 seen twice), 2 and 10.
    game = Turn(Turn(Turn(Turn(game, 0, 8), 7, 9), 3, 8), 2, 10);
    EXPECT_EQ(game.Record(), (std::vector<int>{0, 8, 7, 9, 3, 8, 2, 10}));
    // The same card met twice makes no pair; per face only the first pair counts; pairs keep the
    // order in which they were found.
    EXPECT_EQ(MemoryBot::KnownPairs(game, {8, 8, 9, 0, 3, 7, 2, 10, 7}),
              (std::vector<BotChoice>{{7, 0}, {2, 9}, {10, 3}}));

    // The shuffle decides which known pair comes first: drawing 0 each time walks
    // 8 7 9 3 8 2 10 0, where face 3 (9, then 2) pairs first.
    ScriptedRandomDraw shuffled({0.1f}, {0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(MemoryBot::Choose(game, shuffled), (BotChoice{2, 9}));
    EXPECT_TRUE(shuffled.Exhausted());

    // Found pairs stay remembered but are face up: never chosen. Red finds face 1 (0, 7) and then
    // face 2 (1, 8); the memory, 7 9 3 8 2 10 0 7 1 8, walks 9 3 2 10 face down.
    game = Turn(Turn(game, 0, 7), 1, 8);
    EXPECT_EQ(game.Record(), (std::vector<int>{7, 9, 3, 8, 2, 10, 0, 7, 1, 8}));
    ScriptedRandomDraw keep({0.0f}, {3, 2, 1});
    EXPECT_EQ(MemoryBot::Choose(game, keep), (BotChoice{2, 9}));
    // A random pick is made among the ten face-down cards only: 0 is card 2, 1 is card 3.
    ScriptedRandomDraw random({0.99f}, {3, 2, 1, 0, 1});
    EXPECT_EQ(MemoryBot::Choose(game, random), (BotChoice{2, 3}));
}

TEST(MemoryBot, ACardNeverSeenIsOnlyTurnedByTheRandomPickAndTwoCardsAreNeeded) {
    MemoryGame game = Game(kEasy, Apart());
    // Nothing remembered: no chance draw, two distinct random cards.
    ScriptedRandomDraw random({}, {13, 13, 0});
    EXPECT_EQ(MemoryBot::Choose(game, random), (BotChoice{13, 0}));
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Range(0,14)", "Range(0,14)", "Range(0,14)"}));
    // Every pair found: nothing to choose.
    for (int p = 0; p < 7; ++p) game = Turn(game, p, p + 7);
    ScriptedRandomDraw none({}, {});
    EXPECT_EQ(MemoryBot::Choose(game, none), std::nullopt);
}

}  // namespace
}  // namespace games::memory
