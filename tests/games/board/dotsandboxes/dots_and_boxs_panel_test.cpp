// The dots-and-boxes page from its shipped templates: the board built once from the two pools with
// shared keyed lines, colours, scoring and the extra move, the computer's pace, the end and play
// again, the ways out, and that nothing is stored.
#include "games/board/dotsandboxes/dots_and_boxs_panel.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "hub/game_event.h"
#include "hub/info/game_info_panel.h"
#include "hub/save_data.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::dotsandboxes::test {
namespace {

using hub::GameModel;
using hub::GameState;

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

std::filesystem::path SourceBundle() { return std::filesystem::path(__FILE__).parent_path() / "../../../../res/dotsandboxes"; }

class DotsAndBoxsPanelTest : public hub_test::HubFixture {
protected:
    DotsAndBoxsPanelTest() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "DotsAndBoxsPanel.tpl.json", ui / "DotsAndBoxsPanel.tpl.json");
        // Outside the asset table the item templates load from the UI folder.
        for (const char* name : {"DotsAndBoxsCard.tpl.json", "DotsAndBoxsLine.tpl.json"}) {
            std::filesystem::copy_file(SourceBundle() / name, ui / name);
        }
        RegisterDotsAndBoxes();
        hub::SaveData::Vibration(true);
    }

    // Opens the page; the computer's draws come from `random` (every pick the first line).
    DotsAndBoxsPanel* Open(GameModel model, hub::GameDifficulty difficulty = hub::GameDifficulty::Easy,
                           std::vector<float> values = std::vector<float>(100, 1.0f)) {
        panel = OpenAndShow<DotsAndBoxsPanel>({std::any(hub_test::Entry(20, "DotsAndBoxs")), std::any(difficulty), std::any(model)});
        board = panel ? panel->Board.Get() : nullptr;
        if (board) board->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::move(values), std::vector<int>(100, 0)));
        return panel;
    }
    DotsAndBoxsPanel* Panel() { return Mgr().FindPanel<DotsAndBoxsPanel>(); }

    // Frames of 1/60 s until `done`, at most `limit` seconds.
    bool StepUntil(const std::function<bool()>& done, float limit = 5) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) m_Runtime.Step(1.0f / 60);
        return done();
    }
    // Presses the line keyed `key` through its button once the board takes a line.
    void Press(std::string_view key) {
        ASSERT_TRUE(StepUntil([this] { return board->AcceptsLines(); })) << "no turn for " << key;
        DotsAndBoxsLine* line = board->GetLine(key);
        ASSERT_NE(line, nullptr) << key;
        line->button->Press();
    }
    void PressAll(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) Press(key);
    }
    engine::Color BarColour(std::string_view key) const { return board->GetLine(key)->line->GetColor(); }
    std::string Text(const fw::MyTMP* label) const { return label ? label->GetText() : "(none)"; }
    std::size_t Vibrations() const {
        std::size_t n = 0;
        for (const auto& line : m_Capture.Lines()) n += line.text.find("Vibrate-0.5-0.5-0.01") != std::string::npos;
        return n;
    }
    // The game's own errors (the page world has no string tables and no clips).
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error &&
                (line.text.find("DotsAndBoxs") != std::string::npos || line.text.find("Exception") != std::string::npos))
                out.push_back(line.text);
        return out;
    }
    std::set<std::string> StoredKeys() {
        m_Store.Save();
        std::set<std::string> keys;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(m_Store.File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return keys;
    }
    static bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

    DotsAndBoxsPanel* panel = nullptr;
    DotsAndBoxsBoard* board = nullptr;
};

