// The sea battle panel from its shipped templates: a person's placement by drags, taps, Random and
// Save; the computer's placement; the battle's turns, shots and scores on the virtual clock; the
// end and Play again; the exit control; closing in the middle of timed steps.
#include "tests/games/versus/seabattle/sea_battle_world.h"

#include <memory>

#include "engine/platform/screen.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "games/common/seeded_random_draw.h"
#include "hub/game_event.h"

namespace games::seabattle::test {
namespace {

using hub::GameDifficulty;
using hub::GameModel;
using hub::GameState;

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

class SeaBattlePanelTest : public SeaBattleWorld {
protected:
    // Opens a panel and waits for red's placement.
    void OpenPlacing(GameModel mode = GameModel::Bot) {
        ASSERT_NE(Open(GameDifficulty::Easy, mode), nullptr);
        if (mode == GameModel::Friend) {
            ASSERT_GE(StepUntil([this] { return Shown(panel->RedReadyOK.Get()); }), 0);
            panel->RedReadyOK->onClick.Invoke();
        }
        ASSERT_TRUE(WaitPlacing(Red()));
    }
    // Red's fleet placed by hand and saved; the computer's placed; the battle's first turn.
    void StartBattle() {
        OpenPlacing();
        PlaceFleet(Red());
        ASSERT_TRUE(Shown(Red().save.Get()));
        Red().save->onClick.Invoke();
        ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Gaming; }), 0);
    }
    // The first cell of ship `index` of the computer's fleet.
    GridCell BotShipCell(int index, int cell = 0) { return Blue().Ship(index)->Points()[static_cast<std::size_t>(cell)]; }
    GridCell BotWater() {
        for (int x = 0; x < kRows; ++x) {
            for (int y = 0; y < kCols; ++y) {
                const GridCell c{x, y};
                if (Blue().GetBoardMap()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == 0) return c;
            }
        }
        return kNoCell;
    }
};

TEST_F(SeaBattlePanelTest, ADropAcrossAValidShipGreysItColoursTheSharedCellsRedAndHidesSave) {
    OpenPlacing();
    EXPECT_FALSE(engine::GetScreen().MultiTouchEnabled()) << "a second finger must not drag ships";
    SeaBattleBoard& red = Red();
    Place(red, 4, {3, 4});
    SeaBattleShip& five = *red.Ship(4);
    EXPECT_TRUE(five.IsValid());
    EXPECT_TRUE(red.UseMoved());
    // Ship 1 (3 cells) dropped on row 3 from column 3: it shares (3, 3) .. (3, 5).
    Place(red, 1, {3, 3});
    SeaBattleShip& three = *red.Ship(1);
    EXPECT_FALSE(three.IsValid());
    EXPECT_EQ(three.Look(), ShipLook::Grey);
    EXPECT_TRUE(five.IsValid()) << "the ship lying there stays valid";
    const SeaBattleItem& shared = *red.grid->GetSeaBattleItem({3, 3});
    EXPECT_EQ(shared.image->GetColor(), shared.red);
    const SeaBattleItem& own = *red.grid->GetSeaBattleItem({3, 6});
    EXPECT_EQ(own.image->GetColor(), own.putRed) << "a valid ship's cell takes the side's colour";
    EXPECT_FALSE(Shown(red.save.Get()));
    // Moved to (3, 0) .. (3, 2), ship 1 still shares (3, 2) with ship 4: invalid. Ship 0 dropped
    // on (3, 0) and (3, 1) overlaps only that invalid ship: it is valid, and Save stays hidden.
    Drag(three, ShipWorld(red, 3, {3, 1}, 0));
    EXPECT_FALSE(three.IsValid());
    Place(red, 0, {3, 0});
    EXPECT_TRUE(red.Ship(0)->IsValid());
    EXPECT_FALSE(three.IsValid()) << "it stays invalid until moved";
    EXPECT_FALSE(Shown(red.save.Get()));
}

