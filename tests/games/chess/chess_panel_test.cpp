// The chess page on the hub's page world with the shipped template and start position: the start
// position's content, Back's saved game and its restore behind the continue prompt (hints
// included), damaged saves, Reset, hints and the rewarded advertisement, the undo button, friend
// games, the delayed result, the promotion picker and the puzzles' result card.
#include "games/chess/chess_panel.h"

#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/json_helper.h"
#include "framework/ui/event_trigger_listener.h"
#include "games/chess/chess_context.h"
#include "games/chess/dialogs/chess_game_result.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"
#include "hub/game_event.h"
#include "tests/games/chess/chess_fixture.h"
#include "tests/hub/nav/hub_fixture.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

using hub::GameDifficulty;
using hub::GameEvent;
using hub::GameModel;

using hub_test::ReadText;
using hub_test::SourceRes;

// A random source with no chance in it. Given to the computer player for both its shuffle and its
// choice, it makes the replies the same on each run.
class FirstDraw final : public RandomDraw {
public:
    float Value() override { return 0.0f; }
    using RandomDraw::Range;
    // Takes the lower bound whatever the upper one is. Overriding this overload alone would hide
    // the base's other Range overloads, hence the using line above.
    int Range(int min, int /*max*/) override { return min; }
};

// Sets up the page's surroundings for each test and takes them down again. The chess context, the
// start source, the data folder and the preferences outlive a single page, so what the constructor
// sets, the destructor has to undo. Tests open the page with Open, move with Tap, Play or
// PlayAndReply, and close it with Leave.
class ChessPanelTest : public hub_test::HubFixture {
protected:
    ChessPanelTest() {
        // The folder is moved first and the preferences are closed after it, so that their next
        // use starts from this test's folder and not from a store left open earlier.
        engine::folders::SetDataFolder(m_Dir / "data");
        engine::ClosePreferences();
        ChessContext::S().Reset();
        UseTemplate("Resources/UI/ChessPanel.tpl.json");
        RegisterChess();
        ChessPanel::UseStartSource([](std::string_view name) -> std::optional<std::string> {
            return ReadText(SourceRes() / "chess" / (std::string(name) + ".json"));
        });
        // Plain 10 x 10 sprites stand for the piece pictures. They carry the requested name, which
        // lets a test tell which picture a view shows.
        ChessContext::S().dataHandle.SetSpriteSource([](const std::string& name) -> engine::SpritePtr {
            auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(10, 10));
            sprite->SetName(name);
            return sprite;
        });
        UseShippedTexts();
    }
    ~ChessPanelTest() override {
        ChessPanel::UseStartSource(nullptr);
        ChessContext::S().Reset();
        // Closed while the test's folder is still set; the folder setting is dropped last.
        engine::ClosePreferences();
        engine::folders::SetDataFolder({});
    }

    // Passes the hub entry, the difficulty and the model, in that order. Gives null when the page
    // did not open, so callers assert on the result before they use panel or board.
    ChessPanel* Open(GameModel model = GameModel::Bot, GameDifficulty difficulty = GameDifficulty::Hard) {
        panel = OpenAndShow<ChessPanel>({std::any(hub_test::Entry(17, "Chess")), std::any(difficulty), std::any(model)});
        board = panel ? panel->GameBoard_ChessGameBoard.Get() : nullptr;
        // The computer player is a component of the opened page, so its draws are set anew at each
        // opening.
        if (ChessAI* ai = panel ? panel->GameBoard_ChessAI.Get() : nullptr) {
            ai->SetShuffleDraw(std::make_unique<FirstDraw>());
            ai->SetRandomDraw(std::make_unique<FirstDraw>());
        }
        return panel;
    }
    // Back, and the page gone.
    void Leave() {
        // Closing takes some frames, and with a reply under way it also waits for that. Both
        // pointers are cleared because the page they led to no longer exists.
        panel->Back->Press();
        PumpUntil([this] { return Mgr().FindPanel<ChessPanel>() == nullptr; });
        panel = nullptr;
        board = nullptr;
    }
    // Calls the listener's handler directly, without a pointer position or a hit test.
    static void Click(engine::SceneObject& object) { object.GetComponent<fw::EventTriggerListener>()->onClick(object); }
    // An occupied square is tapped through its piece and an empty one through its cell, so the
    // second tap of a capture goes to the enemy piece.
    void Tap(int x, int y) {
        if (PiecesViewItem* view = board->PosisItem(x, y)) Click(view->Owner());
        else Click(*board->Rect(x, y));
    }
    // The first tap selects and the second moves. One frame then passes, too little for the
    // computer's reply to land.
    void Play(int fx, int fy, int tx, int ty) {
        Tap(fx, fy);
        Tap(tx, ty);
        Advance(1.0f / 60);
    }
    // The player's move and the computer's reply, until the player may move again.
    void PlayAndReply(int fx, int fy, int tx, int ty) {
        // 1.2 s covers both moves. The assertion ends this helper alone and not the calling test,
        // which goes on with a failure recorded.
        Play(fx, fy, tx, ty);
        Advance(1.2f);
        ASSERT_TRUE(board->IsIdle());
    }
    // The default 3 belongs to the Hard difficulty that Open uses by default; a test that opens
    // another one has to pass its number.
    static std::filesystem::path SaveFile(int d = 3) { return Game_Event::SavePath(d); }
    // Counts an absent component as not shown, and one under a hidden parent as well.
    static bool Shown(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }
    // Takes the wording from the language table, so that the expected line follows the shipped
    // text.
    std::string NoRewardToast() {
        return "Toast:" + fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward) + " 2.5";
    }

    ChessPanel* panel = nullptr;
    ChessGameBoard* board = nullptr;
};