TEST_F(DotsAndBoxsPanelTest, TheBoardHoldsTwentyFiveBoxesAndSixtySharedKeyedLines) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(Shown(panel->ScoreBoard2.Get()) && Shown(panel->Exit_CircelExit.Get()));
    EXPECT_FALSE(Shown(panel->ScoreBoard.Get()) || Shown(panel->Back.Get()));
    EXPECT_TRUE(Logged("Event:DotsAndBoxes_Gamepage_Friend_Start"));
    // The line map holds the lines in the rules' order, each object named by its key, at the
    // mid-point of its two dots and turned when horizontal.
    ASSERT_EQ(board->Lines().Count(), 60u);
    int i = 0;
    for (const auto& [key, ref] : board->Lines()) {
        const LineEnds& ends = AllLines()[static_cast<std::size_t>(i++)];
        ASSERT_EQ(key, LineKey(ends));
        const DotsAndBoxsLine* line = ref.Get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Owner().Name(), key);
        EXPECT_FALSE(line->IsTouched());
        const engine::Vector3 a = board->dots->GetChild(DotIndex(ends.x1, ends.y1))->Position();
        const engine::Vector3 b = board->dots->GetChild(DotIndex(ends.x2, ends.y2))->Position();
        const engine::Vector3 at = line->GetTransform().Position();
        EXPECT_NEAR(at.x, (a.x + b.x) / 2, 0.01f) << key;
        EXPECT_NEAR(at.y, (a.y + b.y) / 2, 0.01f) << key;
        EXPECT_NEAR(line->GetTransform().LocalEulerAngles().z, ends.Horizontal() ? 90.0f : 0.0f, 1e-3f) << key;
    }
    EXPECT_EQ(board->lines->ChildCount(), 60);
    EXPECT_EQ(board->cards->ChildCount(), 25);
    // Each box holds its four lines in its order; neighbours hold one shared object.
    for (int box = 0; box < kBoxCount; ++box) {
        const DotsAndBoxsCard* card = board->GetCard(box);
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->Lines().size(), 4u);
        for (std::size_t side = 0; side < 4; ++side) {
            EXPECT_EQ(card->Lines()[side].Get(), board->GetLine(LineKey(AllLines()[static_cast<std::size_t>(BoxLines()[static_cast<std::size_t>(box)][side])])));
        }
    }
    EXPECT_EQ(board->GetCard(0)->Lines()[3].Get(), board->GetCard(1)->Lines()[2].Get());
    EXPECT_EQ(board->GetCard(0)->Lines()[1].Get(), board->GetCard(5)->Lines()[0].Get());
    // Box (x, y) sits between its four dots: the layout fills rows from the lower left.
    for (int box : {0, 4, 7, 24}) {
        const int x = box % 5, y = box / 5;
        const engine::Vector3 low = board->dots->GetChild(DotIndex(x, y))->Position();
        const engine::Vector3 high = board->dots->GetChild(DotIndex(x + 1, y + 1))->Position();
        const engine::Vector3 at = board->GetCard(box)->GetTransform().Position();
        EXPECT_NEAR(at.x, (low.x + high.x) / 2, 0.5f) << box;
        EXPECT_NEAR(at.y, (low.y + high.y) / 2, 0.5f) << box;
    }
    // Play again reuses the built board.
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_EQ(board->lines->ChildCount(), 60);
    EXPECT_EQ(board->cards->ChildCount(), 25);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(DotsAndBoxsPanelTest, OnlyTheLatestLineKeepsItsColourAndALineClosingTwoBoxesScoresTwo) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    Press("0_0_1_0");
    EXPECT_EQ(BarColour("0_0_1_0"), board->lineRed);
    EXPECT_FALSE(board->AcceptsLines()) << "one line per step";
    EXPECT_TRUE(board->NeedConfirm());
    // A drawn line cannot be pressed again.
    board->GetLine("0_0_1_0")->button->Press();
    Press("0_0_1_0");
    EXPECT_EQ(board->GetGame().DrawnLineCount(), 1);
    EXPECT_FALSE(board->GetGame().IsRedTurn());
    Press("0_1_1_1");
    EXPECT_EQ(BarColour("0_0_1_0"), board->lineGray);
    EXPECT_EQ(BarColour("0_1_1_1"), board->lineBlue);
    // Boxes 0 and 1 get three sides each; red then closes both with the line between them.
    PressAll({"0_0_0_1", "1_0_2_0", "1_1_2_1", "2_0_2_1"});
    ASSERT_TRUE(board->GetGame().IsRedTurn());
    const std::size_t vibrations = Vibrations();
    Press("1_0_1_1");
    EXPECT_EQ(board->GetGame().RedScore(), 2);
    EXPECT_EQ(Text(panel->RedScore.Get()), "2");
    EXPECT_EQ(Text(panel->BlueScore.Get()), "0");
    EXPECT_EQ(Vibrations(), vibrations + 1);
    for (int box : {0, 1}) {
        const DotsAndBoxsCard* card = board->GetCard(box);
        EXPECT_TRUE(card->IsFull());
        EXPECT_TRUE(card->card->Owner().ActiveSelf());
        EXPECT_EQ(card->card->GetColor(), board->cardRed);
    }
    EXPECT_FALSE(board->GetCard(2)->card->Owner().ActiveSelf());
    // Red keeps the turn: after the step red may draw again.
    ASSERT_TRUE(StepUntil([this] { return board->AcceptsLines(); }));
    EXPECT_TRUE(board->GetGame().IsRedTurn());
    EXPECT_EQ(BarColour("1_0_1_1"), board->lineRed);
}

