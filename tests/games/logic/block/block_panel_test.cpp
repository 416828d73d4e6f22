// The block puzzle page from its shipped templates: the board's set-up, drags with their previews,
// drops that glide, score and clear in a wave, refused drops, the banner and the sounds, refills
// by difficulty, the end, the revive and the score dialog, the bests and the record rings, Reset
// and Back, the saved game and its restore, damaged saved games and a cell cleared twice.
#include "tests/games/logic/block/block_world.h"

#include <algorithm>

#include "engine/platform/screen.h"

namespace games::block::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

const std::string kEmpty = ".........";

class BlockPanelTest : public BlockWorld {};

TEST_F(BlockPanelTest, OpeningBuildsTheBoardAndDealsThreePieces) {
    ASSERT_NE(Open(GameDifficulty::Hard), nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_FALSE(engine::GetScreen().MultiTouchEnabled());
    const BlockGrid& grid = *board->grid.Get();
    // A checkerboard of boxes; the Hard centre hidden over its backdrop.
    EXPECT_EQ(grid.GetBlockTile(0, 0)->block->GetColor(), grid.tileColor1);
    EXPECT_EQ(grid.GetBlockTile(0, 3)->block->GetColor(), grid.tileColor2);
    EXPECT_EQ(grid.GetBlockTile(8, 8)->block->GetColor(), grid.tileColor1);
    EXPECT_FALSE(grid.GetBlockTile(4, 4)->Enabled());
    EXPECT_FALSE(Visible(grid.GetBlockTile(4, 4)->block.Get()));
    EXPECT_TRUE(Visible(board->centerBackground.Get()));
    // Tiles are laid out row by row from the top left, 110 units apart.
    const engine::Vector3 a = TileCenter(0, 0), b = TileCenter(0, 1), c = TileCenter(1, 0);
    EXPECT_GT(b.x, a.x);
    EXPECT_LT(c.y, a.y);
    EXPECT_EQ(grid.GetTileAt(TileCenter(2, 7)), (Cell{2, 7}));
    EXPECT_EQ(grid.GetTileAt(TileCenter(4, 4)), kNoCell);
    for (int i = 0; i < kHolders; ++i) {
        ASSERT_NE(board->Holder(i), nullptr);
        EXPECT_TRUE(board->Holder(i)->HasBlocks()) << i;
        EXPECT_TRUE(board->Holder(i)->Touch()) << i;
        EXPECT_EQ(board->Holder(i)->Points(), board->GetGame().Holder(i)) << i;
    }
    EXPECT_EQ(panel->Difficulty->GetText(), "Hard mode");
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_TRUE(Logged("Event:BLOCK_Gamepage_Start difficulty=hard"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(BlockPanelTest, ADropPreviewsGlidesScoresClearsInAWaveAndRefillsEasy) {
    ASSERT_NE(Open(), nullptr);
    Load(CacheOf({"", "", "", "", "", "", "", "", "########."}, 0, 9, 2, 10), {5});
    BlockTileBlockItem* far = board->GetCell(8, 0);
    ASSERT_NE(far, nullptr);
    BlockTileBlockItem* piece = board->Holder(0)->GetBlockItems().front();
    DragTo(0, 8, 8, false);
    EXPECT_EQ(sounds, std::vector<std::string>{"block_touch"});
    // The ghost on the target tile and the row drawn white, the held cell included.
    EXPECT_TRUE(piece->BlockShadowShown());
    EXPECT_EQ(piece->TargetRow(), 8);
    EXPECT_EQ(piece->TargetColumn(), 8);
    EXPECT_TRUE(far->Highlighted());
    EXPECT_TRUE(piece->Highlighted());
    // Moving within the tile keeps them; a move off the board takes them away.
    board->OnTouchMove(FingerFor(0, 8, 8) + engine::Vector2{3, 3});
    EXPECT_TRUE(far->Highlighted());
    board->OnTouchMove(FingerFor(0, 8, 8) + engine::Vector2{0, 2000});
    EXPECT_FALSE(far->Highlighted());
    EXPECT_FALSE(piece->BlockShadowShown());
    const engine::Vector2 at = FingerFor(0, 8, 8);
    board->OnTouchMove(at);
    board->OnTouchUp(at);

    EXPECT_EQ(panel->Score->GetText(), "11");
    EXPECT_FALSE(board->InputOpen());
    EXPECT_TRUE(board->IsAniming());
    EXPECT_FALSE(board->Holder(0)->HasBlocks());
    EXPECT_EQ(board->GetCell(8, 8), piece);
    Advance(0.1f);  // the glide has landed
    EXPECT_NEAR(piece->GetTransform().Position().x, TileCenter(8, 8).x, 0.5f);
    EXPECT_NEAR(piece->GetTransform().Position().y, TileCenter(8, 8).y, 0.5f);
    Advance(0.067f);  // 0.15 s: the bonus, and the wave starts at the placed cell
    EXPECT_EQ(panel->Score->GetText(), "38");
    EXPECT_TRUE(piece->Clearing());
    EXPECT_FALSE(far->Clearing());
    EXPECT_EQ(board->GetCell(8, 0), nullptr);
    Advance(0.1f);  // 0.27 s: the refill comes at 0.3 s
    EXPECT_FALSE(board->Holder(0)->HasBlocks());
    Advance(0.05f);
    EXPECT_EQ(board->Holder(0)->Points(), BlockConfig::GetBlockGroups()[5]);
    EXPECT_FALSE(far->Clearing());  // eight cells away: 0.15 + 0.4 s
    EXPECT_FALSE(board->InputOpen());
    Advance(0.25f);
    EXPECT_TRUE(far->Clearing());
    Advance(0.1f);  // the wave's last delay has passed
    EXPECT_TRUE(board->InputOpen());
    EXPECT_FALSE(board->IsAniming());
    // A first single clear: "block_single" and no banner.
    EXPECT_EQ(sounds, (std::vector<std::string>{"block_touch", "block_to_map", "block_single"}));
    EXPECT_FALSE(board->encourage->Shown());
    EXPECT_EQ(board->GetGame().Streak(), 1);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInToday(GameDifficulty::Easy), 38);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInWeek(GameDifficulty::Easy), 38);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInAllTime(GameDifficulty::Easy), 38);
    Advance(1.6f);  // the cleared cells are back in their pool
    EXPECT_FALSE(far->Owner().ActiveInHierarchy());
}

TEST_F(BlockPanelTest, MediumAndHardRefillOnlyOnceAllThreeAreUsed) {
    for (GameDifficulty d : {GameDifficulty::Medium, GameDifficulty::Hard}) {
        ASSERT_NE(Open(d), nullptr) << static_cast<int>(d);
        Load(CacheOf({}, 0, 0, 0, 3), {41, 40, 1});
        for (int holder : {0, 1}) {
            DragTo(holder, 0, holder);
            Advance(0.5f);
            EXPECT_FALSE(board->Holder(holder)->HasBlocks());
        }
        EXPECT_TRUE(board->Holder(2)->HasBlocks());
        DragTo(2, 0, 2);
        Advance(0.35f);
        EXPECT_EQ(board->Holder(0)->Points(), BlockConfig::GetBlockGroups()[41]);
        EXPECT_EQ(board->Holder(1)->Points(), BlockConfig::GetBlockGroups()[40]);
        EXPECT_EQ(board->Holder(2)->Points(), BlockConfig::GetBlockGroups()[1]);
        Mgr().ClosePanel<BlockPanel>();
        Advance(0.2f);
    }
}

TEST_F(BlockPanelTest, RefusedDropsResetTheStreakAndRepeatedOnesShowTheDragHint) {
    ASSERT_NE(Open(), nullptr);
    Load(CacheOf({"#", "", "", "", "", "", "", "########.", "########."}, 0, 0, 0, 5), {0, 0, 0, 0});
    DragTo(0, 8, 8);  // row 8: streak 1
    Advance(1.0f);
    EXPECT_EQ(board->GetGame().Streak(), 1);
    DragTo(1, 0, 0);  // onto a placed cell
    EXPECT_EQ(board->GetGame().Streak(), 0);
    EXPECT_TRUE(board->Holder(1)->HasBlocks());
    Advance(0.3f);
    DragTo(1, 7, 8);  // row 7: streak 1 again, and the refusals counted anew
    Advance(1.0f);
    EXPECT_EQ(board->GetGame().Streak(), 1);
    m_Lines.clear();
    // Off the board, three times: the streak restarts and the third shows the hint.
    for (int i = 0; i < 3; ++i) {
        Lift(2);
        const engine::Vector2 away = FingerFor(2, 0, 0) + engine::Vector2{0, -1500};
        board->OnTouchMove(away);
        board->OnTouchUp(away);
        Advance(0.3f);
    }
    EXPECT_EQ(board->GetGame().Streak(), 0);
    EXPECT_TRUE(board->Holder(2)->HasBlocks());
    EXPECT_EQ(m_Lines, std::vector<std::string>{"Toast:Drag a piece onto free cells of the board. 1.5"});
    // The piece flew home: its cells are at rest size.
    EXPECT_NEAR(board->Holder(2)->GetBlockItems().front()->GetTransform().LocalScale().x, 0.5f, 1e-3f);
}

TEST_F(BlockPanelTest, CombosAndStreaksShowTheBannerWithTheirSounds) {
    ASSERT_NE(Open(), nullptr);
    // Column 8 full below row 0; row 5 two short once column 8 has gone.
    const std::string column8 = "........#";
    Load(CacheOf({"########.", column8, column8, column8, column8, "#######.#", column8, column8, column8}, 0, 1, 0, 1),
         {0, 0});
    DragTo(0, 0, 8);  // row 0 and column 8 on no streak: a combo
    Advance(0.21f);
    ASSERT_TRUE(board->encourage->Shown());
    EXPECT_EQ(board->encourage->Text(), "Combo");
    EXPECT_EQ(sounds.back(), "block_multi");
    EXPECT_EQ(panel->Score->GetText(), std::to_string(1 + 1 + 17 * 2 * 1 * 3));
    Advance(1.5f);
    EXPECT_FALSE(board->encourage->Shown());
    DragTo(1, 5, 7);  // two across into row 5
    Advance(0.21f);
    EXPECT_EQ(board->encourage->Text(), "2x Streak");
    EXPECT_EQ(sounds.back(), "block_combo");
    EXPECT_EQ(board->encourage->background->GetColor(), board->streaks[1]);
}

// A checkerboard: no two free cells touch along an edge, and filling one completes nothing.
BlockCache Checkerboard(int left, int center, int right) {
    std::vector<std::string> rows;
    for (int r = 0; r < kSize; ++r) {
        std::string row;
        for (int c = 0; c < kSize; ++c) row += (r + c) % 2 == 0 ? '#' : '.';
        rows.push_back(row);
    }
    return CacheOf(rows, left, center, right, 40);
}

TEST_F(BlockPanelTest, NoPieceThatFitsEndsTheGameAndTheReviveDealsSmallFittingPieces) {
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    // The last single cell goes down; the three new 2 x 2 squares fit nowhere.
    Load(Checkerboard(0, -1, -1), {25, 25, 25});
    EXPECT_FALSE(board->Holder(1)->Touch());  // an empty holder counts as unusable
    DragTo(0, 0, 1);
    Advance(0.35f);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    for (int i = 0; i < kHolders; ++i) EXPECT_FALSE(board->Holder(i)->Touch()) << i;
    EXPECT_EQ(sounds.back(), "block_failed");
    EXPECT_TRUE(Logged("Toast:No space left! 1.5"));
    EXPECT_FALSE(Logged("Finished:Block Lost Medium"));
    Advance(2.0f);
    EXPECT_TRUE(Logged("Finished:Block Lost Medium"));  // the hub's revive offer
    EXPECT_EQ(SaveData::GetBlockScore(), 41);
    // The revive: three pieces of at most three cells, each fitting (a two-across fails first).
    Script({1, 3, 4, 0});
    Bus().Send(hub::GameEvent::ReviewGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Advance(0.2f);
    for (int i = 0; i < kHolders; ++i) {
        EXPECT_LE(board->GetGame().Holder(i).size(), 3u) << i;
        EXPECT_TRUE(board->Holder(i)->Touch()) << i;
    }
    EXPECT_EQ(board->GetGame().Score(), 41);
}

TEST_F(BlockPanelTest, ADeclinedReviveShowsTheScoreDialogHalfASecondLater) {
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    Load(Checkerboard(0, -1, -1), {25, 25, 25});
    DragTo(0, 0, 1);
    Advance(2.4f);
    EXPECT_TRUE(Logged("Finished:Block Lost Medium"));
    m_Lines.clear();
    Bus().Send(hub::GameEvent::GameFailed);
    Advance(0.4f);
    EXPECT_FALSE(Logged("Finished:Block Win Medium"));
    Advance(0.15f);
    EXPECT_TRUE(Logged("Finished:Block Win Medium"));
    EXPECT_EQ(SaveData::GetBlockScore(), 41);
}

TEST_F(BlockPanelTest, ASavedBoardWhereNothingFitsEndsWithoutTheContinuePrompt) {
    SaveData::SaveBlockGameCache(GameDifficulty::Medium, Checkerboard(25, -1, -1));
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    Advance(0.5f);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_FALSE(Logged("Recover:Block"));
    EXPECT_FALSE(SaveData::GetBlockGameCache<BlockCache>(GameDifficulty::Medium).has_value());
    Advance(2.0f);
    EXPECT_TRUE(Logged("Finished:Block Lost Medium"));
}

TEST_F(BlockPanelTest, BestsRiseOnlyAndTheRecordRingsPlayOncePerGame) {
    SaveData::UpdateBlockMaxScoreInAllTime(GameDifficulty::Easy, 12);
    SaveData::UpdateBlockMaxScoreInToday(GameDifficulty::Easy, 3);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->AllTimeScore->GetText(), "12");
    panel->UpdateScore(9);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInToday(GameDifficulty::Easy), 9);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInWeek(GameDifficulty::Easy), 9);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInAllTime(GameDifficulty::Easy), 12);
    EXPECT_FALSE(panel->RingsPlayed());
    panel->UpdateScore(13);
    EXPECT_TRUE(panel->RingsPlayed());
    EXPECT_EQ(panel->AllTimeScore->GetText(), "13");
    EXPECT_NEAR(panel->ScoreCircle1_Fade->Alpha(), 1.0f, 1e-4f);
    Advance(1.0f);
    EXPECT_NEAR(panel->ScoreCircle1_Fade->Alpha(), 0.0f, 1e-3f);
    const auto* ring = dynamic_cast<const engine::RectTransform*>(&panel->ScoreCircle1_Image->GetTransform());
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->SizeDelta().x, BlockPanel::kRingSize, 1e-3f);
    panel->UpdateScore(20);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInAllTime(GameDifficulty::Easy), 20);
    // A lower score never lowers a best.
    panel->UpdateScore(2);
    EXPECT_EQ(SaveData::GetBlockMaxScoreInToday(GameDifficulty::Easy), 20);
    // The next game must pass the new best.
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_FALSE(panel->RingsPlayed());
    panel->UpdateScore(19);
    EXPECT_FALSE(panel->RingsPlayed());
    panel->UpdateScore(21);
    EXPECT_TRUE(panel->RingsPlayed());
}

