// The 2048 page from its shipped templates: swipes, glides and the new tile on the virtual clock,
// undo by free count and by advertisement, Back's saved game and its restore, damaged saved games,
// the end of the game and the bests.
#include "tests/games/logic/game2048/game2048_world.h"

#include <algorithm>
#include <cmath>

namespace games::game2048::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;
using hub::SaveData;

// One 2 at the right end of the bottom row.
const NumberMap kOneTile = Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}}});
// A merge three cells long: the bottom row [2, 0, 0, 2].
const NumberMap kFarPair = Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 2}}});

class Game2048PanelTest : public Game2048World {};

TEST_F(Game2048PanelTest, OpeningStartsTheDifficultysBoard) {
    ASSERT_NE(Open(GameDifficulty::Hard), nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    // A 2 and a 4 in different rows and columns, shown by the cells.
    std::vector<std::pair<Cell, int>> tiles;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (int v = grid->GetGame().GetMap()[r][c]) tiles.push_back({{r, c}, v});
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_NE(tiles[0].first.x, tiles[1].first.x);
    EXPECT_NE(tiles[0].first.y, tiles[1].first.y);
    EXPECT_EQ(tiles[0].second + tiles[1].second, 6);
    EXPECT_EQ(Text(Shown()), Text(grid->GetGame().GetMap()));
    EXPECT_EQ(grid->GetCell(2, 3)->Owner().Name(), "2-3");
    // Every cell draws with the page, pooled copies made before the board included.
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) EXPECT_EQ(grid->GetCell(r, c)->Owner().Layer(), panel->Owner().Layer()) << r << c;
    EXPECT_EQ(panel->Difficulty->GetText(), "Hard mode");
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_EQ(panel->AllTimeScore->GetText(), "0");
    EXPECT_TRUE(Logged("Event:NumberSlide_Gamepage_Start difficulty=hard"));
    // No record yet: the undo button is greyed, without badges.
    EXPECT_FALSE(Visible(panel->Ads.Get()));
    EXPECT_FALSE(Visible(panel->Count.Get()));
    EXPECT_EQ(panel->UndoText->GetColor(), panel->greyColor);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(Game2048PanelTest, ASwipePastTheThresholdMovesOncePerPress) {
    struct Case {
        engine::Vector2 delta;
        int direction;
    };
    const Case cases[] = {{{101, 0}, MOVE_RIGHT}, {{100, 0}, 0},  {{-101, 60}, MOVE_LEFT}, {{0, 101}, MOVE_UP},
                          {{30, -101}, MOVE_DOWN}, {{120, 120}, MOVE_UP}, {{-120, -120}, MOVE_DOWN}, {{0, 0}, 0}};
    for (const Case& c : cases) EXPECT_EQ(Game2048Grid::GetMoveDirection(c.delta), c.direction) << c.delta.x << "," << c.delta.y;

    ASSERT_NE(Open(), nullptr);
    Load(kOneTile, 0, {0.9f, 0.9f}, {0, 0});
    // 60 units do nothing; 150 move left; the same press going right moves no more.
    Swipe({{-60, 0}, {-150, 0}, {300, 0}});
    EXPECT_EQ(grid->GetGame().GetMap()[0][0], 2);
    Advance(0.5f);
    // A new press moves again: up.
    Swipe({{0, 150}});
    EXPECT_EQ(grid->GetGame().GetMap()[3][0], 2);
    Advance(0.5f);
    // Outside play swipes do nothing.
    panel->UpdateGameState(GameState::Finished);
    const NumberMap before = grid->GetGame().GetMap();
    Swipe({{0, -300}});
    EXPECT_EQ(Text(grid->GetGame().GetMap()), Text(before));
}

TEST_F(Game2048PanelTest, GlidesTakeEightHundredthsACellAndTheTileComesFiveHundredthsLater) {
    ASSERT_NE(Open(), nullptr);
    Load(kFarPair, 0, {0.9f}, {0});
    m_Lines.clear();
    grid->DoMove(MOVE_LEFT);
    EXPECT_TRUE(grid->IsMoving());
    EXPECT_EQ(panel->Score->GetText(), "4");  // the score grows as the move starts
    Advance(0.2f);
    EXPECT_EQ(grid->GetCell(0, 0)->Number(), 2);  // the 2 from column 3 is still on its way
    // During the glide undo and Back change nothing.
    panel->OnUndoClick();
    panel->OnBackClick();
    EXPECT_EQ(m_Lines, std::vector<std::string>{});
    EXPECT_FALSE(SaveData::GetGame2048Cache<Game2048Cache>(GameDifficulty::Easy).has_value());
    Advance(0.05f);  // 0.25 s: the glide of 3 cells (0.24 s) has landed
    EXPECT_EQ(Text(Shown()), Text(Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0}}})));
    EXPECT_TRUE(grid->IsMoving());
    Advance(0.05f);  // 0.3 s: the new tile (at 0.29 s) on the first edge cell, (0, 1)
    EXPECT_FALSE(grid->IsMoving());
    EXPECT_EQ(Text(Shown()), Text(Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 2, 0, 0}}})));
    EXPECT_TRUE(Visible(panel->Count.Get()));
    EXPECT_EQ(panel->UndoCount->GetText(), "1");
    EXPECT_EQ(panel->UndoText->GetColor(), panel->normal);
}