TEST_F(ChessPanelTest, ChessBattleIsTheStandardStartWithTheLeftRookFirst) {
    // The shipped file has to pass the same full-game rules as any other start position.
    const std::optional<ChessGameData> level =
        ParseChessGameData(ReadText(SourceRes() / "chess" / "ChessBattle.json"), "ChessBattle", ChessGameType::Match);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->IsPlayerWhite);
    EXPECT_EQ(level->Board.size(), 64u);
    EXPECT_EQ(level->Pieces.size(), 32u);
    ChessContext::S().Reset();
    UserData& state = ChessContext::S().userData;
    // The game is begun before the level is laid out into its state.
    state.PlayMachineBattleGame(GameDifficulty::Easy);
    LayOut(state, *level);
    const ChessBoard& live = state.Board();
    // The two white rooks are told apart by side. If the file listed them the other way round,
    // WhiteRook1 would no longer be the one on (0, 0).
    EXPECT_EQ(state.WhiteRook1(), live.At(0, 0));
    EXPECT_EQ(state.WhiteRook2(), live.At(7, 0));
    EXPECT_EQ(live.WhiteKing(), live.At(4, 0));
}

TEST_F(ChessPanelTest, BackSavesOnlyAPlayedGameAndTheNextOpeningRestoresIt) {
    ASSERT_TRUE(Open());
    Leave();
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "no move, no save";
    EXPECT_TRUE(Logged("Event:Chess_Computer_Click_Return"));

    ASSERT_TRUE(Open());
    // Columns and rows count from 0, so this is e2 to e4.
    PlayAndReply(4, 1, 4, 3);
    Leave();
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));

    // Forgets the earlier visits' lines, so that the recovery found below comes from this opening.
    m_Lines.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Logged("Recover:Chess"));
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "the restore takes the file";
    EXPECT_NE(board->PosisItem(4, 3), nullptr);
    // No hint was used before the save, so the free one is still there and the counter is shown.
    EXPECT_EQ(panel->HintsLeft(), 1);
    EXPECT_TRUE(Shown(panel->Count.Get()));
    // Leaving at once keeps the restored game.
    Leave();
    // No move was made on this visit and the restore had taken the file, so it exists again
    // because a restored game counts as played.
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(ChessPanelTest, BackDuringTheReplySavesOnceItLandsWithThePlayerToMove) {
    ASSERT_TRUE(Open());
    // Play lets just one frame pass, so Back is pressed while the reply is still to come.
    Play(4, 1, 4, 3);
    panel->Back->Press();
    // The page has to stay for now: closing at once would save a position with the computer to
    // move.
    EXPECT_TRUE(Mgr().FindPanel<ChessPanel>() != nullptr);
    PumpUntil([this] { return Mgr().FindPanel<ChessPanel>() == nullptr; });
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    ASSERT_TRUE(Open());
    // The computer's reply stands: one black piece has left its home rows.
    int blackMoved = 0;
    for (const auto& ref : ChessContext::S().View_Items) {
        // Black starts on rows 6 and 7, so a row below 6 means the piece has moved. After one
        // reply there can be one such piece.
        if (ref && !ref->_isWhite && ref->currentY < 6) ++blackMoved;
    }
    EXPECT_EQ(blackMoved, 1);
    // The pawn can be selected just when it is the player's turn, which shows that the restored
    // turn is right.
    Tap(3, 1);
    EXPECT_NE(board->Selected(), nullptr) << "the player is to move";
}

