// A 2048 game as a value: a move and its pending tile, the undo record, refusals while a tile is
// pending, and saved games checked before they are played.
#include "games/logic/game2048/game2048_game.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/runtime/json_helper.h"
#include "tests/games/logic/game2048/map_text.h"
#include "tests/games/scripted_random_draw.h"

namespace games::game2048::test {
namespace {

using hub::GameDifficulty;

// Checks a 2048 game without any page or clock: boards are restored from a cache or dealt from
// scripted draws, then moved, given their tile and undone. A move slides and scores at once but
// leaves its new tile pending, and adding that tile is what completes the undo record, so a test
// that needs an undo must call the move, then the tile, then the undo. Boards are written with the
// top row first, so the last row in the text is row 0. When a restore fails, the helper reports
// the error and falls back to an empty-handed new object instead of reading a missing value.
Game2048Game Restored(const NumberMap& map, int score, GameDifficulty difficulty = GameDifficulty::Easy) {
    std::string error;
    std::optional<Game2048Game> game = Game2048Game::FromCache(difficulty, {ToStoredMap(map), std::nullopt, score}, &error);
    EXPECT_TRUE(game.has_value()) << error;
    return game.value_or(Game2048Game(difficulty));
}

TEST(Game2048Game, ANewGameHasItsTwoStartingTilesAndNothingElse) {
    // The four draws give the cells (0, 3) and (2, 1) as row and column. Hard puts a 2 on the
    // first and a 4 on the second, so the 2 appears in the last text row and the 4 two rows above
    // it.
    ScriptedRandomDraw random({}, {0, 3, 2, 1});
    const Game2048Game game = Game2048Game::NewGame(GameDifficulty::Hard, random);
    EXPECT_EQ(Text(game.GetMap()), Text(Rows({{{0, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}}})));
    EXPECT_EQ(game.GetScore(), 0);
    EXPECT_EQ(game.GetMax(), 0);  // starting tiles do not count
    EXPECT_FALSE(game.CanUndo());
}

TEST(Game2048Game, AMoveScoresItsMergesAndItsTileBecomesTheUndoRecord) {
    // Moving left merges 2 + 2 into 4, then that 4 with the next 4 into 8. The points are 4 + 8 =
    // 12, which takes the score from 10 to 22, and the old 4 travels two cells, hence a longest
    // glide of 2.
    Game2048Game game = Restored(Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 4, 0}}}), 10);
    const NumberMap before = game.GetMap();
    const std::optional<MoveReplay> replay = game.Move(MOVE_LEFT);
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->maxSteps, 2);
    EXPECT_EQ(game.GetScore(), 22);
    EXPECT_EQ(game.GetMax(), 8);
    EXPECT_TRUE(game.HasPendingTile());
    // Nothing else while the tile is pending.
    EXPECT_FALSE(game.Move(MOVE_UP).has_value());
    EXPECT_FALSE(game.Undo());

    ScriptedRandomDraw random({0.9f}, {0});  // a 2 on the first edge cell: (0, 1)
    const auto tile = game.AddNextTile(random);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->first, (Cell{0, 1}));
    EXPECT_EQ(tile->second, 2);
    const NumberMap after = Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {8, 2, 0, 0}}});
    EXPECT_EQ(Text(game.GetMap()), Text(after));
    // The record holds both sides of the move: score and map from before it, and the map with the
    // new tile already on it. The tile itself is stored as row, column, value.
    ASSERT_TRUE(game.GetRecord().has_value());
    EXPECT_EQ(game.GetRecord()->score, 10);
    EXPECT_EQ(game.GetRecord()->map, ToStoredMap(before));
    EXPECT_EQ(game.GetRecord()->current, ToStoredMap(after));
    EXPECT_EQ(game.GetRecord()->next, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(game.AddNextTile(random).has_value());  // one tile per move

    // A move that moves nothing keeps the record and adds no tile.
    const std::optional<MoveReplay> still = game.Move(MOVE_LEFT);
    ASSERT_TRUE(still.has_value());
    EXPECT_TRUE(still->glides.empty());
    EXPECT_FALSE(game.HasPendingTile());

    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Text(game.GetMap()), Text(before));  // the move's new tile is gone too
    EXPECT_EQ(game.GetScore(), 10);
    // The largest tile is not wound back by an undo: it stays 8 although the board again holds
    // nothing above 4.
    EXPECT_EQ(game.GetMax(), 8);
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.Undo());
}

