// The memory panel from its shipped templates: the score boards per mode, the deal and its layout,
// a person's turns on the virtual clock, the computer's turns with scripted draws, the end and
// PlayAgain, and closing in the middle of a pair's flight.
#include "tests/games/versus/memory/memory_world.h"

#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "hub/game_event.h"

namespace games::memory::test {
namespace {

using hub::GameDifficulty;
using hub::GameModel;
using hub::GameState;

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

bool HasPool() {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    return pools && pools->HasPool(MemoryBoard::kPoolName);
}

class MemoryPanelTest : public MemoryWorld {
protected:
    // The first raised entry equal to `what` at or after `from`, as seconds after `from`; -1 if none.
    float RaisedAfter(const std::string& what, float from) const {
        for (const Raised& r : raised)
            if (r.what == what && r.time >= from - 1e-4f) return r.time - from;
        return -1;
    }
};

TEST_F(MemoryPanelTest, EachModeShowsItsScoreBoardAndControls) {
    for (const GameModel mode : {GameModel::Bot, GameModel::Friend}) {
        ASSERT_NE(Open(GameDifficulty::Easy, mode), nullptr);
        const bool bot = mode == GameModel::Bot;
        EXPECT_EQ(Shown(panel->ScoreBoard.Get()), bot);
        EXPECT_EQ(Shown(panel->Back.Get()), bot);
        EXPECT_EQ(Shown(panel->ScoreBoard2.Get()), !bot);
        EXPECT_EQ(Shown(panel->Exit_CircelExit.Get()), !bot);
        EXPECT_TRUE(HasPool());
        EXPECT_TRUE(Logged(bot ? "Event:Memory_Gamepage_Computer_Start difficulty=easy" : "Event:Memory_Gamepage_Friend_Start"));
        panel->CloseSelfPanel();
        PumpUntil([this] { return Mgr().FindPanel<MemoryPanel>() == nullptr; });
        EXPECT_FALSE(HasPool()) << "the pool goes with the panel";
    }
}

TEST_F(MemoryPanelTest, DealsCentredRowsScaledOnlyWhenTheyDoNotFit) {
    struct Case {
        GameDifficulty difficulty;
        GameModel mode;
        int count;
    };
    for (const Case& c : {Case{GameDifficulty::Easy, GameModel::Bot, 14}, Case{GameDifficulty::Medium, GameModel::Bot, 22},
                          Case{GameDifficulty::Hard, GameModel::Bot, 30}, Case{GameDifficulty::Hard, GameModel::Friend, 22}}) {
        ASSERT_NE(Open(c.difficulty, c.mode), nullptr);
        DealSideBySide();
        ASSERT_EQ(board->CardCount(), c.count);
        const engine::Rect rect = static_cast<const engine::RectTransform&>(board->GetTransform()).GetRect();
        const std::vector<int> map = MemoryHelper::GetCardMap(c.difficulty, c.mode);
        EXPECT_FLOAT_EQ(board->Scale(), MemoryHelper::CardScale(map, rect.width, rect.height));
        EXPECT_EQ(board->Scale() < 1, MemoryHelper::GridSize(map).y > rect.height);
        // The deal: 0.1 s, then one card every 0.05 s, each moving 0.15 s; Gaming 0.1 s after the last.
        const float gaming = StepUntil([this] { return panel->gameState == GameState::Gaming; });
        EXPECT_NEAR(gaming, 0.1f + c.count * 0.05f + 0.1f, 2.5f * kFrame);
        EXPECT_EQ(raised.size(), 2u);
        for (int k = 0; k < c.count; ++k) {
            MemoryCard& card = Card(k);
            EXPECT_EQ(card.Owner().Name(), "Card" + std::to_string(k));
            EXPECT_EQ(card.Index(), k);
            EXPECT_EQ(card.ID(), k / 2 + 1);
            EXPECT_FALSE(card.IsOpend());
            const CardPlace place = MemoryHelper::CardPosition(map, k, board->Scale());
            const engine::Vector3 at = card.GetTransform().LocalPosition();
            EXPECT_NEAR(at.x, place.x, 0.01f) << k;
            EXPECT_NEAR(at.y, place.y, 0.01f) << k;
            EXPECT_NEAR(card.GetTransform().LocalScale().x, board->Scale(), 1e-4f);
        }
        panel->CloseSelfPanel();
        PumpUntil([this] { return Mgr().FindPanel<MemoryPanel>() == nullptr; });
    }
}

TEST_F(MemoryPanelTest, APairKeepsTheTurnAMissPassesItAndRefusedTapsDoNothing) {
    ASSERT_NE(Open(GameDifficulty::Easy, GameModel::Friend), nullptr);
    DealSideBySide();
    Tap(0);
    EXPECT_FALSE(Card(0).IsOpend()) << "no tap during the deal";
    ASSERT_TRUE(WaitGaming());

    // A pair: the second card may follow after 0.25 s; the score 0.6 + 0.3 + 0.6 s after it; the
    // same side plays again 0.6 s later.
    Tap(0);
    EXPECT_TRUE(Card(0).IsOpend());
    Tap(1);
    EXPECT_FALSE(Card(1).IsOpend()) << "the first card's 0.25 s are not over";
    Step(0.25f);
    Tap(0);  // face up: nothing
    Tap(1);
    const float second = Now();
    EXPECT_TRUE(Card(1).IsOpend());
    Tap(2);
    EXPECT_FALSE(Card(2).IsOpend()) << "a third card";
    StepUntil([this] { return !board->IsAnimating(); });
    EXPECT_NEAR(RaisedAfter("score 1:0", second), 1.5f, 2.5f * kFrame);
    EXPECT_NEAR(Now() - second, 2.1f, 2.5f * kFrame);
    EXPECT_TRUE(board->Game().IsRedTurn());
    EXPECT_EQ(panel->RedScore->GetText(), "1");
    EXPECT_EQ(panel->BlueScore->GetText(), "0");

    // A miss: both close 0.6 s after the second card and count as face up for 0.2 s more; the
    // turn passes 0.25 s after the close.
    Tap(2);
    Step(0.25f);
    Tap(4);
    const float miss = Now();
    StepUntil([&] { return Now() - miss >= 0.7f; });
    EXPECT_TRUE(Card(2).IsOpend()) << "a closing card counts as face up";
    Tap(2);
    StepUntil([this] { return !board->IsAnimating(); });
    EXPECT_FALSE(Card(2).IsOpend());
    EXPECT_FALSE(Card(4).IsOpend());
    EXPECT_NEAR(RaisedAfter("turn blue", miss), 0.85f, 2.5f * kFrame);
    EXPECT_FALSE(board->Game().IsRedTurn());
    // Blue may play at once: a person, in mode Friend.
    Tap(2);
    EXPECT_TRUE(Card(2).IsOpend());
}

TEST_F(MemoryPanelTest, TheComputerPlaysAgainAfterAPairAndHandsTheTurnBackAfterAMiss) {
    ASSERT_NE(Open(GameDifficulty::Easy, GameModel::Bot), nullptr);
    // The computer: its memory 0, 2 shuffled (one draw), no known pair, cards 1 and 0 picked,
    // 0.5 s and 0.6 s waits; after its pair cards 2 and 4 among the twelve left, 0.55 s waits.
    ScriptedRandomDraw& random = DealSideBySide({0.0f, 1.0f, 0.5f, 0.5f}, {1, 1, 0, 0, 2});
    ASSERT_TRUE(WaitGaming());
    PlayTurn(0, 2);
    ASSERT_FALSE(board->Game().IsRedTurn());
    EXPECT_TRUE(board->IsBotTurn());
    EXPECT_EQ(board->BotCards(), (BotChoice{1, 0}));
    Tap(5);
    EXPECT_FALSE(Card(5).IsOpend()) << "no tap in the computer's turn";
    // Its first card after 0.5 s, its second 0.25 + 0.6 s later.
    const float start = Now();
    EXPECT_NEAR(StepUntil([this] { return Card(1).IsOpend(); }), 0.5f, 2.5f * kFrame);
    EXPECT_NEAR(StepUntil([this] { return Card(0).IsOpend(); }), 0.85f, 2.5f * kFrame);
    // The pair scores for blue, then the computer plays again and misses.
    EXPECT_GE(StepUntil([this] { return Card(4).IsOpend(); }), 0);
    EXPECT_GE(RaisedAfter("score 0:1", start), 0);
    EXPECT_EQ(panel->BotScore->GetText(), "1");
    EXPECT_EQ(panel->YouScore->GetText(), "0");
    EXPECT_TRUE(Card(2).IsOpend());
    StepUntil([this] { return !board->IsBotTurn(); });
    EXPECT_TRUE(board->Game().IsRedTurn());
    EXPECT_EQ(board->BotCards(), std::nullopt);
    EXPECT_TRUE(random.Exhausted());
    Tap(6);
    EXPECT_TRUE(Card(6).IsOpend()) << "red's turn again";
}

TEST_F(MemoryPanelTest, AWinAfterTheComputerFoundTheLastPairAndPlayAgainStartsClean) {
    ASSERT_NE(Open(GameDifficulty::Easy, GameModel::Bot), nullptr);
    // Red finds five pairs and misses with 10 and 12; the computer's memory holds 10 and 12 face
    // down (one shuffle draw), it picks 10 and 11 of the four left, then 12 and 13.
    DealSideBySide({0.5f, 0.5f, 0.5f, 0.5f}, {1, 0, 1, 0, 1});
    ASSERT_TRUE(WaitGaming());
    for (int p = 0; p < 5; ++p) PlayTurn(2 * p, 2 * p + 1);
    EXPECT_EQ(board->Game().Red(), 5);
    PlayTurn(10, 12);
    StepUntil([this] { return panel->gameState == GameState::Finished; }, 20);
    EXPECT_TRUE(board->Game().IsOver());
    EXPECT_EQ(board->Game().Blue(), 2);
    EXPECT_TRUE(Logged("Finished:Memory Win Easy"));
    EXPECT_TRUE(board->BotCards().has_value()) << "the end leaves the last choice";

    // PlayAgain: the scores read 0 and 0 at once, the new game has no pending choice.
    ScriptSideBySide();
    Bus().Send(hub::GameEvent::PlayAgain);
    EXPECT_EQ(panel->BotScore->GetText(), "0");
    EXPECT_EQ(panel->YouScore->GetText(), "0");
    EXPECT_EQ(board->BotCards(), std::nullopt);
    EXPECT_FALSE(board->IsBotTurn());
    ASSERT_TRUE(WaitGaming());
    Tap(3);
    EXPECT_TRUE(Card(3).IsOpend());
}

TEST_F(MemoryPanelTest, InModeFriendABlueVictoryIsReportedAsLost) {
    ASSERT_NE(Open(GameDifficulty::Easy, GameModel::Friend), nullptr);
    DealSideBySide();
    ASSERT_TRUE(WaitGaming());
    PlayTurn(0, 2);  // red misses
    for (int p = 0; p < 11; ++p) PlayTurn(2 * p, 2 * p + 1);
    StepUntil([this] { return panel->gameState == GameState::Finished; });
    EXPECT_EQ(panel->BlueScore->GetText(), "11");
    EXPECT_TRUE(Logged("Finished:Memory Lost Easy"));
}

TEST_F(MemoryPanelTest, ClosingDuringAPairsFlightEndsItsSteps) {
    ASSERT_NE(Open(GameDifficulty::Hard, GameModel::Bot), nullptr);
    DealSideBySide();
    ASSERT_TRUE(WaitGaming());
    Tap(0);
    Step(0.3f);
    Tap(1);
    Step(0.8f);  // the pair is flying
    ASSERT_TRUE(board->IsAnimating());
    panel->CloseSelfPanel();
    PumpUntil([this] { return Mgr().FindPanel<MemoryPanel>() == nullptr; });
    Step(3);
    EXPECT_FALSE(HasPool());
    EXPECT_FALSE(Logged("Finished:Memory Win Hard"));
}

}  // namespace
}  // namespace games::memory::test