TEST_F(SeaBattlePanelTest, ShipsReturnToTheTrayStayClampedOnTheBoardAndTurnOnATap) {
    OpenPlacing();
    SeaBattleBoard& red = Red();
    SeaBattleShip& five = *red.Ship(4);
    const engine::Vector3 slot = five.GetTransform().Position();
    // A drag that stays above red's board goes back to the slot over 0.1 s.
    Drag(five, {slot.x, slot.y - 20, 0});
    EXPECT_TRUE(five.Points().empty());
    Step(0.1f + 2 * kFrame);
    EXPECT_NEAR(five.GetTransform().Position().x, slot.x, 0.5f);
    EXPECT_NEAR(five.GetTransform().Position().y, slot.y, 0.5f);
    EXPECT_FALSE(red.UseMoved());

    // A tap on a ship in the tray does nothing.
    TapShip(five);
    EXPECT_EQ(five.Angle(), 0);
    EXPECT_TRUE(five.Points().empty());

    // Once on the board, a drag back toward the tray stays clamped inside it: the top row.
    Place(red, 4, {3, 4});
    Drag(five, slot);
    ASSERT_EQ(five.Points().size(), 5u);
    for (GridCell c : five.Points()) EXPECT_EQ(c.x, 6) << "the top row, not the tray";

    // A tap on the placed size-5 ship at (3, 4) turns it to 90 on rows 1 .. 5 of column 4.
    Drag(five, ShipWorld(red, 5, {3, 4}, 0));
    TapShip(five);
    EXPECT_EQ(five.Angle(), 90);
    std::vector<GridCell> column;
    for (int x = 1; x <= 5; ++x) column.push_back({x, 4});
    EXPECT_EQ(five.Points(), column);
    const engine::Vector3 at = five.GetTransform().Position();
    const engine::Vector3 centre = CellWorld(red, {3, 4});
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
    // Four turns bring it back to 0.
    for (int k = 0; k < 3; ++k) TapShip(five);
    EXPECT_EQ(five.Angle(), 0);
}

TEST_F(SeaBattlePanelTest, RandomGlidesOnlyTheTrayShipsHigherIndexFirstThenMovesAWholeFleetAtOnce) {
    OpenPlacing();
    SeaBattleBoard& red = Red();
    Place(red, 0, {0, 0});
    Place(red, 1, {2, 1});
    Place(red, 2, {4, 1});
    const std::vector<GridCell> kept = red.Ship(1)->Points();
    red.random->onClick.Invoke();
    EXPECT_FALSE(red.AcceptsInput()) << "no touch while Random places";
    // Ship 4 glides first (0.3 s), then ship 3.
    EXPECT_FALSE(red.Ship(4)->Points().empty());
    EXPECT_TRUE(red.Ship(3)->Points().empty());
    Step(0.3f + 2 * kFrame);
    EXPECT_FALSE(red.Ship(3)->Points().empty());
    Step(0.3f + 2 * kFrame);
    EXPECT_TRUE(red.AcceptsInput());
    EXPECT_EQ(red.Ship(1)->Points(), kept) << "valid ships on the board stay";
    EXPECT_TRUE(AllValid(red.States()));
    EXPECT_TRUE(Shown(red.save.Get()));
    EXPECT_TRUE(Logged("Event:SeaBattle_Gamepage_Click_Random"));

    // With all five placed, Random moves the whole fleet at once.
    red.random->onClick.Invoke();
    EXPECT_TRUE(red.AcceptsInput());
    EXPECT_TRUE(AllValid(red.States()));
}

TEST_F(SeaBattlePanelTest, SaveHidesTheFleetAndTheComputerPlacesFourThreeOneTwoZeroUnseen) {
    OpenPlacing();
    PlaceFleet(Red());
    int saved = 0;
    Red().OnPlayerSaveClick.Add([&saved] { ++saved; });
    Red().save->onClick.Invoke();
    Red().save->onClick.Invoke();
    EXPECT_EQ(saved, 1);
    for (int k = 0; k < Red().ShipCount(); ++k) EXPECT_FALSE(Shown(Red().Ship(k))) << k;
    EXPECT_TRUE(Logged("Event:SeaBattle_Gamepage_Click_Save"));

    // 0.2 s later the computer's board: its notice, its ships entering the tray, then placed.
    SeaBattleBoard& bot = Blue();
    ASSERT_GE(StepUntil([&] { return Shown(bot.botShadow.Get()); }), 0);
    ASSERT_GE(StepUntil([&] { return !bot.Ship(4)->Points().empty(); }), 0);
    std::vector<int> order;
    const float first = Now();
    std::vector<float> times;
    StepUntil([&] {
        for (int k = 0; k < 5; ++k) {
            if (!bot.Ship(k)->Points().empty() && std::find(order.begin(), order.end(), k) == order.end()) {
                order.push_back(k);
                times.push_back(Now() - first);
            }
        }
        return order.size() == 5;
    });
    EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 2, 0}));
    ASSERT_EQ(times.size(), 5u);
    EXPECT_NEAR(times[1], 0.6f, 3 * kFrame) << "each ship 0.3 s, then 0.3 s before the next";
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(Shown(bot.Ship(k))) << "the computer's fleet is never seen";
    ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Gaming; }), 0);
    EXPECT_EQ(CountOf("Event:SeaBattle_Gamepage_Click_Save"), 1u) << "the computer saves without an event";
    EXPECT_TRUE(Shown(panel->ScoreBoard.Get()));
    EXPECT_TRUE(mgr->IsRedTurn()) << "red fires first";
}

