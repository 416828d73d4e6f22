// The solitaire page from its shipped templates: the deal on the virtual clock, draws, redeals,
// taps, drags and the undo button, the win's auto-complete and result, Back's saved game behind
// the continue prompt, damaged saved games, Reset and Pause, and a seeded soak of random input.
#include "tests/games/logic/solitaire/solitaire_world.h"

#include <array>
#include <random>

namespace games::solitaire::test {
namespace {

using hub::GameDifficulty;
using hub::GameState;

constexpr float kFrame = 1.0f / 60;

// Column 1 holds a nine on two face-down cards, column 2 a red ten; hearts are up to the two; the
// waste holds the four of hearts.
const Position kOpening{{{{-S(4), -H(10), C(9)}, {D(10)}}}, {2, 0, 0, 0}, {H(4)}};
// One tap on the waste's jack of diamonds from the win: the columns are ordered runs, face-down
// cards among them.
const Position kOneToGo{{{{-C(13), -D(12), S(11)}, {-S(13), -H(12), C(11)}, {D(13), C(12), H(11)}, {H(13), S(12)}}},
                        {10, 10, 10, 10},
                        {D(11)},
                        false};

class SolitairePanelTest : public SolitaireWorld {
protected:
    bool Shown(const engine::Component* c) const { return c && c->Owner().ActiveSelf(); }
    bool StockShown() const { return Shown(board->chance.Get()); }
    bool RedealShown() const { return Shown(board->chanceReset.Get()); }
    bool UndoEnabled() const { return panel->Undo_MyButton->IsInteractable(); }
    // Every card of the game lies once in a pile or in the stock; a card object stands for a card
    // in a pile or one flying back to the stock; once the board takes input every card in a pile
    // has its object.
    ::testing::AssertionResult Consistent() const {
        if (auto r = HoldsOneDeck(board->GetGame()); !r) return r;
        std::size_t inPiles = 0;
        for (int pile = 1; pile <= kClub; ++pile) {
            for (const Card& card : board->GetGame().Pile(pile)) {
                const SolitaireCard* object = board->CardOf(card.code);
                if (object) {
                    ++inPiles;
                    if (object->IsHided() != card.hide) return ::testing::AssertionFailure() << card.code << " shows the wrong side";
                } else if (board->TakesInput()) {
                    return ::testing::AssertionFailure() << "no object for " << card.code;
                }
            }
        }
        if (board->TakesInput() && inPiles != board->CardObjectCount()) {
            return ::testing::AssertionFailure() << board->CardObjectCount() << " card objects for " << inPiles << " cards";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SolitairePanelTest, TheDealSoundsAfterOddColumnsAndPlaysASecondLater) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Logged("Event:Solitaire_Gamepage_Start difficulty=easy"));
    EXPECT_EQ(panel->Difficulty->GetText(), "Easy");
    sounds.clear();
    Bus().Send(hub::GameEvent::NewPuzzle);
    EXPECT_EQ(panel->gameState, GameState::None);
    std::vector<int> soundFrames;
    int gamingFrame = -1;
    for (int frame = 1; frame <= 150 && gamingFrame < 0; ++frame) {
        const std::size_t before = sounds.size();
        m_Runtime.Step(kFrame);
        if (sounds.size() > before) soundFrames.push_back(frame);
        if (panel->gameState == GameState::Gaming) gamingFrame = frame;
    }
    EXPECT_EQ(sounds, std::vector<std::string>(4, "solitaire_card"));
    ASSERT_EQ(soundFrames.size(), 4u);
    // The columns of 1, 3, 5 and 7 cards end the counts 1, 6, 15 and 28 cards in.
    EXPECT_LT(soundFrames[0], soundFrames[1]);
    EXPECT_NEAR(gamingFrame - soundFrames[3], 60, 2) << "Gaming 1 s after the last column";
    // The deal lies as the rules dealt it: column k of k cards, 36 apart, the last face up.
    EXPECT_TRUE(Consistent());
    EXPECT_EQ(board->CardObjectCount(), 28u);
    for (int column = 1; column <= kColumnCount; ++column) {
        const std::vector<Card>& pile = board->GetGame().Pile(column);
        for (std::size_t k = 0; k < pile.size(); ++k) {
            EXPECT_TRUE(Lies(pile[k].code, column, {0, -36.0f * static_cast<float>(k), 0})) << column << "/" << k;
            const SolitaireCard* card = board->CardOf(pile[k].code);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->IsHided(), k + 1 < pile.size());
        }
    }
    EXPECT_TRUE(StockShown());
    EXPECT_FALSE(RedealShown());
    EXPECT_FALSE(UndoEnabled());
    EXPECT_FALSE(Shown(panel->Ads.Get()) || Shown(panel->Count.Get()));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SolitairePanelTest, DrawsByDifficultyStopAtTheEmptyStockAndRedealsKeepTheOrder) {
    for (const auto& [difficulty, count] : {std::pair{GameDifficulty::Easy, 1}, std::pair{GameDifficulty::Medium, 2},
                                           std::pair{GameDifficulty::Hard, 3}}) {
        ASSERT_NE(Open(difficulty), nullptr);
        const std::vector<int> list = board->GetGame().List();
        int draws = 0;
        while (StockShown() && draws < 30) {
            const int before = board->GetGame().ChanceIndex();
            board->chance->onClick.Invoke();
            EXPECT_FALSE(board->TakesInput()) << "no input while the cards fly";
            board->chance->onClick.Invoke();  // refused meanwhile
            EXPECT_EQ(board->GetGame().ChanceIndex() - before, std::min(count, 24 - before));
            Advance(0.25f);
            ++draws;
            EXPECT_TRUE(Consistent());
        }
        EXPECT_EQ(draws, (24 + count - 1) / count);
        EXPECT_TRUE(RedealShown());
        // The waste fans to the left: the top at 0, the next at -56, the rest at -112.
        const std::vector<Card>& waste = board->GetGame().Pile(kWaste);
        EXPECT_TRUE(Lies(waste[23].code, kWaste, {0, 0, 0}));
        EXPECT_TRUE(Lies(waste[22].code, kWaste, {-56, 0, 0}));
        EXPECT_TRUE(Lies(waste[0].code, kWaste, {-112, 0, 0}));
        EXPECT_TRUE(UndoEnabled());
        EXPECT_TRUE(Shown(panel->Count.Get()));
        EXPECT_EQ(panel->UndoCount->GetText(), "1");
        board->chanceReset->onClick.Invoke();
        Advance(0.25f);
        EXPECT_TRUE(StockShown());
        EXPECT_EQ(board->GetGame().List(), list) << "the order stays";
        EXPECT_EQ(board->CardObjectCount(), 28u) << "the waste's cards went back to the pool";
        EXPECT_FALSE(UndoEnabled()) << "a redeal leaves nothing to undo";
        EXPECT_TRUE(sounds.size() >= static_cast<std::size_t>(draws + 1));
        Close();
    }
}

TEST_F(SolitairePanelTest, ATapMovesTheCardAndUndoTurnsItsCardFaceDownAgain) {
    ASSERT_NE(Open(), nullptr);
    Load(kOpening);
    EXPECT_FALSE(UndoEnabled());
    Tap(C(9));
    EXPECT_EQ(sounds, std::vector<std::string>{"solitaire_card"}) << "a tap to a column sounds as it starts";
    EXPECT_FALSE(board->TakesInput());
    Advance(0.25f);
    EXPECT_TRUE(Lies(C(9), 2, {0, -56, 0}));
    EXPECT_TRUE(Lies(H(10), 1, {0, -36, 0}));
    EXPECT_FALSE(board->CardOf(H(10))->IsHided()) << "the uncovered card turns face up";
    EXPECT_TRUE(board->TakesInput());
    EXPECT_TRUE(UndoEnabled());
    EXPECT_TRUE(Shown(panel->Count.Get()));
    EXPECT_FALSE(Shown(panel->Ads.Get()));

    // The free undo: the nine goes back 36 below the ten, which lies face down again.
    panel->Undo_MyButton->onClick.Invoke();
    Advance(0.3f);
    EXPECT_TRUE(Lies(C(9), 1, {0, -72, 0}));
    EXPECT_TRUE(board->CardOf(H(10))->IsHided());
    EXPECT_EQ(panel->FreeUndos(), 0);
    EXPECT_EQ(board->GetGame().UndoCount(), 0);
    EXPECT_FALSE(UndoEnabled()) << "the second undo in a row is refused";

    // A tap with no target changes nothing and is silent.
    sounds.clear();
    Tap(H(4));
    EXPECT_TRUE(board->TakesInput());
    EXPECT_TRUE(sounds.empty());
    // A tapped ace... there is none; a waste card up onto its foundation lands with its sound.
    Tap(C(9));
    Advance(0.3f);
    panel->Undo_MyButton->onClick.Invoke();  // no free undo left: an advertisement is asked for
    ASSERT_TRUE(m_Links->pendingReward);
    EXPECT_TRUE(Shown(panel->Ads.Get()));
    m_Links->pendingReward(true);
    Advance(0.3f);
    EXPECT_TRUE(Lies(C(9), 1, {0, -72, 0})) << "the rewarded undo";
    EXPECT_EQ(board->GetGame().UndoCount(), -1);
    EXPECT_TRUE(Logged("Event:Solitaire_Gamepage_Click_Undo_Reward"));
    EXPECT_TRUE(Consistent());
}

TEST_F(SolitairePanelTest, DragsAndTheirThresholdDropTargetsAndFlightsBack) {
    ASSERT_NE(Open(), nullptr);
    Load(kOpening);
    // Within 10 screen units the touch is a tap: the nine goes by the tap's rule.
    Drag(C(9), {{4, 3}, {6, 6}});
    EXPECT_EQ(board->GetGame().Pile(2).size(), 2u);
    Advance(0.3f);
    panel->Undo_MyButton->onClick.Invoke();
    Advance(0.3f);
    ASSERT_EQ(board->GetGame().Pile(1).size(), 3u);

    // Dropped nowhere: the card flies back in 0.2 s and the column lies as before.
    sounds.clear();
    Drag(C(9), {{0, 100}, {0, 200}});
    EXPECT_EQ(sounds, std::vector<std::string>{"solitaire_card"});
    EXPECT_TRUE(board->CardOf(C(9))->IsMoving());
    EXPECT_FALSE(board->CardOf(H(10))->GetTransform().Parent() == nullptr);
    Advance(0.3f);
    EXPECT_TRUE(Lies(C(9), 1, {0, -72, 0}));
    EXPECT_FALSE(board->CardOf(C(9))->IsMoving());
    EXPECT_TRUE(board->TakesInput());

    // Onto the red ten's column: it moves, with the drop's own sound.
    sounds.clear();
    DragTo(C(9), 2);
    EXPECT_EQ(board->GetGame().Pile(2).size(), 2u);
    EXPECT_EQ(sounds, std::vector<std::string>{"solitaire_open"});
    Advance(0.3f);
    EXPECT_TRUE(Lies(C(9), 2, {0, -56, 0}));

    // A face-down card takes no touch, nor does a card whose pile has a moving card.
    SolitaireCard* down = board->CardOf(S(4));
    engine::PointerEventData e = Pointer(ScreenOf(*down));
    down->OnPointerDown(e);
    EXPECT_FALSE(down->IsTouched());
    Drag(C(9), {{0, 100}});  // flying back
    SolitaireCard* ten = board->CardOf(D(10));
    e = Pointer(ScreenOf(*ten));
    ten->OnPointerDown(e);
    EXPECT_FALSE(ten->IsTouched()) << "its pile has a moving card";
    Advance(0.3f);
    EXPECT_TRUE(Consistent());
}

TEST_F(SolitairePanelTest, AWonGameCompletesItselfFaceUpAndTheResultOpensOnce) {
    ASSERT_NE(Open(), nullptr);
    Load(kOneToGo);
    Tap(D(11));
    Advance(0.2f);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    Advance(0.1f);
    EXPECT_EQ(panel->gameState, GameState::Finished) << "the win check 0.25 s after the move";
    EXPECT_FALSE(UndoEnabled());
    // Input is refused through the auto-complete: taps, the undo and drops.
    Tap(C(12));
    panel->Undo_MyButton->onClick.Invoke();
    int finishedFrame = -1;
    int lastMove = -1;
    for (int frame = 1; frame <= 180 && finishedFrame < 0; ++frame) {
        const std::size_t left = board->GetGame().Pile(1).size() + board->GetGame().Pile(2).size() +
                                 board->GetGame().Pile(3).size() + board->GetGame().Pile(4).size();
        m_Runtime.Step(kFrame);
        const std::size_t after = board->GetGame().Pile(1).size() + board->GetGame().Pile(2).size() +
                                  board->GetGame().Pile(3).size() + board->GetGame().Pile(4).size();
        if (after != left) lastMove = frame;
        if (Logged("Finished:Solitaire Win Easy")) finishedFrame = frame;
    }
    ASSERT_GE(finishedFrame, 0);
    EXPECT_NEAR(finishedFrame - lastMove, 36, 2) << "0.1 s after the last pass, then 0.5 s";
    for (const int pile : {kHeart, kDiamond, kSpade, kClub}) {
        ASSERT_EQ(board->GetGame().Pile(pile).size(), 13u);
        for (const Card& card : board->GetGame().Pile(pile)) EXPECT_FALSE(board->CardOf(card.code)->IsHided()) << card.code;
    }
    Advance(1.0f);
    EXPECT_EQ(CountOf("Finished:Solitaire Win Easy"), 1u);
    // Nothing to undo at the end, and a reward earned now does nothing.
    panel->Undo_MyButton->onClick.Invoke();
    EXPECT_FALSE(m_Links->pendingReward);
    const SolitaireGame won = board->GetGame();
    Bus().Send(hub::GameEvent::RewardEarned, hub::GameType::Solitaire);
    Advance(0.3f);
    EXPECT_EQ(board->GetGame(), won);
    // Back saves no finished game; the next-game card's Next deals anew.
    panel->OnBackClick();
    EXPECT_FALSE(Saved());
}

TEST_F(SolitairePanelTest, BackSavesAndTheNextOpeningRestoresBehindTheContinuePrompt) {
    ASSERT_NE(Open(), nullptr);
    Load(kOpening);
    board->chance->onClick.Invoke();
    Advance(0.3f);
    Tap(C(9));
    Advance(0.3f);
    // Two paid undos earlier in this game: the count is -2.
    SolitaireCache cache = board->GetGame().ToCache();
    cache.undo = -2;
    Load(cache);
    EXPECT_EQ(panel->FreeUndos(), -2);
    EXPECT_TRUE(Shown(panel->Ads.Get())) << "something to undo, nothing free";
    const SolitaireGame before = board->GetGame();
    panel->OnBackClick();
    ASSERT_TRUE(Saved()) << "a restored game counts as played";
    Advance(0.5f);
    ASSERT_EQ(Mgr().FindPanel<SolitairePanel>(), nullptr);

    m_Lines.clear();
    ASSERT_NE(Open(GameDifficulty::Easy, false), nullptr);
    EXPECT_EQ(panel->gameState, GameState::Pause);
    EXPECT_TRUE(Logged("Recover:Solitaire"));
    EXPECT_FALSE(Saved()) << "read once";
    // Pause refuses the stock, Reset and the undo.
    board->chance->onClick.Invoke();
    panel->OnResetClick();
    panel->Undo_MyButton->onClick.Invoke();
    Advance(1.0f);
    EXPECT_EQ(board->GetGame(), before);
    EXPECT_FALSE(Logged("RestartPrompt:Solitaire"));
    Bus().Send(hub::GameEvent::ContinueGame);
    EXPECT_EQ(panel->gameState, GameState::Gaming);
    EXPECT_EQ(board->GetGame().UndoCount(), -2);
    EXPECT_EQ(panel->FreeUndos(), -2);
    EXPECT_TRUE(Shown(panel->Ads.Get()));
    // Columns at 36 and 56, the foundation, the waste's fan.
    EXPECT_TRUE(Lies(H(10), 1, {0, -36, 0}));
    EXPECT_TRUE(Lies(C(9), 2, {0, -56, 0}));
    EXPECT_TRUE(Lies(H(2), kHeart, {0, 0, 0}));
    const std::vector<Card>& waste = board->GetGame().Pile(kWaste);
    ASSERT_EQ(waste.size(), 2u);
    EXPECT_TRUE(Lies(waste[1].code, kWaste, {0, 0, 0}));
    EXPECT_TRUE(Lies(waste[0].code, kWaste, {-56, 0, 0}));
    EXPECT_TRUE(Consistent());
    // The restored move's undo turns its card face down again.
    m_Links->rewardReady = true;
    panel->Undo_MyButton->onClick.Invoke();
    ASSERT_TRUE(m_Links->pendingReward);
    m_Links->pendingReward(true);
    Advance(0.3f);
    EXPECT_TRUE(board->CardOf(H(10))->IsHided());
    EXPECT_EQ(board->GetGame().UndoCount(), -3);
}

TEST_F(SolitairePanelTest, AnEmptyStockRestoresWithTheRedealButton) {
    ASSERT_NE(Open(), nullptr);
    Position emptyStock = kOneToGo;
    emptyStock.waste = {D(11)};
    Load(emptyStock);
    EXPECT_FALSE(StockShown());
    EXPECT_TRUE(RedealShown());
}

// A record of the wrong shape: its columns are a number.
struct WrongShape {
    int cards = 5;
    static void DescribeJson(fw::JsonFields<WrongShape>& f) { f.Add("cards", &WrongShape::cards); }
};

TEST_F(SolitairePanelTest, ADamagedSavedGameIsLoggedDeletedAndDealtAnew) {
    ASSERT_NE(Open(), nullptr);
    SolitaireCache twice = ToCache(kOpening);
    twice.list.push_back(twice.list.front());
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { hub::SaveData::UpdateSolitaireGameCache(GameDifficulty::Easy, twice); },
             [&] { hub::SaveData::UpdateSolitaireGameCache(GameDifficulty::Easy, WrongShape{}); }}) {
        m_Capture.Clear();
        write();
        Bus().Send(hub::GameEvent::NewPuzzle);
        Advance(1.8f);
        EXPECT_EQ(panel->gameState, GameState::Gaming) << "a new deal";
        EXPECT_FALSE(Logged("Recover:Solitaire"));
        EXPECT_FALSE(Errors().empty());
        EXPECT_FALSE(Saved());
        EXPECT_TRUE(Consistent());
        m_Lines.clear();
    }
}

