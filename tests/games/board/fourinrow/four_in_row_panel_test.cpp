// The four-in-a-row page from its shipped templates: discs dragged, released and dropped under
// the physics in both modes, the releases that keep the turn, the results and their timing, and
// the ways out.
#include "tests/games/board/fourinrow/four_in_row_world.h"

#include <sqlite3.h>

#include <set>

#include "hub/game_event.h"

namespace games::fourinrow::test {
namespace {

using hub::GameModel;
using hub::GameState;

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

class FourInRowPanelTest : public FourInRowWorld {
protected:
    // Every disc that fell rests on its own hole, below the stop speed, with its row's surface.
    void ExpectDiscsAtRest() {
        int fallen = 0;
        for (const InRowDot* d : board->Dots()) {
            if (d->X() < 0) continue;
            ++fallen;
            SCOPED_TRACE(std::to_string(d->X()) + "," + std::to_string(d->Y()));
            EXPECT_TRUE(d->IsStop());
            EXPECT_TRUE(d->Droped());
            const engine::Vector3 at = d->GetTransform().Position(), hole = Hole(d->X(), d->Y());
            EXPECT_NEAR(at.x, hole.x, 0.03f);
            EXPECT_NEAR(at.y, hole.y, 0.03f);
            EXPECT_EQ(board->GetGame().GetMap()[static_cast<std::size_t>(d->X())][static_cast<std::size_t>(d->Y())],
                      d->IsRed() ? InRotDotRed : InRotDotBlue);
            EXPECT_EQ(d->Material(), d->MaterialForRow(d->Y()));
        }
        EXPECT_GT(fallen, 0);
    }
    // Seconds of game time until the result dialog is asked for, or -1.
    float TimeToResult(const std::string& line) {
        const float start = engine::Time::TimeSinceStart();
        if (!StepUntil([&] { return Logged(line); }, 8)) return -1;
        return engine::Time::TimeSinceStart() - start;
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
    static bool Shown(const engine::Component* c) { return c && c->Owner().ActiveSelf(); }
};

TEST_F(FourInRowPanelTest, DiscsFallAndRestOnTheirRowsInBothModes) {
    for (GameModel model : {GameModel::Bot, GameModel::Friend}) {
        SCOPED_TRACE(fw::EnumToString(model));
        ASSERT_NE(Open(model), nullptr);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(Shown(panel->Back.Get()), model == GameModel::Bot);
        EXPECT_EQ(Shown(panel->Exit_CircelExit.Get()), model == GameModel::Friend);
        ASSERT_TRUE(WaitTurn());
        EXPECT_TRUE(Logged(model == GameModel::Bot ? "Event:Row_Gamepage_Computer_Start difficulty=easy" : "Event:Row_Gamepage_Friend_Start"));
        // The waiting disc is red's, over the middle column, and does not fall.
        const InRowDot* waiting = board->WaitingDot();
        ASSERT_NE(waiting, nullptr);
        EXPECT_TRUE(waiting->IsRed());
        EXPECT_TRUE(waiting->IsStop());
        EXPECT_NEAR(Screen(waiting->GetTransform().Position()).x, Screen(board->TargetPosition(3)).x, 0.5f);
        if (model == GameModel::Bot) {
            // Through the event system: press, drag and release over column 2, three times; the
            // computer answers each (a finger, so the pointer leaves the board after each release).
            engine::EventSystem& events = engine::EventSystem::Get();
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(WaitTurn());
                events.InjectPointerDown(0, Screen(board->TargetPosition(3)));
                m_Runtime.Step(1.0f / 60);
                events.InjectPointerMove(0, Screen(board->TargetPosition(2)));
                m_Runtime.Step(1.0f / 60);
                EXPECT_EQ(board->SelectedColumn(), 2);
                events.InjectPointerUp(0, Screen(board->TargetPosition(2)));
                m_Runtime.Step(1.0f / 60);
            }
            ASSERT_TRUE(WaitTurn());
            EXPECT_EQ(board->Dots().size(), 7u);
        } else {
            Play("3333442");
        }
        Advance(3);
        ExpectDiscsAtRest();
        const InRowMap& map = board->GetGame().GetMap();
        if (model == GameModel::Friend) {
            EXPECT_EQ(map[3][3], InRotDotBlue);
            EXPECT_EQ(map[2][0], InRotDotRed);
        } else {
            EXPECT_EQ(map[2][0], InRotDotRed);
        }
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        Mgr().ClosePanel<Game4InRowPanel>();
        Advance(0.2f);
    }
}

TEST_F(FourInRowPanelTest, AReleaseOverAFullColumnOrAGapKeepsTheTurn) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    Play("000000");
    ASSERT_TRUE(WaitTurn());
    InRowDot* waiting = board->WaitingDot();
    const std::size_t discs = board->Dots().size();
    // Over the full column.
    Drag(0);
    EXPECT_TRUE(board->MayAct());
    EXPECT_EQ(board->WaitingDot(), waiting);
    EXPECT_NEAR(waiting->GetTransform().Position().y, board->TargetPosition(3).y, 1e-3f);
    // In the gap between two columns' spans nothing is selected.
    const engine::Vector3 gap = (board->TargetPosition(1) + board->TargetPosition(2)) * 0.5f;
    engine::PointerEventData down = AtColumn(3), there = At(gap);
    board->OnTouchDown(down);
    board->OnTouchMove(there);
    EXPECT_EQ(board->SelectedColumn(), -1);
    board->OnTouchUp(there);
    Advance(1);
    EXPECT_EQ(board->WaitingDot(), waiting);
    EXPECT_TRUE(board->GetGame().IsRedTurn());
    EXPECT_EQ(board->Dots().size(), discs);
    EXPECT_NEAR(waiting->GetTransform().Position().y, board->TargetPosition(3).y, 1e-3f);
    EXPECT_TRUE(board->NeedConfirm());
    // Beyond either end of the row of columns: the first or the last column.
    const engine::Vector3 first = board->TargetPosition(0), last = board->TargetPosition(6);
    EXPECT_EQ(board->GetColumnAt(first + (first - last)), 0);
    EXPECT_EQ(board->GetColumnAt(last + (last - first)), 6);
}

TEST_F(FourInRowPanelTest, TouchesBetweenAReleaseAndTheNextDiscChangeNothing) {
    ASSERT_NE(Open(GameModel::Bot), nullptr);
    ASSERT_TRUE(WaitTurn());
    InRowDot* released = board->WaitingDot();
    Drag(1);
    // Before the frame in which it falls, a second press, move and release elsewhere.
    engine::PointerEventData down = AtColumn(3), there = AtColumn(5);
    board->OnTouchDown(down);
    board->OnTouchMove(there);
    board->OnTouchUp(there);
    EXPECT_EQ(board->SelectedColumn(), 1);
    EXPECT_NEAR(released->GetTransform().Position().x, board->TargetPosition(1).x, 1e-3f);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(released->X(), 1);
    EXPECT_EQ(released->Y(), 0);
    EXPECT_EQ(board->WaitingDot(), nullptr);
    // During blue's turn in mode Bot the person's touches do nothing either.
    Advance(0.55f);
    ASSERT_NE(board->WaitingDot(), nullptr);
    EXPECT_FALSE(board->WaitingDot()->IsRed());
    board->OnTouchDown(down);
    board->OnTouchUp(there);
    EXPECT_EQ(board->SelectedColumn(), -1);
    ASSERT_TRUE(WaitTurn());
    Advance(1);
    const InRowMap& map = board->GetGame().GetMap();
    EXPECT_EQ(map[1][0], InRotDotRed);
    EXPECT_EQ(map[5][0], InRotDotEmpty);
    EXPECT_EQ(board->Dots().size(), 3u);
}

TEST_F(FourInRowPanelTest, LeavingTheBoardCancelsTheDrag) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    ASSERT_TRUE(WaitTurn());
    InRowDot* waiting = board->WaitingDot();
    engine::PointerEventData down = AtColumn(3), there = AtColumn(5), other = AtColumn(1);
    board->OnTouchDown(down);
    board->OnTouchMove(there);
    EXPECT_EQ(board->SelectedColumn(), 5);
    EXPECT_NEAR(waiting->GetTransform().Position().y, board->TargetPosition(5).y, 1e-3f);
    board->OnTouchExit(there);
    EXPECT_EQ(board->SelectedColumn(), -1);
    EXPECT_NEAR(waiting->GetTransform().Position().y, board->TargetPosition(3).y, 1e-3f);
    for (int i = 0; i < board->lines->ChildCount(); ++i) EXPECT_FALSE(board->lines->GetChild(i)->Owner().ActiveSelf());
    // The drag is over: moves and the release do nothing until a new press.
    board->OnTouchMove(other);
    board->OnTouchUp(other);
    Advance(1);
    EXPECT_EQ(board->WaitingDot(), waiting);
    EXPECT_FALSE(board->NeedConfirm());
    EXPECT_NEAR(waiting->GetTransform().Position().y, board->TargetPosition(3).y, 1e-3f);
    Drag(1);
    m_Runtime.Step(1.0f / 60);
    EXPECT_EQ(waiting->X(), 1);
}