TEST_F(Game2048PanelTest, AMoveThatMovesNothingAddsNoTileAndKeepsTheRecord) {
    ASSERT_NE(Open(), nullptr);
    Load(kOneTile, 0, {0.1f}, {0});  // the new tile is a 4 beside the 2
    grid->DoMove(MOVE_LEFT);
    Advance(0.5f);
    const std::optional<Game2048Record> record = grid->GetGame().GetRecord();
    ASSERT_TRUE(record.has_value());
    const NumberMap after = grid->GetGame().GetMap();
    grid->DoMove(MOVE_LEFT);  // both tiles stand at the left wall
    EXPECT_FALSE(grid->IsMoving());
    Advance(0.5f);
    EXPECT_EQ(Text(grid->GetGame().GetMap()), Text(after));
    EXPECT_EQ(grid->GetGame().GetRecord()->current, record->current);
}

TEST_F(Game2048PanelTest, OneFreeUndoPerDifficultyThenAdvertisements) {
    ASSERT_NE(Open(), nullptr);
    Load(kFarPair, 8, {0.9f, 0.9f, 0.9f, 0.9f}, {0, 0, 0, 0});
    m_Lines.clear();
    panel->OnUndoClick();  // no move yet
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Toast:No undo is possible right now,as you haven't made any moves yet! 2.5"}));

    grid->DoMove(MOVE_LEFT);
    Advance(0.5f);
    EXPECT_EQ(panel->Score->GetText(), "12");
    panel->OnUndoClick();  // the free one: board, score and the move's tile come back
    EXPECT_EQ(Text(Shown()), Text(kFarPair));
    EXPECT_EQ(panel->Score->GetText(), "8");
    EXPECT_EQ(SaveData::GetGame2048UndoCount(GameDifficulty::Easy), 0);
    EXPECT_TRUE(Logged("Event:NumberSlide_Gamepage_Click_Undo"));
    EXPECT_FALSE(Visible(panel->Count.Get()));
    m_Lines.clear();
    panel->OnUndoClick();  // the record is used up
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Toast:No undo is possible right now,as you haven't made any moves yet! 2.5"}));

    grid->DoMove(MOVE_RIGHT);
    Advance(0.5f);
    EXPECT_TRUE(Visible(panel->Ads.Get()));
    EXPECT_FALSE(Visible(panel->Count.Get()));
    const NumberMap moved = grid->GetGame().GetMap();
    m_Lines.clear();
    m_Links->rewardReady = false;
    panel->OnUndoClick();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Toast:No reward is available right now. Please try again later. 2.5",
                                                 "Event:NumberSlide_Gamepage_Click_Undo"}));
    EXPECT_EQ(Text(grid->GetGame().GetMap()), Text(moved));
    m_Links->rewardReady = true;
    panel->OnUndoClick();
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    EXPECT_EQ(Text(Shown()), Text(kFarPair));
    EXPECT_TRUE(Logged("Event:Number_Gamepage_Undo_Reward_Show"));
    EXPECT_EQ(panel->FreeUndos(), 0);

    // Medium keeps its own free undo.
    Mgr().ClosePanel<Game2048Panel>();
    Advance(0.1f);
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    EXPECT_EQ(panel->FreeUndos(), 1);
}

TEST_F(Game2048PanelTest, ARewardEarnedAfterTheEndUndoesNothing) {
    ASSERT_NE(Open(), nullptr);
    Load(kFarPair, 0, {0.9f}, {0});
    grid->DoMove(MOVE_LEFT);
    Advance(0.5f);
    const NumberMap played = grid->GetGame().GetMap();
    panel->UpdateGameState(GameState::Finished);
    Bus().Send(hub::GameEvent::RewardEarned, hub::GameType::Game2048);
    EXPECT_FALSE(Logged("Event:Number_Gamepage_Undo_Reward_Show"));
    EXPECT_EQ(Text(grid->GetGame().GetMap()), Text(played));
}