TEST_F(SolitairePanelTest, ResetAsksOnlyAfterAMove) {
    ASSERT_NE(Open(), nullptr);
    board->chance->onClick.Invoke();
    Advance(0.3f);
    panel->OnResetClick();
    EXPECT_FALSE(Logged("RestartPrompt:Solitaire")) << "draws alone do not count";
    EXPECT_EQ(panel->gameState, GameState::None) << "dealt at once";
    EXPECT_TRUE(Logged("Interstitial"));
    Advance(1.8f);
    Load(kOpening);
    Tap(C(9));
    Advance(0.3f);
    panel->OnResetClick();
    EXPECT_TRUE(Logged("RestartPrompt:Solitaire"));
    EXPECT_EQ(panel->gameState, GameState::Gaming);
}

// Random taps, drags, draws, redeals, undos and new games at random frames, during deals,
// restores and auto-completes too: the game always holds one deck with an object per card in a
// pile, and the result opens at most once per won game.
TEST_F(SolitairePanelTest, SoakOfRandomInputKeepsOneDeck) {
    ASSERT_NE(Open(), nullptr);
    std::mt19937 random(20261228);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int step = 0; step < 1500; ++step) {
        switch (pick(12)) {
        case 0: board->chance->onClick.Invoke(); break;
        case 1: board->chanceReset->onClick.Invoke(); break;
        case 2: panel->Undo_MyButton->onClick.Invoke(); break;
        case 3:
        case 4:
        case 5:
        case 6: {
            std::vector<int> codes;
            for (int pile = 1; pile <= kClub; ++pile) {
                for (const Card& card : board->GetGame().Pile(pile)) {
                    if (board->CardOf(card.code)) codes.push_back(card.code);
                }
            }
            if (codes.empty()) break;
            const int code = codes[static_cast<std::size_t>(pick(static_cast<int>(codes.size())))];
            constexpr std::array<int, 11> kPiles{1, 2, 3, 4, 5, 6, 7, kHeart, kDiamond, kSpade, kClub};
            if (pick(2) == 0) {
                Tap(code);
            } else {
                DragTo(code, kPiles[static_cast<std::size_t>(pick(static_cast<int>(kPiles.size())))]);
            }
            break;
        }
        case 7:
            if (pick(20) == 0) Bus().Send(hub::GameEvent::NewPuzzle);
            break;
        case 8:
            if (pick(20) == 0) Load(kOneToGo);
            break;
        case 9:
            if (m_Links->pendingReward) {
                m_Links->pendingReward(true);
                m_Links->pendingReward = nullptr;
            }
            break;
        default: break;
        }
        for (int frames = pick(20); frames > 0; --frames) m_Runtime.Step(kFrame);
        ASSERT_TRUE(Consistent()) << "step " << step;
        if (CountOf("Finished:Solitaire Win Easy") > 0) {
            ASSERT_EQ(CountOf("Finished:Solitaire Win Easy"), 1u);
            Advance(1.0f);
            ASSERT_EQ(CountOf("Finished:Solitaire Win Easy"), 1u);
            m_Lines.clear();
            Bus().Send(hub::GameEvent::PlayNext);
        }
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace games::solitaire::test
