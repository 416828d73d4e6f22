// The number puzzle page from its shipped templates: the level start, taps and glides on the
// virtual clock, the win's mark and result, Back's saved game behind the continue prompt, Reset,
// Next and damaged saved games.
#include "tests/games/logic/numberpuzzle/number_puzzle_world.h"

#include <cmath>

namespace games::numberpuzzle::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;

// The blank bottom right of a 3 x 3 board one slide (8 left) from solved ...
const std::vector<std::vector<int>> kOneToGo{{1, 2, 3}, {4, 5, 6}, {7, 9, 8}};
// ... and a board further off: the blank in the middle of the bottom row.
const std::vector<std::vector<int>> kMixed{{2, 3, 6}, {1, 5, 8}, {4, 9, 7}};

class NumberPuzzlePanelTest : public NumberPuzzleWorld {
protected:
    float MarkScale() const { return panel->Succeed->GetTransform().LocalScale().x; }
};

TEST_F(NumberPuzzlePanelTest, OpeningStartsASolvableLevelOfTheDifficultysSize) {
    struct Case {
        GameDifficulty difficulty;
        int n;
        const char* label;
        engine::Color NumberPuzzlePanel::*color;
        const char* param;
    };
    for (const Case c : {Case{GameDifficulty::Easy, 3, "Easy", &NumberPuzzlePanel::easy, "easy"},
                         Case{GameDifficulty::Medium, 4, "Medium", &NumberPuzzlePanel::medium, "medium"},
                         Case{GameDifficulty::Hard, 5, "Hard", &NumberPuzzlePanel::hard, "hard"}}) {
        m_Lines.clear();
        ASSERT_NE(Open(c.difficulty), nullptr);
        EXPECT_EQ(grid->EdgeCount(), c.n);
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        EXPECT_TRUE(grid->CanClick());
        EXPECT_FALSE(grid->PlayedGame());
        ASSERT_EQ(grid->AllNodes().size(), static_cast<std::size_t>(c.n * c.n));
        // The tiles show the rules' arrangement, which can be solved; the blank shows nothing.
        std::vector<std::vector<int>> expected;
        for (int x = c.n - 1; x >= 0; --x) {
            auto& row = expected.emplace_back();
            for (int y = 0; y < c.n; ++y) {
                const int number = grid->GetGame().At({x, y});
                row.push_back(number == c.n * c.n ? 0 : number);
            }
        }
        EXPECT_EQ(Shown(), expected);
        EXPECT_TRUE(NumberPuzzleGame::FromData(grid->GetGame().ToData(), c.n).has_value());
        // Top row first in the tile list; every tile draws with the page.
        EXPECT_EQ(grid->AllNodes().front().Get()->posIndex, (Cell{c.n - 1, 0}));
        EXPECT_EQ(grid->AllNodes().back().Get()->posIndex, (Cell{0, c.n - 1}));
        for (const auto& item : grid->AllNodes()) EXPECT_EQ(item.Get()->Owner().Layer(), panel->Owner().Layer());
        EXPECT_EQ(panel->Difficulty->GetText(), c.label);
        EXPECT_EQ(panel->Difficulty->GetColor(), panel->*c.color);
        EXPECT_EQ(MarkScale(), 0);
        EXPECT_TRUE(Logged(std::string("Event:Number_Gamepage_Start difficulty=") + c.param));
        panel->CloseSelfPanel();
        PumpUntil([this] { return Mgr().FindPanel<NumberPuzzlePanel>() == nullptr; });
    }
    // Any other difficulty plays 3 x 3 and leaves the label as the template has it.
    ASSERT_NE(Open(GameDifficulty::None), nullptr);
    EXPECT_EQ(grid->EdgeCount(), 3);
    EXPECT_EQ(panel->Difficulty->GetText(), "");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(NumberPuzzlePanelTest, ATapSlidesTheRunAndTakesNoOtherTapUntilTheGlidesEnd) {
    ASSERT_NE(Open(), nullptr);
    Load(kMixed);
    NumberPuzzleItem* four = grid->GetItem({0, 0});
    NumberPuzzleItem* nine = grid->GetItem({0, 1});
    ASSERT_TRUE(four && nine);
    ASSERT_TRUE(nine->isEmpty);
    const engine::Vector3 from = four->GetTransform().LocalPosition();
    // The tile left of the blank: it alone slides right, and the blank takes its cell.
    Tap({0, 0});
    EXPECT_EQ(four->posIndex, (Cell{0, 1}));
    EXPECT_EQ(nine->posIndex, (Cell{0, 0}));
    EXPECT_FALSE(grid->CanClick());
    Advance(0.1f);
    // Mid-glide a second tap changes nothing.
    Tap({0, 1});
    EXPECT_EQ(grid->GetGame().Blank(), (Cell{0, 0}));
    Advance(0.15f);
    EXPECT_TRUE(grid->CanClick());
    EXPECT_NEAR(four->GetTransform().LocalPosition().x - from.x, grid->tileWidth, 0.01f);
    EXPECT_EQ(Shown(), (std::vector<std::vector<int>>{{2, 3, 6}, {1, 5, 8}, {0, 4, 7}}));

    // Two cells right of the blank: both tiles slide left.
    Tap({0, 2});
    EXPECT_EQ(grid->GetGame().Blank(), (Cell{0, 2}));
    Advance(0.25f);
    EXPECT_EQ(Shown(), (std::vector<std::vector<int>>{{2, 3, 6}, {1, 5, 8}, {4, 7, 0}}));
    // Two above: both slide down.
    Tap({2, 2});
    Advance(0.25f);
    EXPECT_EQ(Shown(), (std::vector<std::vector<int>>{{2, 3, 0}, {1, 5, 6}, {4, 7, 8}}));
    const engine::Vector2 centre = grid->GetCellPosition_Center(0, 2);
    EXPECT_NEAR(grid->GetItem({0, 2})->GetTransform().LocalPosition().y, centre.y, 0.01f);

    // The blank, and a tile in neither its row nor its column: nothing moves, taps stay open.
    for (const Cell cell : {Cell{2, 2}, Cell{0, 0}, Cell{1, 1}}) {
        Tap(cell);
        EXPECT_TRUE(grid->CanClick()) << cell.x << "," << cell.y;
    }
    EXPECT_EQ(Shown(), (std::vector<std::vector<int>>{{2, 3, 0}, {1, 5, 6}, {4, 7, 8}}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(NumberPuzzlePanelTest, TheWinningSlideShowsTheMarkThenTheResultWithNothingTakenBetween) {
    ASSERT_NE(Open(), nullptr);
    Load(kOneToGo);
    Tap({0, 2});
    EXPECT_TRUE(grid->IsWon());
    EXPECT_TRUE(grid->GetGame().IsWin());
    Advance(0.45f);
    EXPECT_EQ(MarkScale(), 0);
    // Taps and Back in the win's second change nothing: no slide, no saved game, no way home.
    Tap({0, 1});
    EXPECT_FALSE(grid->CanClick());
    panel->OnBackClick();
    EXPECT_FALSE(Saved().has_value());
    EXPECT_FALSE(Logged("Event:Number_Gamepage_Click_Return"));
    Advance(0.15f);  // 0.6 s: the mark grows in (0.2 s, back-out) ...
    EXPECT_GT(MarkScale(), 0.1f);
    EXPECT_FALSE(Logged("Finished:NumberPuzzle Win Easy"));
    Advance(0.3f);  // 0.9 s: ... and stays 0.2 s ...
    EXPECT_NEAR(MarkScale(), 1.0f, 0.01f);
    Advance(0.2f);  // 1.1 s: ... before it shrinks away (0.2 s, back-in); the result card is up
    EXPECT_LT(MarkScale(), 0.9f);
    EXPECT_TRUE(Logged("Event:Number_Gamepage_Finish difficulty=easy"));
    EXPECT_TRUE(Logged("Finished:NumberPuzzle Win Easy"));
    EXPECT_LT(IndexOf("Event:Number_Gamepage_Finish difficulty=easy"), IndexOf("Finished:NumberPuzzle Win Easy"));
    EXPECT_EQ(panel->gameState, GameState::Finished);
    Advance(0.2f);
    EXPECT_EQ(MarkScale(), 0);
    // Back after the win saves nothing.
    panel->OnBackClick();
    EXPECT_FALSE(Saved().has_value());
}

TEST_F(NumberPuzzlePanelTest, ResetInTheWinsSecondStartsACleanLevelWithNoLateResult) {
    ASSERT_NE(Open(), nullptr);
    Load(kOneToGo);
    Tap({0, 2});
    Advance(0.3f);
    panel->OnResetClick();
    EXPECT_TRUE(Logged("Interstitial"));
    EXPECT_TRUE(Logged("Event:Number_Gamepage_Click_Restart"));
    Advance(1.5f);
    EXPECT_FALSE(Logged("Finished:NumberPuzzle Win Easy"));
    EXPECT_FALSE(Logged("Event:Number_Gamepage_Finish difficulty=easy"));
    EXPECT_EQ(MarkScale(), 0);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_FALSE(grid->IsWon());
    EXPECT_TRUE(grid->CanClick());
    EXPECT_TRUE(Logged("Event:Number_Gamepage_Start difficulty=easy"));
}

TEST_F(NumberPuzzlePanelTest, ResetAndNextStartANewLevelAtOnceWithAnInterstitial) {
    ASSERT_NE(Open(), nullptr);
    Load(kMixed);
    Tap({0, 0});
    Advance(0.3f);
    for (const auto& [go, event] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[this] { panel->OnResetClick(); }, "Event:Number_Gamepage_Click_Restart"},
             {[] { Bus().Send(hub::GameEvent::PlayNext); }, "Event:Number_Ending_Click_Next"}}) {
        m_Lines.clear();
        go();
        // The old tiles hide at once; taps wait for the new level.
        EXPECT_FALSE(grid->CanClick());
        EXPECT_FALSE(grid->PlayedGame());
        EXPECT_EQ(m_Lines, (std::vector<std::string>{"Interstitial", event}));
        Advance(0.6f);
        EXPECT_TRUE(grid->CanClick());
        EXPECT_EQ(m_Lines.back(), "Event:Number_Gamepage_Start difficulty=easy");
        EXPECT_TRUE(NumberPuzzleGame::FromData(grid->GetGame().ToData(), 3).has_value());
    }
    EXPECT_FALSE(Saved().has_value());
}

TEST_F(NumberPuzzlePanelTest, BackSavesARunningLevelThatWasPlayedAndItComesBackBehindThePrompt) {
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    // Untouched: Back saves nothing.
    panel->OnBackClick();
    EXPECT_FALSE(Saved(GameDifficulty::Medium).has_value());
    EXPECT_TRUE(Logged("Event:Number_Gamepage_Click_Return"));
    PumpUntil([this] { return Mgr().FindPanel<NumberPuzzlePanel>() == nullptr; });

    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    Load({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 16, 15}});
    Tap({0, 0});  // 13 and 14 slide right
    Advance(0.3f);
    const NumberPuzzleGame played = grid->GetGame();
    panel->OnBackClick();
    const std::optional<NumberPuzzleData> saved = Saved(GameDifficulty::Medium);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->count, 4);
    EXPECT_EQ(saved->data.front(), (std::vector<int>{16, 13, 14, 15}));  // data[0]: the bottom row
    EXPECT_EQ(saved->data.back(), (std::vector<int>{1, 2, 3, 4}));
    PumpUntil([this] { return Mgr().FindPanel<NumberPuzzlePanel>() == nullptr; });

    // The next opening restores it exactly, deletes the record at once and waits in Pause.
    m_Lines.clear();
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    EXPECT_EQ(grid->GetGame(), played);
    EXPECT_EQ(Shown(), (std::vector<std::vector<int>>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 13, 14, 15}}));
    EXPECT_FALSE(Saved(GameDifficulty::Medium).has_value());
    EXPECT_TRUE(grid->HasCache());
    EXPECT_EQ(panel->gameState, GameState::Pause);
    EXPECT_TRUE(Logged("Recover:NumberPuzzle"));
    Tap({0, 3});  // the prompt is up: nothing moves
    EXPECT_EQ(grid->GetGame(), played);
    Bus().Send(hub::GameEvent::ContinueGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_TRUE(Logged("Event:Number_Continue_Page_Click_Continue"));
    // Back without a tap keeps the restored level.
    panel->OnBackClick();
    ASSERT_TRUE(Saved(GameDifficulty::Medium).has_value());
    EXPECT_EQ(NumberPuzzleGame::FromData(*Saved(GameDifficulty::Medium), 4), played);
    PumpUntil([this] { return Mgr().FindPanel<NumberPuzzlePanel>() == nullptr; });

    // New in the prompt: a fresh level; the restored one is gone for good.
    ASSERT_NE(Open(GameDifficulty::Medium), nullptr);
    EXPECT_EQ(panel->gameState, GameState::Pause);
    Bus().Send(hub::GameEvent::NewPuzzle);
    EXPECT_TRUE(Logged("Event:Number_Continue_Page_Click_New"));
    Advance(0.6f);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_FALSE(grid->HasCache());
    EXPECT_FALSE(Saved(GameDifficulty::Medium).has_value());
    // Other difficulties keep their own records.
    EXPECT_FALSE(Saved(GameDifficulty::Easy).has_value());
}