TEST_F(Game2048PanelTest, ARewardPaidOutMidMoveUndoesThatMoveOnceItSettles) {
    ASSERT_NE(Open(), nullptr);
    Load(kFarPair, 0, {0.9f, 0.9f}, {0, 0});
    grid->DoMove(MOVE_LEFT);
    Advance(0.5f);
    const NumberMap first = grid->GetGame().GetMap();
    grid->DoMove(MOVE_RIGHT);
    ASSERT_TRUE(grid->IsMoving());
    Bus().Send(hub::GameEvent::RewardEarned, hub::GameType::Game2048);
    EXPECT_TRUE(Logged("Event:Number_Gamepage_Undo_Reward_Show"));
    EXPECT_NE(Text(grid->GetGame().GetMap()), Text(first));  // nothing undone mid-move
    Advance(0.5f);  // the move's tile lands, then the undo takes it and the move back
    EXPECT_FALSE(grid->IsMoving());
    EXPECT_EQ(Text(grid->GetGame().GetMap()), Text(first));
    EXPECT_EQ(Text(Shown()), Text(first));
    EXPECT_FALSE(grid->GetGame().GetRecord().has_value());

    // A new game drops an undo still waiting for its move.
    grid->DoMove(MOVE_RIGHT);
    ASSERT_TRUE(grid->IsMoving());
    Bus().Send(hub::GameEvent::RewardEarned, hub::GameType::Game2048);
    Load(kFarPair, 0, {0.9f}, {0});
    grid->DoMove(MOVE_LEFT);
    Advance(0.5f);
    EXPECT_EQ(Text(Shown()), Text(Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 2, 0, 0}}})));
}

TEST_F(Game2048PanelTest, ResetAlwaysAsksAndRestartStartsANewGame) {
    ASSERT_NE(Open(), nullptr);
    m_Lines.clear();
    panel->Reset->Press();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"RestartPrompt:Game2048", "Event:NumberSlide_Gamepage_Click_Restart"}));
    Load(kFarPair, 40, {0.2f, 0.2f}, {0, 0, 1, 0, 0, 1});  // two starts: row 0, columns 0 and 1
    m_Lines.clear();
    Bus().Send(hub::GameEvent::ReStart);
    EXPECT_EQ(grid->GetGame().GetScore(), 0);
    EXPECT_EQ(panel->Score->GetText(), "0");
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_TRUE(Logged("Event:NumberSlide_Gamepage_Start difficulty=easy"));
    m_Lines.clear();
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_TRUE(Logged("Interstitial"));
}

TEST_F(Game2048PanelTest, BackSavesAGameWithAScoreAndTheNextOpeningOffersIt) {
    ASSERT_NE(Open(), nullptr);
    panel->Back->Press();  // score 0: nothing saved
    EXPECT_TRUE(Logged("Event:NumberSlide_Gamepage_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<Game2048Panel>() == nullptr; }));
    EXPECT_FALSE(SaveData::GetGame2048Cache<Game2048Cache>(GameDifficulty::Easy).has_value());

    ASSERT_NE(Open(), nullptr);
    Load(kFarPair, 20, {0.9f}, {0});
    grid->DoMove(MOVE_LEFT);
    Advance(0.5f);
    const NumberMap played = grid->GetGame().GetMap();
    panel->Back->Press();
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<Game2048Panel>() == nullptr; }));
    ASSERT_TRUE(SaveData::GetGame2048Cache<Game2048Cache>(GameDifficulty::Easy).has_value());

    m_Lines.clear();
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Logged("Recover:Game2048"));
    EXPECT_FALSE(SaveData::GetGame2048Cache<Game2048Cache>(GameDifficulty::Easy).has_value());  // read once
    EXPECT_EQ(Text(Shown()), Text(played));
    EXPECT_EQ(panel->Score->GetText(), "24");
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    // The record came along: undo works at once.
    EXPECT_TRUE(Visible(panel->Count.Get()));
    panel->OnUndoClick();
    EXPECT_EQ(Text(Shown()), Text(kFarPair));
    EXPECT_EQ(panel->Score->GetText(), "20");
}

TEST_F(Game2048PanelTest, ADamagedSavedGameIsDeletedAndANewGameStarts) {
    ASSERT_NE(Open(), nullptr);
    NumberMap bad = kFarPair;
    bad[2][2] = 6;
    m_Lines.clear();
    Load(bad, 10);
    EXPECT_FALSE(Logged("Recover:Game2048"));
    EXPECT_FALSE(SaveData::GetGame2048Cache<Game2048Cache>(GameDifficulty::Easy).has_value());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("damaged"), std::string::npos) << Errors()[0];
    EXPECT_EQ(grid->GetGame().GetScore(), 0);
    int tiles = 0;
    for (const auto& row : grid->GetGame().GetMap()) tiles += static_cast<int>(std::count_if(row.begin(), row.end(), [](int v) { return v; }));
    EXPECT_EQ(tiles, 2);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
}

// One swipe from the end: right shifts the top row into its hole, and the new 2 or 4 fills the
// cell it leaves, beside an 8 and above a 32.
const NumberMap kLastMove = Rows({{{8, 16, 8, 0}, {32, 64, 32, 64}, {64, 32, 64, 32}, {32, 64, 32, 64}}});

