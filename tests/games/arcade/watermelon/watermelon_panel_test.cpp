// The fruit-merging page: the saved game on Back and its restore behind the continue dialog,
// damaged saved games, the end with the revive offer, a revive, and the score page after a
// refusal with the bests raised.
#include <gtest/gtest.h>

#include "framework/runtime/c_secure_prefs.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/arcade/watermelon/watermelon_world.h"

namespace games::watermelon::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// Follows a game across the page's life: saved on Back, restored at the next opening, ended at the
// line, then revived or declined. The tests act through the page's click handlers and through
// events sent on the shared event system, which stand in for the dialogs' buttons. Results are
// read from the page, from SaveData and from the log. Saved games are kept per difficulty, so
// Saved() must be asked for the difficulty the page was opened with.
class WatermelonPanelTest : public WatermelonWorld {
protected:
    std::optional<WatermelonCache> Saved(GameDifficulty d = GameDifficulty::Easy) {
        return SaveData::GetWatermelonGameCache<WatermelonCache>(d);
    }
    std::string ScoreText() const { return panel->Score->GetText(); }
    void Send(hub::GameEvent e) { fw::TSingleton<fw::EnumEventSystem>::S().Send(e); }
    // Ends the game: a landed fruit pushed into the line.
    void EndGame() {
        Fruit* f = Place(2, 0, -160);
        // Marks the fruit as landed without letting it fall; a fruit still falling through the
        // line does not end the game.
        f->SetCollisionGround(true);
        // Covers both the short delay before the end and the later log line of the lost game.
        Advance(0.6f);
    }
};

TEST_F(WatermelonPanelTest, BackWithoutPointsStoresNothing) {
    ASSERT_TRUE(Open());
    Advance(0.5f);
    panel->OnBackClick();
    Advance(0.3f);
    // At score 0 there is no game worth keeping, although a fruit is held.
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(Logged("Event:Watermelon_Gamepage_Click_Return"));
}

TEST_F(WatermelonPanelTest, ARestoredGameShowsItsScoreFlagsAndHeldFruitBehindThePrompt) {
    WatermelonCache cache;
    cache.score = 57;
    // The fields are level, drop, x, y, z, isCollisionGround and isCollisionEnter. So the 3 has
    // landed, the 4 has touched something but not the ground, and the 2 is the held fruit.
    cache.fruits = {{3, true, -200, -1100, 0, true, true}, {4, true, 200, -1000, 0, false, true}, {2, false, 50, 0, 0, false, false}};
    SaveData::SaveWatermelonGameCache(GameDifficulty::Medium, cache);
    ASSERT_TRUE(Open(GameDifficulty::Medium));
    EXPECT_TRUE(Logged("Recover:Watermelon"));
    EXPECT_EQ(panel->gameState, GameState::Pause);
    EXPECT_EQ(ScoreText(), "57");
    // No best was stored before, so the restored score itself is shown as the best.
    EXPECT_EQ(panel->ShownMaxScore(), 57);
    ASSERT_TRUE(board->HeldFruit());
    EXPECT_EQ(board->HeldFruit()->level, 2);
    const std::vector<Fruit*> fruits = Fruits();
    // The held fruit counts too, and the stored order is kept, which the index checks below rely
    // on.
    ASSERT_EQ(fruits.size(), 3u);
    EXPECT_TRUE(fruits[0]->IsCollisionGround());
    EXPECT_FALSE(fruits[1]->IsCollisionGround());
    EXPECT_TRUE(fruits[1]->IsCollisionEnter());
    // Worked out again from the restored fruits, since the saved game has no field for it.
    EXPECT_EQ(WatermelonGameMgr::S().MaxLevel(), 4);
    // The stored copy went at the restore: Back in the prompt stores nothing.
    EXPECT_FALSE(Saved(GameDifficulty::Medium));
    // Touches wait for Continue.
    board->OnTouchDown(ScreenOf({0, 0}));
    board->OnTouchUp(ScreenOf({0, 0}));
    EXPECT_TRUE(board->HeldFruit());
    // Continue is what turns the pause into play; until then the touches above leave the held
    // fruit in place.
    Send(hub::GameEvent::ContinueGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    // A released fruit from the saved game can be struck.
    panel->OnHammerClick();
    EXPECT_TRUE(board->IsHammer());
}

TEST_F(WatermelonPanelTest, BackWithPointsSavesTheGameForTheNextOpening) {
    ASSERT_TRUE(Open(GameDifficulty::Hard));
    Advance(0.3f);
    Place(1, -100, -1150);
    // This 1 falls on the one below; they merge into a 2 for one point, which is enough for Back
    // to save.
    Place(1, -100, -1000);
    Advance(1.0f);
    ASSERT_EQ(board->Score(), 1);
    panel->OnBackClick();
    // Read with no frame in between, so the save has to be done inside the click.
    const std::optional<WatermelonCache> saved = Saved(GameDifficulty::Hard);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->score, 1);
    ASSERT_EQ(saved->fruits.size(), 2u);
    EXPECT_FALSE(saved->fruits[0].drop);  // the held fruit, oldest
    EXPECT_EQ(saved->fruits[1].level, 2);
    EXPECT_TRUE(saved->fruits[1].drop);
    Advance(0.5f);
    ASSERT_TRUE(Open(GameDifficulty::Hard));
    EXPECT_EQ(ScoreText(), "1");
    // Choosing a new puzzle drops the restored score of 1 and starts play from 0.
    Send(hub::GameEvent::NewPuzzle);
    Advance(0.1f);
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(panel->gameState, GameState::Gaming);
}