TEST_F(SeaBattlePanelTest, AShotLandsAfterOnePointThreeFiveSecondsAHitFiresAgainASinkingScoresTwo) {
    StartBattle();
    ASSERT_TRUE(mgr->MayFire());
    SeaBattleBoard& bot = Blue();
    // Red's own board takes no tap in mode Bot.
    TapCell(Red(), {5, 5});
    EXPECT_FALSE(mgr->InFlight());

    const GridCell a = BotShipCell(0, 0), b = BotShipCell(0, 1);
    TapCell(bot, a);
    const float fired = Now();
    ASSERT_TRUE(mgr->InFlight());
    TapCell(bot, b);  // during the flight: nothing
    ASSERT_GE(StepUntil([&] { return bot.grid->GetSeaBattleItem(a)->IsOpened(); }), 0);
    EXPECT_NEAR(Now() - fired, 1.35f, 2.5f * kFrame);
    EXPECT_FALSE(bot.grid->GetSeaBattleItem(b)->IsOpened());
    EXPECT_EQ(panel->RedScore->GetText(), "1");
    ASSERT_GE(StepUntil([this] { return mgr->MayFire(); }), 0);
    EXPECT_NEAR(Now() - fired, 1.55f, 2.5f * kFrame);
    EXPECT_TRUE(mgr->IsRedTurn()) << "a hit fires again";

    int sunk = -1;
    bot.OnShipSmashed.Add([&sunk](int i) { sunk = i; });
    TapCell(bot, b);
    ASSERT_GE(StepUntil([this] { return mgr->MayFire(); }), 0);
    EXPECT_EQ(sunk, 0);
    EXPECT_EQ(panel->RedScore->GetText(), "3") << "the sinking hit scores two";
    EXPECT_TRUE(Shown(bot.Ship(0))) << "a sunk ship shows";
    EXPECT_EQ(bot.Ship(0)->Look(), ShipLook::Grey);
    EXPECT_TRUE(bot.GetBoardMap()[static_cast<std::size_t>(b.x)][static_cast<std::size_t>(b.y)] == -1);

    // A miss hands over; the computer fires 1 s after its turn begins.
    TapCell(bot, BotWater());
    ASSERT_GE(StepUntil([this] { return !mgr->IsRedTurn(); }), 0);
    const float turn = Now();
    ASSERT_GE(StepUntil([this] { return mgr->InFlight(); }), 0);
    EXPECT_NEAR(Now() - turn, 1.0f, 2.5f * kFrame);
    TapCell(bot, BotShipCell(1));  // red's tap in the computer's turn: nothing
    EXPECT_FALSE(bot.grid->GetSeaBattleItem(BotShipCell(1))->IsOpened());
}

TEST_F(SeaBattlePanelTest, SinkingTheLastShipOpensTheWinDialogTwoAndAHalfSecondsAfterTheImpact) {
    StartBattle();
    SeaBattleBoard& bot = Blue();
    std::vector<GridCell> cells;
    for (int k = 0; k < bot.ShipCount(); ++k) {
        for (GridCell c : bot.Ship(k)->Points()) cells.push_back(c);
    }
    float impact = 0;
    for (GridCell c : cells) {
        ASSERT_GE(StepUntil([this] { return mgr->MayFire() || panel->gameState == GameState::Finished; }), 0);
        if (bot.grid->GetSeaBattleItem(c)->IsOpened()) continue;
        TapCell(bot, c);
        ASSERT_GE(StepUntil([&] { return bot.grid->GetSeaBattleItem(c)->IsOpened(); }), 0);
        impact = Now();
    }
    ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Finished; }), 0);
    EXPECT_NEAR(Now() - impact, 2.5f, 2.5f * kFrame);
    EXPECT_TRUE(Logged("Finished:SeaBattle Win Easy"));
    EXPECT_EQ(mgr->RedScore(), 17 + 5);

    // Play again: red's placement at once, the score board hidden, no start event.
    const std::size_t starts = CountOf("Event:SeaBattle_Gamepage_Computer_Start difficulty=easy");
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_FALSE(Shown(panel->ScoreBoard.Get()));
    EXPECT_GE(StepUntil([this] { return Red().AcceptsInput(); }), 0);
    EXPECT_LT(Now() - impact, 2.5f + 1.0f) << "no 1 s wait";
    EXPECT_EQ(CountOf("Event:SeaBattle_Gamepage_Computer_Start difficulty=easy"), starts);
    EXPECT_EQ(mgr->Game().ShotCounts().red, 17) << "shot counts go on from the first game";
    EXPECT_EQ(panel->RedScore->GetText(), "0");
}