TEST_F(BlockPanelTest, ResetAsksOnlyWithAScoreAndBackSavesOnlyAScoredGameOutsideADrop) {
    ASSERT_NE(Open(), nullptr);
    m_Lines.clear();
    panel->OnResetClick();  // score 0: a new game at once
    EXPECT_FALSE(Logged("RestartPrompt:Block"));
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_TRUE(Logged("Event:BLOCK_Gamepage_Click_Restart"));
    Advance(0.3f);
    Load(CacheOf({"", "", "", "", "", "", "", "", "########."}, 0, 0, 0, 4), {0});
    m_Lines.clear();
    panel->OnResetClick();
    EXPECT_TRUE(Logged("RestartPrompt:Block"));
    // Back while a drop resolves does nothing at all.
    DragTo(0, 8, 8);
    m_Lines.clear();
    Advance(0.2f);
    panel->OnBackClick();
    EXPECT_EQ(m_Lines, std::vector<std::string>{});
    EXPECT_FALSE(SaveData::GetBlockGameCache<BlockCache>(GameDifficulty::Easy).has_value());
    Advance(0.5f);
    panel->OnBackClick();
    EXPECT_TRUE(Logged("Event:BLOCK_Gamepage_Click_Return"));
    const std::optional<BlockCache> saved = SaveData::GetBlockGameCache<BlockCache>(GameDifficulty::Easy);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->score, board->GetGame().Score());
    EXPECT_EQ(saved->map[8][8], 0);  // the row was cleared
}