TEST_F(DotsAndBoxsPanelTest, TheComputerDrawsEveryLineSixTenthsOfASecondAfterThePrevious) {
    ASSERT_NE(Open(GameModel::Bot, hub::GameDifficulty::Hard), nullptr);
    EXPECT_TRUE(Shown(panel->ScoreBoard.Get()) && Shown(panel->Back.Get()));
    EXPECT_FALSE(Shown(panel->ScoreBoard2.Get()) || Shown(panel->Exit_CircelExit.Get()));
    EXPECT_TRUE(Logged("Event:DotsAndBoxes_Gamepage_Computer_Start difficulty=hard"));
    // Red's line, then the times of the lines drawn until red may draw again.
    auto turn = [this](std::string_view key) {
        Press(key);
        std::vector<float> times{engine::Time::TimeSinceStart()};
        int drawn = board->GetGame().DrawnLineCount();
        for (int i = 0; i < 600 && !board->AcceptsLines(); ++i) {
            m_Runtime.Step(1.0f / 60);
            if (board->GetGame().DrawnLineCount() == drawn) continue;
            drawn = board->GetGame().DrawnLineCount();
            times.push_back(engine::Time::TimeSinceStart());
            EXPECT_EQ(board->GetGame().LastMover(), Side::Blue);
        }
        return times;
    };
    // Hard's picks (the first of each list): box 1's first line, with no box of three lines.
    std::vector<float> times = turn("0_0_1_0");
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 0.6f, 0.04f);
    EXPECT_TRUE(board->GetLine("1_0_2_0")->IsTouched());
    turn("0_1_1_1");
    // Box 0's third side: the computer closes it, keeps the turn and draws again 0.6 s later.
    times = turn("0_0_0_1");
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.6f, 0.04f);
    EXPECT_NEAR(times[2] - times[1], 0.6f, 0.04f);
    EXPECT_EQ(board->GetGame().Owner(0), Side::Blue);
    EXPECT_EQ(board->GetCard(0)->card->GetColor(), board->cardBlue);
    EXPECT_EQ(Text(panel->BotScore.Get()), "1");
    EXPECT_EQ(Text(panel->YouScore.Get()), "0");
    EXPECT_TRUE(board->GetGame().IsRedTurn());
}

TEST_F(DotsAndBoxsPanelTest, TheLastLineEndsTheGameAndPlayAgainStartsAfresh) {
    for (GameModel model : {GameModel::Friend, GameModel::Bot}) {
        SCOPED_TRACE(fw::EnumToString(model));
        ASSERT_NE(Open(model), nullptr);
        // Friend: every line in line order; Bot: red presses the first undrawn line each turn.
        while (!board->GetGame().IsOver()) {
            ASSERT_TRUE(StepUntil([this] { return board->AcceptsLines() || board->GetGame().IsOver(); }, 10));
            if (board->GetGame().IsOver()) break;
            const std::vector<int> empty = board->GetGame().EmptyLines();
            board->GetLine(LineKey(AllLines()[static_cast<std::size_t>(empty.front())]))->button->Press();
            if (board->GetGame().IsOver()) break;
        }
        const float end = engine::Time::TimeSinceStart();
        EXPECT_EQ(panel->gameState, GameState::Finished);
        const DotsAndBoxsGame& game = board->GetGame();
        EXPECT_EQ(game.RedScore() + game.BlueScore(), 25);
        const std::string result = std::string("Finished:DotsAndBoxs ") + (game.RedWins() ? "Win" : "Lost") + " Easy";
        ASSERT_TRUE(StepUntil([&] { return Logged(result); }));
        EXPECT_NEAR(engine::Time::TimeSinceStart() - end, 0.5f, 0.04f);
        EXPECT_FALSE(board->AcceptsLines());

        Bus().Send(hub::GameEvent::PlayAgain);
        EXPECT_TRUE(Logged("Interstitial"));
        EXPECT_EQ(panel->gameState, GameState::Gaming);
        EXPECT_EQ(board->GetGame().DrawnLineCount(), 0);
        EXPECT_TRUE(board->GetGame().IsRedTurn());
        EXPECT_FALSE(board->NeedConfirm());
        EXPECT_EQ(Text(model == GameModel::Bot ? panel->YouScore.Get() : panel->RedScore.Get()), "0");
        EXPECT_EQ(Text(model == GameModel::Bot ? panel->BotScore.Get() : panel->BlueScore.Get()), "0");
        for (const auto& [key, ref] : board->Lines()) {
            EXPECT_FALSE(ref->IsTouched()) << key;
            EXPECT_FALSE(ref->line->Owner().ActiveSelf()) << key;
            EXPECT_TRUE(ref->button->Interactable()) << key;
        }
        for (int box = 0; box < kBoxCount; ++box) EXPECT_FALSE(board->GetCard(box)->card->Owner().ActiveSelf()) << box;
        EXPECT_TRUE(StepUntil([this] { return board->AcceptsLines(); }));
        Mgr().ClosePanel<DotsAndBoxsPanel>();
        Advance(0.2f);
        m_Lines.clear();
    }
}