TEST_F(WatermelonPanelTest, DamagedSavedGamesGiveALoggedErrorAndANewGame) {
    // The fixture fails a test on warnings and errors it does not expect, so parts of the expected
    // messages are named here.
    allowed = {"saved game is damaged", "json", "JSON"};
    // The first text is cut off and cannot be parsed; the others parse but hold values outside the
    // rules. 1e39 fits a double but is beyond the largest float, about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"bad JSON", "{\"score\": 3, \"fruits\": ["},
        {"level 14", R"({"score":3,"fruits":[{"level":14,"drop":true,"x":0,"y":0,"z":0}]})"},
        {"far away", R"({"score":3,"fruits":[{"level":2,"drop":true,"x":1e39,"y":0,"z":0}]})"},
        {"negative score", R"({"score":-3,"fruits":[{"level":2,"drop":true,"x":0,"y":0,"z":0}]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const std::size_t errors = Errors().size();
        // Written straight to the store, because a broken text cannot be made from a
        // WatermelonCache.
        fw::CSecurePrefs::SetString("watermelon_game_cache_1", text, true);
        ASSERT_TRUE(Open());
        // Errors pile up over the cases, so the count must grow in each one rather than just be
        // above zero.
        EXPECT_GT(Errors().size(), errors);
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        EXPECT_EQ(ScoreText(), "0");
        Advance(0.1f);
        // One fruit means that just the new held fruit is there and nothing of the damaged game
        // was kept.
        EXPECT_EQ(Fruits().size(), 1u);
        Mgr().ClosePanel<WatermelonPanel>();
        Advance(0.3f);
    }
    EXPECT_FALSE(Logged("Recover:Watermelon"));
}

TEST_F(WatermelonPanelTest, TheEndStoresTheScoreAndOffersARevive) {
    ASSERT_TRUE(Open());
    NewGame();
    Place(1, -100, -1150);
    Place(1, -100, -1000);
    Advance(1.0f);
    ASSERT_EQ(board->Score(), 1);
    // Lies well below the -400 that the revive is checked against, unlike the fruit that EndGame
    // puts at -160.
    Place(5, 300, -800);
    EndGame();
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_EQ(SaveData::GetWatermelonScore(), 1);
    EXPECT_EQ(CountOf("Finished:Watermelon Lost Easy"), 1u);
    // A second fruit in the line starts no second end.
    EndGame();
    EXPECT_EQ(CountOf("Finished:Watermelon Lost Easy"), 1u);
    // The revive clears what lies above the marker and plays on; the held fruit stays.
    Fruit* held = board->HeldFruit();
    Send(hub::GameEvent::ReviewGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(board->HeldFruit(), held);
    // Gives the cleared fruits time to leave the list before their heights are checked.
    Advance(0.2f);
    for (Fruit* f : Fruits()) {
        if (f->IsDrop()) {
            EXPECT_LT(f->BoxPosition().y, -400) << f->level;
        }
    }
    // A further second of play shows that what the revive left behind does not end the game again.
    Advance(1.0f);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
}

TEST_F(WatermelonPanelTest, DecliningTheReviveShowsTheScorePageHalfASecondLaterWithTheBests) {
    ASSERT_TRUE(Open());
    NewGame();
    Place(2, -100, -1150);
    Place(2, -100, -1000);
    Advance(1.0f);
    // Two 2s make a 3, worth 3 points, and that is the value expected in all three bests below.
    ASSERT_EQ(board->Score(), 3);
    EndGame();
    Send(hub::GameEvent::GameFailed);
    // Checked at 0.45 s and again at 0.55 s, which brackets the half second before the score page.
    Advance(0.45f);
    EXPECT_FALSE(Logged("Finished:Watermelon Win Easy"));
    Advance(0.1f);
    EXPECT_TRUE(Logged("Finished:Watermelon Win Easy"));
    // Just the difficulty is passed, so the score of 3 has to come from what the finished game
    // left behind.
    WatermelonGameMgr::UpdateScore(GameDifficulty::Easy);
    EXPECT_EQ(SaveData::GetWatermelonMaxScoreInAllTime(GameDifficulty::Easy), 3);
    EXPECT_EQ(SaveData::GetWatermelonMaxScoreInWeek(GameDifficulty::Easy), 3);
    EXPECT_EQ(SaveData::GetWatermelonMaxScoreInToday(GameDifficulty::Easy), 3);
    // Play again: a new game with the tools back.
    Send(hub::GameEvent::PlayAgain);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(panel->BombUses(), 1);
}

}  // namespace
}  // namespace games::watermelon::test