TEST_F(ChessPanelTest, AUsedHintStaysUsedOverTwoRestores) {
    ASSERT_TRUE(Open());
    PlayAndReply(4, 1, 4, 3);
    // Spends the one free hint of the game; from then on the advertisement icon takes the
    // counter's place.
    panel->Hint->Press();
    EXPECT_EQ(panel->HintsLeft(), 0);
    EXPECT_TRUE(Shown(panel->Ads.Get()));
    EXPECT_TRUE(Logged("Event:Chess_Computer_Click_Hint"));
    Leave();
    // Two rounds, because the second opening reads a save written from a restored game. A used
    // hint that was restored but not saved again would pass the first round and fail the second.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Open());
        EXPECT_EQ(panel->HintsLeft(), 0) << "opening " << i;
        EXPECT_TRUE(Shown(panel->Ads.Get()));
        Leave();
    }
}

TEST_F(ChessPanelTest, DamagedSavesGiveANewGameAndAreReplacedByTheNextSave) {
    // A small readable save with a single white king on (4, 0). The cases below cut it short or
    // change one number in it.
    const std::string good = [] {
        std::string s = R"({"hint":false,"ChessPiecesData":[{"ChessPiecesState":{"UserPiecesState":1,"bingMoveTawo":false},)";
        s += R"("PiecesPos":{"x":4,"y":0},"ChessType":0,"IsWhite":true,"IsMove":false}],"ChessBoardDatas":[],)";
        s += R"("CapturePieceData":{"white":[],"black":[],"m_MovePos":null},"IsPlayerWhite":true})";
        return s;
    }();
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "not a save"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"a coordinate of 9", [&] {
             // The five characters "x":4 become "x":9. The text stays valid JSON, so this case is
             // refused because 9 is not a column of the board and not because of the reader.
             std::string s = good;
             s.replace(s.find("\"x\":4"), 5, "\"x\":9");
             return s;
         }()},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // No game has been saved yet in the first case, so the folder may not exist.
        std::filesystem::create_directories(SaveFile().parent_path());
        // The temporary stream is closed at the end of the statement, so the whole text is on disk
        // before the page opens.
        std::ofstream(SaveFile(), std::ios::binary) << text;
        m_Lines.clear();
        m_Capture.Clear();
        ASSERT_TRUE(Open());
        EXPECT_FALSE(Logged("Recover:Chess"));
        // Two wordings are accepted, since the damage can be found while reading the text or while
        // checking its contents.
        EXPECT_TRUE(m_Capture.Contains("is damaged") || m_Capture.Contains("not read"));
        // A full set means a new game: the text above holds one piece.
        EXPECT_EQ(ChessContext::S().View_Items.size(), 32u);
        // A move is needed, or Back would have nothing to save.
        PlayAndReply(4, 1, 4, 3);
        Leave();
        // Reads the file back as a save; text left over from the damaged one would fail here or
        // give another number of pieces.
        std::optional<SaveChessData> saved = fw::JsonHelper::ToObject<SaveChessData>(ReadText(SaveFile()));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ChessPiecesData.size(), 32u);
    }
}