TEST_F(Game2048PanelTest, TheEndAfterTheNewTileShowsTheScoreDialogASecondLater) {
    ASSERT_NE(Open(), nullptr);
    Load(kLastMove, 300, {0.9f}, {0});
    m_Lines.clear();
    grid->DoMove(MOVE_LEFT);  // nothing moves that way
    EXPECT_FALSE(grid->IsMoving());
    grid->DoMove(MOVE_RIGHT);  // one cell each: the new tile comes at 0.13 s
    Advance(0.15f);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    EXPECT_EQ(SaveData::GetGame2048Score(), 300);
    EXPECT_FALSE(Logged("Finished:Game2048 Win Easy"));
    Advance(0.9f);
    EXPECT_FALSE(Logged("Finished:Game2048 Win Easy"));
    Advance(0.15f);
    EXPECT_TRUE(Logged("Finished:Game2048 Win Easy"));
    // Past the best as it was: the three bests of Easy follow the score.
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInAllTime(GameDifficulty::Easy), 300);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInWeek(GameDifficulty::Easy), 300);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInToday(GameDifficulty::Easy), 300);
    EXPECT_EQ(panel->AllTimeScore->GetText(), "300");
}

TEST_F(Game2048PanelTest, AStuckBoardEndsOnTheNextSwipe) {
    ASSERT_NE(Open(), nullptr);
    Load(Rows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}}), 50);
    grid->DoMove(MOVE_DOWN);
    EXPECT_EQ(panel->gameState, GameState::Finished);
    Advance(1.05f);
    EXPECT_TRUE(Logged("Finished:Game2048 Win Easy"));
}

TEST_F(Game2048PanelTest, TheScoreDialogsStepRaisesTheBestsOnlyUpwards) {
    SaveData::UpdateGame2048MaxScoreInAllTime(GameDifficulty::Hard, 500);
    SaveData::UpdateGame2048Score(400);
    Game2048Helper::UpdateScore(GameDifficulty::Hard);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInAllTime(GameDifficulty::Hard), 500);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInToday(GameDifficulty::Hard), 400);
    Game2048Helper::RefreshScore(GameDifficulty::Hard, 450);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInWeek(GameDifficulty::Hard), 450);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInAllTime(GameDifficulty::Hard), 500);
    EXPECT_EQ(SaveData::GetGame2048MaxScoreInAllTime(GameDifficulty::Easy), 0);
}

TEST_F(Game2048PanelTest, OnlyAMergePastTheLargestTileFlashes) {
    ASSERT_NE(Open(), nullptr);
    // Largest 4 on the board: 2 + 2 makes only a 4 (a pulse); 4 + 4 makes a new best, 8.
    Load(Rows({{{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 4}, {2, 0, 0, 2}}}), 0, {0.9f}, {0});
    grid->DoMove(MOVE_LEFT);
    Advance(0.55f);
    EXPECT_EQ(grid->GetCell(0, 0)->anim->GetTransform().LocalScale().x, 0);
    EXPECT_GT(grid->GetCell(1, 0)->anim->GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace games::game2048::test

namespace games::game2048::test {
namespace {

double Luminance(engine::Color c) {
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

TEST_F(Game2048World, ACellGivenAValueBeforeItWakesKeepsIt) {
    // A pooled cell can be placed and given its value while its board is still inactive.
    engine::SceneObject& holder = engine::SceneObject::CreateWith<engine::RectTransform>("Holder");
    holder.SetActive(false);
    engine::SceneObject& object = engine::SceneObject::CreateWith<engine::RectTransform>("Cell", &holder);
    engine::SceneObject& tile = engine::SceneObject::CreateWith<engine::RectTransform>("Background", &object);
    Game2048Cell& cell = object.AddComponent<Game2048Cell>();
    cell.background = tile.AddComponent<engine::Image>();
    cell.InitNumber(8, false);
    holder.SetActive(true);
    EXPECT_TRUE(cell.TileShown());
    EXPECT_EQ(cell.Number(), 8);
    cell.Reset();
    EXPECT_FALSE(cell.TileShown());
}

TEST(Game2048Colors, EveryTileHasColoursAndALabelThatStandsOutOnIt) {
    for (int value = 2; value <= kLargestTile; value *= 2) {
        engine::Color tile, label;
        ASSERT_TRUE(Game2048Cell::ColorsOf(value, tile, label)) << value;
        const double a = Luminance(tile), b = Luminance(label);
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0) << value;
    }
    engine::Color tile, label;
    EXPECT_FALSE(Game2048Cell::ColorsOf(3, tile, label));
    EXPECT_FALSE(Game2048Cell::ColorsOf(262144, tile, label));
}

}  // namespace
}  // namespace games::game2048::test