// A record of another shape than the saved game's.
struct OddRecord {
    std::string count;
    static void DescribeJson(fw::JsonFields<OddRecord>& f) { f.Add("count", &OddRecord::count); }
};

TEST_F(NumberPuzzlePanelTest, ADamagedSavedGameIsLoggedDeletedAndReplacedByANewLevel) {
    struct Case {
        const char* what;
        std::function<void()> store;
        const char* fault;  // in the logged error; empty: the record does not read at all
    };
    const Case cases[] = {
        {"for another size", [] { hub::SaveData::SaveNumberPuzzleCache(GameDifficulty::Easy, FromRows({{1, 2}, {4, 3}})); },
         "its size is 2, not 3"},
        {"two tiles swapped",
         [] { hub::SaveData::SaveNumberPuzzleCache(GameDifficulty::Easy, FromRows({{2, 1, 3}, {4, 5, 6}, {7, 8, 9}})); },
         "no slides can solve"},
        {"a number twice",
         [] { hub::SaveData::SaveNumberPuzzleCache(GameDifficulty::Easy, FromRows({{1, 1, 3}, {4, 5, 6}, {7, 8, 9}})); },
         "not 1 to 9 once each"},
        {"no data", [] { hub::SaveData::SaveNumberPuzzleCache(GameDifficulty::Easy, NumberPuzzleData{3, {}}); }, "0 rows"},
        {"another record", [] { hub::SaveData::SaveNumberPuzzleCache(GameDifficulty::Easy, OddRecord{"three"}); }, ""},
    };
    for (const Case& c : cases) {
        c.store();
        m_Lines.clear();
        m_Capture.Clear();
        ASSERT_NE(Open(), nullptr) << c.what;
        EXPECT_EQ(panel->gameState, GameState::Gaming) << c.what;
        EXPECT_FALSE(grid->HasCache()) << c.what;
        EXPECT_FALSE(Logged("Recover:NumberPuzzle")) << c.what;
        EXPECT_FALSE(Saved().has_value()) << c.what;
        EXPECT_TRUE(NumberPuzzleGame::FromData(grid->GetGame().ToData(), 3).has_value()) << c.what;
        if (*c.fault) {
            const std::vector<std::string> errors = Errors();
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_NE(errors[0].find("NumberPuzzleGrid: the saved easy puzzle is damaged"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        }
        panel->CloseSelfPanel();
        PumpUntil([this] { return Mgr().FindPanel<NumberPuzzlePanel>() == nullptr; });
    }
}

}  // namespace
}  // namespace games::numberpuzzle::test