TEST_F(ChessPanelTest, ResetRestartsAtOnceBeforeAMoveAndAsksAfterOne) {
    ASSERT_TRUE(Open());
    panel->Reset->Press();
    EXPECT_FALSE(Logged("RestartPrompt:Chess"));
    // The press is logged whether or not the prompt follows.
    EXPECT_EQ(CountOf("Event:Chess_Computer_Click_Restart"), 1u);
    PlayAndReply(4, 1, 4, 3);
    panel->Reset->Press();
    EXPECT_TRUE(Logged("RestartPrompt:Chess"));
    EXPECT_EQ(CountOf("Event:Chess_Computer_Click_Restart"), 2u);
    // Gives the prompt's answer by hand: the page restarts on this event and not on the press.
    fw::EnumEventSystem::S().Send(GameEvent::ReStart);
    EXPECT_EQ(board->PosisItem(4, 3), nullptr);
    EXPECT_EQ(panel->HintsLeft(), 1);
}

TEST_F(ChessPanelTest, WithNoHintLeftATapAsksForARewardOrShowsTheToast) {
    ASSERT_TRUE(Open());
    // Uses up the free hint, so that the later presses find none.
    panel->Hint->Press();
    ASSERT_EQ(panel->HintsLeft(), 0);
    hub_test::RecordingLinks* links = m_Links;
    links->rewardReady = false;
    panel->Hint->Press();
    EXPECT_TRUE(Logged(NoRewardToast()));
    // The press that ended in a toast is counted too.
    EXPECT_EQ(CountOf("Event:Chess_Computer_Click_Hint"), 2u);
    links->rewardReady = true;
    panel->Hint->Press();
    // The recording links keep the advertisement's callback. The test calls it with true, as a
    // finished advertisement does.
    ASSERT_TRUE(links->pendingReward);
    links->pendingReward(true);
    Advance(0.1f);
    EXPECT_EQ(panel->HintsLeft(), 1) << "a reward adds a hint, unused";
}

TEST_F(ChessPanelTest, TheUndoButtonGreysOnceTheHistoryIsEmpty) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(panel->Undo->Enabled());
    // The grey look is a material on the button's image: one is set while the button is disabled
    // and none while it is enabled.
    EXPECT_NE(panel->Undo->Owner().GetComponent<engine::Image>()->GetMaterial(), nullptr);
    PlayAndReply(4, 1, 4, 3);
    EXPECT_TRUE(panel->Undo->Enabled());
    EXPECT_EQ(panel->Undo->Owner().GetComponent<engine::Image>()->GetMaterial(), nullptr);
    panel->OnUndoClick();
    // Gives the undo time to finish. A single undo empties the history although both sides have
    // moved, so it takes back the reply along with the player's move.
    Advance(0.7f);
    EXPECT_TRUE(Logged("Event:Chess_Computer_Click_WithDraw"));
    EXPECT_FALSE(panel->Undo->Enabled());
    EXPECT_NE(panel->Undo->Owner().GetComponent<engine::Image>()->GetMaterial(), nullptr);
}

TEST_F(ChessPanelTest, AFriendGameHasNoHintOrUndoAndLogsEveryStart) {
    ASSERT_TRUE(Open(GameModel::Friend));
    EXPECT_FALSE(Shown(panel->Hint.Get()));
    EXPECT_FALSE(Shown(panel->Undo.Get()));
    EXPECT_FALSE(Shown(panel->Back.Get()));
    // Back is hidden in a friend game, and this exit button is shown in its place.
    EXPECT_TRUE(Shown(panel->Exit_CircelExit.Get()));
    EXPECT_EQ(CountOf("Event:Chess_Friend_Start"), 1u);
    // Starts again on the same page, without a new opening, and still has to be logged as a start.
    fw::EnumEventSystem::S().Send(GameEvent::PlayAgain);
    EXPECT_EQ(CountOf("Event:Chess_Friend_Start"), 2u);
}