TEST_F(FourInRowPanelTest, ResultsComeAfterTheStopWaitTheLineAndASecond) {
    struct Case {
        const char* name;
        GameModel model;
        std::string_view columns;  // the last disc is dropped by the test
        int last;
        const char* result;
        float rotation;
    };
    const Case cases[] = {
        {"red's column", GameModel::Friend, "010101", 0, "Finished:Game4InRow Win Easy", 0},
        {"blue's row, between friends", GameModel::Friend, "6061525", 3, "Finished:Game4InRow Lost Easy", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.model), nullptr);
        Play(c.columns);
        ASSERT_TRUE(WaitTurn());
        Drag(c.last);
        const float released = engine::Time::TimeSinceStart();
        ASSERT_TRUE(StepUntil([this] { return panel->gameState == GameState::Finished; }));
        EXPECT_FALSE(board->MayAct());
        ASSERT_TRUE(StepUntil([this] { return board->line->Owner().ActiveSelf(); }, 5));
        const float lineAt = engine::Time::TimeSinceStart();
        // One frame, the fall, 0.5 s, the stop wait, 0.1 s.
        EXPECT_GE(lineAt - released, 0.6f);
        EXPECT_LT(lineAt - released, 0.6f + InRowBoard::kStopWaitLimit + 0.1f);
        const std::vector<InRowCell>& points = board->GetGame().GetPoints();
        ASSERT_EQ(points.size(), 2u);
        const engine::Vector3 a = Hole(points[0].column, points[0].row), b = Hole(points[1].column, points[1].row);
        EXPECT_NEAR(board->line->Position().x, (a.x + b.x) / 2, 0.03f);
        EXPECT_NEAR(board->line->Position().y, (a.y + b.y) / 2, 0.03f);
        EXPECT_NEAR(board->line->LocalEulerAngles().z, c.rotation, 1e-3f);
        const float wait = TimeToResult(c.result);
        EXPECT_NEAR(wait, 1.0f, 0.02f);
        EXPECT_NEAR(board->line->SizeDelta().y, 480, 1e-3f);
        Mgr().ClosePanel<Game4InRowPanel>();
        Advance(0.2f);
        m_Lines.clear();
    }
}