TEST_F(SeaBattlePanelTest, FriendGamesGoThroughBothReadyScreensAndABlueVictoryIsLost) {
    OpenPlacing(GameModel::Friend);
    EXPECT_TRUE(Logged("Event:SeaBattle_Gamepage_Friend_Start"));
    PlaceFleet(Red());
    Red().save->onClick.Invoke();
    ASSERT_GE(StepUntil([this] { return Shown(panel->BlueReadyOK.Get()); }), 0);
    panel->BlueReadyOK->onClick.Invoke();
    ASSERT_TRUE(WaitPlacing(Blue()));
    PlaceFleet(Blue());
    Blue().save->onClick.Invoke();
    ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Gaming; }), 0);
    EXPECT_TRUE(mgr->IsRedTurn());
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(Shown(Red().Ship(k))) << "between friends both fleets are hidden";

    // Red misses, blue sinks red's whole fleet.
    TapCell(Blue(), {3, 8});
    ASSERT_GE(StepUntil([this] { return !mgr->IsRedTurn() && mgr->MayFire(); }), 0);
    for (int k = 0; k < Red().ShipCount(); ++k) {
        for (GridCell c : Red().Ship(k)->Points()) {
            ASSERT_GE(StepUntil([this] { return mgr->MayFire(); }), 0);
            TapCell(Red(), c);
        }
    }
    ASSERT_GE(StepUntil([this] { return panel->gameState == GameState::Finished; }), 0);
    EXPECT_TRUE(Logged("Finished:SeaBattle Lost Easy"));
}

TEST_F(SeaBattlePanelTest, TheExitLeavesAtOnceBeforeAnyMoveAndAsksAfterwards) {
    OpenPlacing();
    panel->Exit_CircelExit->OnExit.Invoke();
    EXPECT_TRUE(Logged("Event:SeaBattle_Gamepage_Click_Exit"));
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<SeaBattlePanel>() == nullptr; })) << "it left at once";
    EXPECT_TRUE(Logged("Interstitial"));

    OpenPlacing(GameModel::Friend);
    Place(Red(), 0, {0, 0});
    panel->Exit_CircelExit->OnExit.Invoke();
    EXPECT_TRUE(Logged("Event:SeaBattle_Gamepage_Friend_Click_Exit"));
    Step(0.5f);
    EXPECT_NE(Mgr().FindPanel<SeaBattlePanel>(), nullptr) << "it asks first";
    Bus().Send(hub::GameEvent::Quit);
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<SeaBattlePanel>() == nullptr; }));
}

TEST_F(SeaBattlePanelTest, ClosingDuringRandomAShotASinkingOrTheRevealEndsEveryStep) {
    OpenPlacing();
    Red().random->onClick.Invoke();
    Step(0.1f);
    Close();
    Step(1);
    EXPECT_FALSE(fw::SceneObjectPoolMgr::S()->HasPool(SeaBattleGrid::kPoolName)) << "the pool goes with the panel";

    StartBattle();
    TapCell(Blue(), BotShipCell(0, 0));
    Step(0.6f);
    Close();  // mid-flight
    Step(2);

    StartBattle();
    TapCell(Blue(), BotShipCell(0, 0));
    ASSERT_GE(StepUntil([this] { return mgr->MayFire(); }), 0);
    TapCell(Blue(), BotShipCell(0, 1));
    ASSERT_GE(StepUntil([this] { return Blue().Ship(0)->IsShipDestroyed(); }), 0);
    Step(kFrame);
    Close();  // mid-sinking
    Step(2);
}

}  // namespace
}  // namespace games::seabattle::test