TEST_F(ChessPanelTest, TheResultComesHalfASecondLaterAndNotAfterTheClose) {
    // The same game twice: once the page stays open until the result, once it closes during the
    // wait.
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed in the wait" : "left open");
        m_Lines.clear();
        ASSERT_TRUE(Open(GameModel::Friend));
        // Fool's mate without its last move: f3, e5, g4. The test moves both sides, as two friends
        // would, and 0.6 s lets each move finish before the next tap.
        for (auto [fx, fy, tx, ty] : {std::array{5, 1, 5, 2}, {4, 6, 4, 4}, {6, 1, 6, 3}}) {
            Play(fx, fy, tx, ty);
            Advance(0.6f);
        }
        Play(3, 7, 7, 3);  // mate by black
        // Long enough for the mate to land and the state to become Finished, but short of the half
        // second that follows it.
        Advance(0.55f);
        ASSERT_EQ(panel->gameState, hub::GameState::Finished);
        EXPECT_FALSE(Logged("Finished:Chess Lost Hard"));
        if (close) {
            panel->CloseSelfPanel();
            PumpUntil([this] { return Mgr().FindPanel<ChessPanel>() == nullptr; });
            // Longer than the rest of the wait, so a result still pending would have appeared by
            // now.
            Advance(1);
            EXPECT_FALSE(Logged("Finished:Chess Lost Hard"));
            EXPECT_FALSE(Logged("Event:User_Game_Finish"));
        } else {
            Advance(0.5f);
            // White is the player's side and is mated, hence Lost; Hard is the default difficulty
            // of Open.
            EXPECT_TRUE(Logged("Finished:Chess Lost Hard"));
            EXPECT_TRUE(Logged("Event:User_Game_Finish"));
            panel->CloseSelfPanel();
            PumpUntil([this] { return Mgr().FindPanel<ChessPanel>() == nullptr; });
        }
    }
}

TEST_F(ChessPanelTest, ThePromotionPickerPreselectsTheRookEveryTime) {
    ASSERT_TRUE(Open());
    ChessPromotion* picker = panel->Promotion_ChessPromotion.Get();
    ASSERT_NE(picker, nullptr);
    // Sent by hand in place of a pawn reaching the last row; true asks for the white pieces.
    fw::EnumEventSystem::S().Send(GameEvent::ChessPromotion, true);
    EXPECT_TRUE(Shown(picker));
    EXPECT_EQ(picker->Choice(), ChessType::Rook);
    EXPECT_EQ(picker->rookImage->GetSprite()->Name(), DataHandle::ChessTextureName(ChessType::Rook, true, false));
    // Another piece is chosen so that the next Init has something to put back. Without this step
    // the check for the rook would pass even if Init left the choice alone.
    picker->queen->Press();
    EXPECT_EQ(picker->Choice(), ChessType::Queen);
    EXPECT_EQ(picker->queenBg->GetColor(), picker->selected);
    EXPECT_EQ(picker->rookBg->GetColor(), picker->normal);
    picker->Init(false, false);  // a friend game's black pawn
    EXPECT_EQ(picker->Choice(), ChessType::Rook);
    EXPECT_EQ(picker->knightImage->GetSprite()->Name(), DataHandle::ChessTextureName(ChessType::Knight, false, true));
    std::vector<ChessType> chosen;
    // Collects the calls, so the comparison below also shows that one press reports one piece.
    picker->OnPromotion.Add([&](ChessType t) { chosen.push_back(t); });
    picker->promotion->Press();
    EXPECT_EQ(chosen, std::vector<ChessType>{ChessType::Rook});
}

TEST_F(ChessPanelTest, TheResultCardLogsTheShownKindOnTryAgain) {
    // The result component works here on a bare object, with none of the page's texts or buttons
    // attached.
    engine::SceneObject& card = engine::SceneObject::Create("Card");
    auto& result = card.AddComponent<ChessGameResult>();
    int tries = 0;
    result.OnGameTryAgain.Add([&] { ++tries; });
    result.ShowLost();
    // Shown over the first card without a Try Again between them, so the click has to be logged
    // for the draw, the kind shown last.
    result.ShowDraw();
    result.OnTryAgainClick();
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(Logged("Event:ChessPuzzle_WrongMove_Show"));
    EXPECT_TRUE(Logged("Event:ChessPuzzle_Stalemate_Show"));
    EXPECT_TRUE(Logged("Event:ChessPuzzle_Stalemate_Click_TryAgain"));
    EXPECT_FALSE(Logged("Event:ChessPuzzle_WrongMove_Click_TryAgain"));
    // The card belongs to no page, so the test removes it itself.
    engine::DestroyImmediate(&card);
}

}  // namespace
}  // namespace games::chess::test