TEST_F(FourInRowPanelTest, AFullBoardIsADrawWithoutALine) {
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    const std::string_view draw = "114233422562342465101534411626660030530055";
    Play(draw.substr(0, draw.size() - 1));
    ASSERT_TRUE(WaitTurn());
    Drag(draw.back() - '0');
    const float released = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([this] { return Logged("Finished:Game4InRow Draw Easy"); }));
    // One frame, 0.5 s and 0.1 s.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - released, 0.6f + 1.0f / 60, 0.02f);
    EXPECT_FALSE(board->line->Owner().ActiveSelf());
    EXPECT_EQ(board->Dots().size(), 42u);
    // Play again: an empty board, red to move.
    Bus().Send(hub::GameEvent::PlayAgain);
    ASSERT_TRUE(WaitTurn());
    EXPECT_EQ(board->Dots().size(), 1u);
    EXPECT_FALSE(board->NeedConfirm());
    EXPECT_TRUE(Logged("Interstitial"));
}

TEST_F(FourInRowPanelTest, LeavingBeforeTheFirstReleaseIsAtOnceAfterItAsks) {
    // Back before any release goes straight to the info page.
    ASSERT_NE(Open(GameModel::Bot), nullptr);
    ASSERT_TRUE(WaitTurn());
    panel->Back->Press();
    EXPECT_TRUE(Logged("Event:Row_Gamepage_Click_Return"));
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::GameInfoPanel>() != nullptr && Panel() == nullptr; }));

    // The hold-to-exit control after a release asks; Quit leaves.
    ASSERT_NE(Open(GameModel::Friend), nullptr);
    ASSERT_TRUE(WaitTurn());
    Drag(2);
    hub::CircelExit& exit = *panel->Exit_CircelExit.Get();
    engine::PointerEventData press;
    exit.OnPointerDown(press);
    Advance(0.4f);
    exit.OnPointerUp(press);
    Advance(1);
    EXPECT_EQ(Panel(), panel);
    Bus().Send(hub::GameEvent::Quit);
    ASSERT_TRUE(PumpUntil([this] { return Panel() == nullptr; }));
}

TEST_F(FourInRowPanelTest, BackDuringTheComputersPauseLeavesCleanlyAndStoresNothing) {
    const std::set<std::string> before = StoredKeys();
    ASSERT_NE(Open(GameModel::Bot, hub::GameDifficulty::Hard), nullptr);
    ASSERT_TRUE(WaitTurn());
    Drag(3);
    Advance(0.6f);  // the turn has passed; the computer waits to drop
    ASSERT_NE(board->WaitingDot(), nullptr);
    EXPECT_FALSE(board->WaitingDot()->IsRed());
    panel->Back->Press();
    Bus().Send(hub::GameEvent::Quit);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::GameInfoPanel>() != nullptr && Panel() == nullptr; }));
    Advance(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_FALSE(Logged("Finished:Game4InRow Win Hard") || Logged("Finished:Game4InRow Lost Hard"));
    // Nothing of the game was stored, so there is no saved game to damage.
    EXPECT_EQ(StoredKeys(), before);
}

}  // namespace
}  // namespace games::fourinrow::test