TEST_F(BlockPanelTest, BackWithoutAScoreLeavesWithoutSaving) {
    ASSERT_NE(Open(), nullptr);
    panel->OnBackClick();
    EXPECT_TRUE(Logged("Event:BLOCK_Gamepage_Click_Return"));
    EXPECT_FALSE(SaveData::GetBlockGameCache<BlockCache>(GameDifficulty::Easy).has_value());
}

TEST_F(BlockPanelTest, ASavedGameIsRestoredBehindTheContinuePromptWithoutItsStreak) {
    const BlockCache cache = CacheOf({"#.#", "", "", "", "", "", "", "", "########."}, 27, -1, 3, 77);
    SaveData::SaveBlockGameCache(GameDifficulty::Medium, cache);
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    Advance(0.3f);  // the restore's 0.2 s and 0.5 s waits
    EXPECT_EQ(panel->gameState, GameState::Pause);
    EXPECT_TRUE(Logged("Recover:Block"));
    EXPECT_FALSE(SaveData::GetBlockGameCache<BlockCache>(GameDifficulty::Medium).has_value());
    EXPECT_EQ(panel->Score->GetText(), "77");
    EXPECT_NE(board->GetCell(0, 0), nullptr);
    EXPECT_EQ(board->GetCell(0, 1), nullptr);
    EXPECT_NE(board->GetCell(8, 7), nullptr);
    EXPECT_NEAR(board->GetCell(0, 2)->GetTransform().Position().x, TileCenter(0, 2).x, 0.5f);
    EXPECT_EQ(board->Holder(0)->Points(), BlockConfig::GetBlockGroups()[27]);
    EXPECT_FALSE(board->Holder(1)->HasBlocks());  // Medium does not top up
    EXPECT_EQ(board->Holder(2)->Points(), BlockConfig::GetBlockGroups()[3]);
    EXPECT_EQ(board->GetGame().Streak(), 0);
    // Input waits for Continue.
    Lift(0);
    EXPECT_EQ(sounds, std::vector<std::string>{});
    Bus().Send(hub::GameEvent::ContinueGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Lift(0);
    EXPECT_EQ(sounds, std::vector<std::string>{"block_touch"});
}

TEST_F(BlockPanelTest, DamagedSavedGamesAreLoggedDeletedAndReplacedByANewGame) {
    BlockCache centre = CacheOf({"", "", "", "", "....#"}, 0, 0, 0, 5);
    BlockCache shape = CacheOf({}, 0, 0, 0, 5);
    shape.center = std::vector<BlockPoint>{{0, 0}, {5, 5}};
    BlockCache rows = CacheOf({}, 0, 0, 0, 5);
    rows.map.pop_back();
    for (const BlockCache& damaged : {centre, shape, rows}) {
        SaveData::SaveBlockGameCache(GameDifficulty::Hard, damaged);
        ASSERT_NE(Open(GameDifficulty::Hard), nullptr);
        Advance(0.8f);
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        EXPECT_FALSE(Logged("Recover:Block"));
        EXPECT_FALSE(SaveData::GetBlockGameCache<BlockCache>(GameDifficulty::Hard).has_value());
        EXPECT_EQ(board->GetGame().Score(), 0);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("damaged"), std::string::npos) << Errors()[0];
        Mgr().ClosePanel<BlockPanel>();
        Advance(0.2f);
        m_Capture.Clear();
    }
}