TEST(Game2048Game, ARestoredGameKnowsItsLargestTileSoItsFoursComeOneInTwo) {
    Game2048Game game = Restored(Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {128, 0, 0, 2}}}), 500);
    EXPECT_EQ(game.GetMax(), 128);
    ASSERT_TRUE(game.Move(MOVE_LEFT).has_value());
    // 0.4 tells the two chances apart: it gives a 4 under the one-in-two chance that starts at
    // 128, but would give a 2 under the lower chance of 0.25. The restored largest tile must
    // therefore have been taken from the map.
    ScriptedRandomDraw random({0.4f}, {0});
    EXPECT_EQ(game.AddNextTile(random)->second, 4);
}

TEST(Game2048Game, SavedGamesRoundTripAndDamagedOnesAreRefused) {
    Game2048Game game = Restored(Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 0, 0}}}), 0);
    game.Move(MOVE_RIGHT);
    ScriptedRandomDraw random({0.9f}, {0});
    game.AddNextTile(random);
    const std::string text = fw::JsonHelper::ToJson(game.ToCache());
    const std::optional<Game2048Cache> read = fw::JsonHelper::ToObject<Game2048Cache>(text);
    ASSERT_TRUE(read.has_value()) << text;
    std::optional<Game2048Game> back = Game2048Game::FromCache(GameDifficulty::Easy, *read);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Text(back->GetMap()), Text(game.GetMap()));
    EXPECT_EQ(back->GetScore(), 4);
    // The undo changes only the restored game, so the cache it was read from still holds its
    // record and can serve as the sound sample below.
    EXPECT_TRUE(back->Undo());  // the record came along
    EXPECT_EQ(back->GetScore(), 0);

    const Game2048Cache good = *read;
    struct Case {
        const char* what;
        std::function<void(Game2048Cache&)> damage;
    };
    const Case cases[] = {
        {"three rows", [](Game2048Cache& c) { c.map.pop_back(); }},
        {"a short row", [](Game2048Cache& c) { c.map[2].pop_back(); }},
        {"a 3", [](Game2048Cache& c) { c.map[1][1] = 3; }},
        {"a negative tile", [](Game2048Cache& c) { c.map[1][1] = -2; }},
        {"a tile past 131072", [](Game2048Cache& c) { c.map[1][1] = 262144; }},
        {"no tile", [](Game2048Cache& c) { c.map = ToStoredMap(NumberMap{}); }},
        {"a negative score", [](Game2048Cache& c) { c.score = -1; }},
        {"a record of five rows", [](Game2048Cache& c) { c.record->map.push_back({0, 0, 0, 0}); }},
        {"a record after-board with a 6", [](Game2048Cache& c) { c.record->current[0][0] = 6; }},
        {"a new tile off the board", [](Game2048Cache& c) { c.record->next = {4, 0, 2}; }},
        {"a new tile of two numbers", [](Game2048Cache& c) { c.record->next = {0, 0}; }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one kind of damage from hiding another. The cases that reach
        // into the record rely on the sample having one.
        Game2048Cache damaged = good;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(Game2048Game::FromCache(GameDifficulty::Easy, damaged, &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // A missing record is valid, unlike a malformed one: the game loads and just has nothing to
    // undo.
    Game2048Cache noRecord = good;
    noRecord.record.reset();
    ASSERT_TRUE(Game2048Game::FromCache(GameDifficulty::Easy, noRecord).has_value());
    EXPECT_FALSE(Game2048Game::FromCache(GameDifficulty::Easy, noRecord)->CanUndo());
    // The upper limit is inclusive: 131072 converts and is found as the largest, while the next
    // power of two is refused above.
    EXPECT_EQ(Game2048Helper::GetLargest(*FromStoredMap({{131072, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})), 131072);
}

}  // namespace
}  // namespace games::game2048::test