TEST_F(DotsAndBoxsPanelTest, LeavingAsksOnceALineIsDrawnAndDecliningChangesNothing) {
    // Back before the first line leaves at once.
    ASSERT_NE(Open(GameModel::Bot), nullptr);
    panel->Back->Press();
    EXPECT_TRUE(Logged("Event:DotsAndBoxes_Gamepage_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::GameInfoPanel>() != nullptr && Panel() == nullptr; }));

    // Between friends, blue to move: the hold-to-exit control asks; declining keeps the game.
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    PressAll({"0_0_1_0", "0_1_1_1", "0_0_0_1"});
    ASSERT_TRUE(StepUntil([this] { return board->AcceptsLines(); }));
    const DotsAndBoxsGame before = board->GetGame();
    ASSERT_FALSE(before.IsRedTurn());
    hub::CircelExit& exit = *panel->Exit_CircelExit.Get();
    engine::PointerEventData press;
    exit.OnPointerDown(press);
    Advance(0.4f);
    exit.OnPointerUp(press);
    Bus().Send(hub::GameEvent::CancelQuit);
    Advance(1);
    EXPECT_EQ(Panel(), panel);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_TRUE(board->AcceptsLines());
    EXPECT_FALSE(board->GetGame().IsRedTurn());
    EXPECT_EQ(board->GetGame().DrawnLineCount(), before.DrawnLineCount());
    EXPECT_EQ(BarColour("0_0_0_1"), board->lineRed);
    EXPECT_EQ(BarColour("0_1_1_1"), board->lineGray);
    Press("1_0_1_1");  // blue closes box 0 as if nothing happened
    EXPECT_EQ(board->GetGame().BlueScore(), 1);
    Bus().Send(hub::GameEvent::Quit);
    ASSERT_TRUE(PumpUntil([this] { return Panel() == nullptr; }));
}

TEST_F(DotsAndBoxsPanelTest, BackDuringTheComputersTurnLeavesCleanlyAndStoresNothing) {
    const std::set<std::string> before = StoredKeys();
    ASSERT_NE(Open(GameModel::Bot, hub::GameDifficulty::Medium), nullptr);
    Press("2_2_3_2");
    Advance(0.4f);  // the step is over; the computer waits to draw
    ASSERT_FALSE(board->GetGame().IsRedTurn());
    ASSERT_EQ(board->GetGame().DrawnLineCount(), 1);
    panel->Back->Press();
    Bus().Send(hub::GameEvent::Quit);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::GameInfoPanel>() != nullptr && Panel() == nullptr; }));
    Advance(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_FALSE(Logged("Finished:DotsAndBoxs Win Medium") || Logged("Finished:DotsAndBoxs Lost Medium"));
    // Nothing of the game was stored, so there is no saved game to damage.
    EXPECT_EQ(StoredKeys(), before);
}

}  // namespace
}  // namespace games::dotsandboxes::test