TEST_F(BlockPanelTest, ACellClearedTwiceGoesBackToItsPoolOnce) {
    ASSERT_NE(Open(), nullptr);
    Load(CacheOf({"#"}, 0, 0, 0, 1), {0, 0, 0});
    BlockTileBlockItem* cell = board->GetCell(0, 0);
    ASSERT_NE(cell, nullptr);
    cell->PlayFullAnim();
    Advance(0.3f);
    cell->PlayFullAnim();  // restarted: only the second wait returns it
    Advance(1.3f);
    EXPECT_TRUE(cell->Owner().ActiveInHierarchy());
    Advance(0.3f);
    EXPECT_FALSE(cell->Owner().ActiveInHierarchy());
    // Taken out again for a new piece, it stays out.
    Bus().Send(hub::GameEvent::NewPuzzle);
    Advance(2.0f);
    for (int i = 0; i < kHolders; ++i) {
        for (const BlockTileBlockItem* item : board->Holder(i)->GetBlockItems()) EXPECT_TRUE(item->Owner().ActiveInHierarchy());
    }
}

}  // namespace
}  // namespace games::block::test

namespace games::block::test {
namespace {

TEST_F(BlockPanelTest, PiecesAreCentredInTheirHoldersAndLiftedAboveTheFinger) {
    ASSERT_NE(Open(), nullptr);
    Load(CacheOf({}, 28, 41, 0, 1));  // reaching two cells left and up; five across; one cell
    for (int holder : {0, 1}) {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const BlockTileBlockItem* item : board->Holder(holder)->GetBlockItems()) {
            const engine::Vector3 at = item->GetTransform().LocalPosition();
            minX = std::min(minX, at.x), maxX = std::max(maxX, at.x), minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
        }
        EXPECT_NEAR(minX + maxX, 0, 1e-3f) << holder;
        EXPECT_NEAR(minY + maxY, 0, 1e-3f) << holder;
    }
    // Lifted, the single cell stands 100 units above the finger at full size.
    Lift(2);
    const BlockTileBlockItem* cell = board->Holder(2)->GetBlockItems().front();
    EXPECT_NEAR(cell->GetTransform().LocalPosition().y, BlockTileBlock::kLift, 1e-3f);
    EXPECT_NEAR(cell->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(BlockPanelTest, LeavingTheTouchSurfaceDropsThePieceAndTheLaterReleaseDoesNothing) {
    ASSERT_NE(Open(), nullptr);
    BlockTouchPad& pad = *board->touch.Get();
    int ups = 0;
    pad.OnTouchUp.Add(engine::Delegate<void(engine::Vector2)>([&ups](engine::Vector2) { ++ups; }));
    engine::PointerEventData e;
    pad.OnPointerDown(e);
    EXPECT_TRUE(pad.Touching());
    pad.OnPointerExit(e);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(pad.Touching());
    pad.OnDrag(e);
    pad.OnPointerUp(e);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace games::block::test
