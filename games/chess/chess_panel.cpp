/*
 * Runs the page for a chess match against the computer or between two friends. Opening goes in a
 * fixed order: the board is tied to the panel, the view is set for the game model, the start
 * position is loaded and parsed, and the board creates the game from it. After that, control comes
 * from button delegates and from bus events, which update the turn banners, game state, promotion
 * picker and undo button. The hint count, the restored flag and the leaving flag are shared by the
 * click and event handlers, and decide whether a hint costs an advertisement, a restart asks first
 * and a departing game is saved.
 */
#include "games/chess/chess_panel.h"

#include "engine/async/waits.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/render/render_codecs.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "games/chess/chess_context.h"
#include "games/chess/chess_puzzle_panel.h"
#include "games/chess/dialogs/chess_game_result.h"
#include "games/chess/game_handle.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/vibrate_helper.h"

#include <any>
#include <string>

namespace games::chess {
namespace {

using hub::Bus;
using hub::GameEvent;
using hub::Show;

// One name serves the replaceable source, the resource loader, the parser and the error message,
// so a change here reaches each of them.
constexpr const char* kStartAsset = "ChessBattle";

void LogEvent(const std::string& name) { hub::Links().LogEvent(name); }

// Holds the replacement source in a function-local static, so it is built on first use and shared
// by the whole process, not by one panel. Returning a reference lets UseStartSource write the same
// object that LoadStartText reads.
ChessPanel::StartSource& StartSourceSlot() {
    static ChessPanel::StartSource source;
    return source;
}

// Returns the start position's text, or an empty optional when there is no text asset of that
// name. InitConfig turns the empty result into a log entry.
std::optional<std::string> LoadStartText() {
    // An installed source has the last word: if it returns an empty optional, the resource loader
    // is not tried as a fallback.
    if (const ChessPanel::StartSource& source = StartSourceSlot()) return source(kStartAsset);
    std::shared_ptr<fw::ResLoader> loader = fw::ResLoader::Allocate("Chess");
    const engine::AssetPtr asset = loader->LoadSync(kStartAsset);
    std::optional<std::string> text;
    // The text is copied into the result before the asset is released below, so the returned
    // string does not depend on the loader. An asset of another kind leaves the result empty.
    if (asset && asset->kind == engine::AssetKind::Text && asset->text) text = asset->text->text;
    loader->ReleaseRes(kStartAsset);
    loader->Recycle2Cache();
    return text;
}

// Reads the first event argument as a bool. The pointer form of any_cast gives null on a type
// mismatch instead of throwing, so an empty list, or an int sent in place of a bool, counts as
// true.
bool FlagOf(fw::EventParams args) {
    if (args.empty()) return true;
    const bool* flag = std::any_cast<bool>(&args[0]);
    return flag ? *flag : true;
}

}  // namespace

// Describes the panel to the engine's type system, with the base panel as parent. The listed
// fields are the colours and the material that the template sets; the bound children are absent
// because AutoUIInit fills them.
const engine::TypeInfo& ChessPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ChessPanel>("ChessPanel", &hub::SubGameBasePanel::StaticType())
                                             .Field("easy", &ChessPanel::easy)
                                             .Field("medium", &ChessPanel::medium)
                                             .Field("hard", &ChessPanel::hard)
                                             .Field("red", &ChessPanel::red)
                                             .Field("blue", &ChessPanel::blue)
                                             .Field("gray", &ChessPanel::gray)
                                             .Field("undoLabel", &ChessPanel::undoLabel)
                                             .Field("undoLabelGray", &ChessPanel::undoLabelGray);
    return info;
}

// Registers the component types before the two panels are announced as games. A new chess
// component that the engine has to find by type belongs in this list too.
void RegisterChess() {
    for (const engine::TypeInfo* t : {&ChessPanel::StaticType(), &ChessGameBoard::StaticType(), &GameHandle::StaticType(),
                                      &ChessAI::StaticType(), &BoardViewItem::StaticType(), &PiecesViewItem::StaticType(),
                                      &ChessPromotion::StaticType(), &ChessGameResult::StaticType(),
                                      &hub::CircelExit::StaticType(), &ChessPuzzlePanel::StaticType(),
                                      &hub::LevelUpAnim::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<ChessPanel>(hub::GameType::Chess);
    hub::GameHelper::RegisterGamePanel<ChessPuzzlePanel>(hub::GameType::ChessPuzzle);
}

// Fills the child references by path. Some paths appear twice because two components of the same
// node are wanted, such as the board controller and the computer player on GameBoard. The table is
// static, so it is built once and applied to each panel instance.
bool ChessPanel::AutoUIInit() {
    static const fw::UIBindTable<ChessPanel> table =
        fw::UIBindTable<ChessPanel>()
            .Bind("+Background", &ChessPanel::Background)
            .Bind("SafeArea/+Back", &ChessPanel::Back)
            .Bind("SafeArea/+Title", &ChessPanel::Title)
            .Bind("SafeArea/+Title/+Diff", &ChessPanel::Diff)
            .Bind("SafeArea/+Reset", &ChessPanel::Reset)
            .Bind("SafeArea/Content/+GameBoard", &ChessPanel::GameBoard_ChessGameBoard)
            .Bind("SafeArea/Content/+GameBoard", &ChessPanel::GameBoard_ChessAI)
            .Bind("SafeArea/+BotTurn", &ChessPanel::BotTurn_Image)
            .Bind("SafeArea/+BotTurn", &ChessPanel::BotTurn_CanvasGroup)
            .Bind("SafeArea/+Exit", &ChessPanel::Exit_Image)
            .Bind("SafeArea/+Exit", &ChessPanel::Exit_CircelExit)
            .Bind("SafeArea/+Undo", &ChessPanel::Undo)
            .Bind("SafeArea/+Undo/+UndoText", &ChessPanel::UndoText)
            .Bind("SafeArea/+Hint", &ChessPanel::Hint)
            .Bind("SafeArea/+Hint/+Ads", &ChessPanel::Ads)
            .Bind("SafeArea/+Hint/+Count", &ChessPanel::Count)
            .Bind("SafeArea/+Hint/+Count/+HintCount", &ChessPanel::HintCount)
            .Bind("Turn/+BlueTurn", &ChessPanel::BlueTurn_Image)
            .Bind("Turn/+BlueTurn", &ChessPanel::BlueTurn_CanvasGroup)
            .Bind("Turn/+RedTurn", &ChessPanel::RedTurn_Image)
            .Bind("Turn/+RedTurn", &ChessPanel::RedTurn_CanvasGroup)
            .Bind("+Dialogs", &ChessPanel::Dialogs)
            .Bind("+Dialogs/+Promotion", &ChessPanel::Promotion_Image)
            .Bind("+Dialogs/+Promotion", &ChessPanel::Promotion_ChessPromotion);
    const bool bound = table.Apply(Owner(), *this);
    // The turn display receives the references that Apply has just filled, so this must stay after
    // it; earlier they would still be unset.
    m_Turns.Bind(Background, RedTurn_CanvasGroup, BlueTurn_CanvasGroup, BotTurn_CanvasGroup);
    return bound;
}

// The order matters: InitView reads the game model and difficulty, InitConfig fills the data that
// CreateGame hands to the board, and the two updates come last because they show the hint count
// set by CreateGame and the board's answer about undo.
void ChessPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    InitView();
    InitConfig();
    CreateGame();
    UpdateHint();
    UpdateUndo();
}

void ChessPanel::InitGame() {
    if (ChessGameBoard* board = Board()) board->Init(*this);
}

// Chooses the controls for the game model. Friends get the exit control and lose back, reset,
// hint, undo and title; a game against the computer gets the reverse plus the difficulty label.
// Any other model leaves those controls as they were, and the dialogs are hidden in each case.
void ChessPanel::InitView() {
    if (gameModel == hub::GameModel::Friend) {
        Show(Exit_CircelExit.Get(), true);
        for (engine::Component* c : std::initializer_list<engine::Component*>{Back.Get(), Reset.Get(), Hint.Get(), Undo.Get(), Title.Get()}) {
            Show(c, false);
        }
    } else if (IsBot()) {
        Show(Exit_CircelExit.Get(), false);
        for (engine::Component* c : std::initializer_list<engine::Component*>{Back.Get(), Reset.Get(), Hint.Get(), Undo.Get(), Title.Get()}) {
            Show(c, true);
        }
        if (fw::MyTMP* label = Diff.Get()) {
            const auto show = [label](fw::LanguageDefine key, engine::Color color) {
                label->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(key));
                label->SetColor(color);
            };
            // Text and colour are set together for the three known difficulties; another value
            // leaves the label as the template made it.
            switch (difficulty) {
                case hub::GameDifficulty::Easy: show(fw::LanguageDefine::Gamepage_Easy, easy); break;
                case hub::GameDifficulty::Medium: show(fw::LanguageDefine::Gamepage_Medium, medium); break;
                case hub::GameDifficulty::Hard: show(fw::LanguageDefine::Gamepage_Hard, hard); break;
                default: break;
            }
        }
    }
    Show(Dialogs.Get(), false);
    Show(Promotion_ChessPromotion.Get(), false);
}

// Takes effect at the next InitConfig, since a panel that is already open has read its text.
// Passing nullptr empties the slot and brings the resource loader back.
void ChessPanel::UseStartSource(StartSource source) { StartSourceSlot() = std::move(source); }

// Missing text is logged and leaves the data as it was, empty on a new panel. A text the parser
// refuses gives an empty result as well, which is why CreateGame tests the data before using it.
void ChessPanel::InitConfig() {
    if (const std::optional<std::string> text = LoadStartText()) {
        _data = ParseChessGameData(*text, kStartAsset, ChessGameType::Match);
    } else {
        engine::log::Error("ChessPanel: the start position \"{}\" is missing", kStartAsset);
    }
}

// The hint and the restored flag are reset before the board is called. OnHasCacheEvent sets both,
// so a reset placed after the call would wipe out what a HasCache event raised during it had
// stored.
void ChessPanel::CreateGame() {
    _hint = 1;
    m_Restored = false;
    if (ChessGameBoard* board = Board(); board && _data) board->CreateGame(*_data);
    if (gameModel == hub::GameModel::Friend) LogEvent("Chess_Friend_Start");
}

// Starts the same position again through the board's own reset, without loading or parsing the
// text a second time. The button updates follow the reset because UpdateUndo asks the board for
// its present state.
void ChessPanel::Restart() {
    _hint = 1;
    m_Restored = false;
    if (ChessGameBoard* board = Board()) board->RestData();
    UpdateHint();
    UpdateUndo();
}

// Connects buttons, dialog delegates and bus events to this panel. AddUnique keeps a repeated call
// from adding a second click handler. Each connection made here needs its counterpart in
// RemoveEvents.
void ChessPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPanel::OnResetClick));
    if (fw::MyButton* b = Hint.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPanel::OnHintClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPanel::OnUndoClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &ChessPanel::OnExit));
    if (ChessPromotion* picker = Promotion_ChessPromotion.Get()) {
        picker->OnPromotion.AddUnique(engine::BindDelegate<void(ChessType)>(this, &ChessPanel::OnPromotion));
    }
    Bus().Register(GameEvent::ChessUpdateTurn, fw::OnEvent::Bind(this, &ChessPanel::OnUpdateTurnEvent));
    // Four events share one handler, which tells them apart by the key it receives.
    for (GameEvent e : {GameEvent::ChessGaming, GameEvent::ChessGameDraw, GameEvent::ChessGameWin, GameEvent::ChessGameLost}) {
        Bus().Register(e, fw::OnEvent::Bind(this, &ChessPanel::OnGameStateEvent));
    }
    Bus().Register(GameEvent::ChessPromotion, fw::OnEvent::Bind(this, &ChessPanel::OnPromotionEvent));
    Bus().Register(GameEvent::ChessUpdateUndo, fw::OnEvent::Bind(this, &ChessPanel::OnChessUpdateUndoEvent));
    Bus().Register(GameEvent::ToHome, fw::OnEvent::Bind(this, &ChessPanel::OnToHomeEvent));
    Bus().Register(GameEvent::PlayAgain, fw::OnEvent::Bind(this, &ChessPanel::OnPlayAgainEvent));
    Bus().Register(GameEvent::HasCache, fw::OnEvent::Bind(this, &ChessPanel::OnHasCacheEvent));
    Bus().Register(GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &ChessPanel::OnNewPuzzleEvent));
    Bus().Register(GameEvent::ReStart, fw::OnEvent::Bind(this, &ChessPanel::OnReStartEvent));
}

// Undoes InitEvents entry by entry. A binding is found again by building an equal one, so object,
// method and event must match those used there; one left behind could call into a panel that no
// longer exists.
void ChessPanel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPanel::OnResetClick));
    if (fw::MyButton* b = Hint.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPanel::OnHintClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPanel::OnUndoClick));
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) exit->OnExit.Remove(engine::BindDelegate<void()>(this, &ChessPanel::OnExit));
    if (ChessPromotion* picker = Promotion_ChessPromotion.Get()) {
        picker->OnPromotion.Remove(engine::BindDelegate<void(ChessType)>(this, &ChessPanel::OnPromotion));
    }
    Bus().UnRegister(GameEvent::ChessUpdateTurn, fw::OnEvent::Bind(this, &ChessPanel::OnUpdateTurnEvent));
    for (GameEvent e : {GameEvent::ChessGaming, GameEvent::ChessGameDraw, GameEvent::ChessGameWin, GameEvent::ChessGameLost}) {
        Bus().UnRegister(e, fw::OnEvent::Bind(this, &ChessPanel::OnGameStateEvent));
    }
    Bus().UnRegister(GameEvent::ChessPromotion, fw::OnEvent::Bind(this, &ChessPanel::OnPromotionEvent));
    Bus().UnRegister(GameEvent::ChessUpdateUndo, fw::OnEvent::Bind(this, &ChessPanel::OnChessUpdateUndoEvent));
    Bus().UnRegister(GameEvent::ToHome, fw::OnEvent::Bind(this, &ChessPanel::OnToHomeEvent));
    Bus().UnRegister(GameEvent::PlayAgain, fw::OnEvent::Bind(this, &ChessPanel::OnPlayAgainEvent));
    Bus().UnRegister(GameEvent::HasCache, fw::OnEvent::Bind(this, &ChessPanel::OnHasCacheEvent));
    Bus().UnRegister(GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &ChessPanel::OnNewPuzzleEvent));
    Bus().UnRegister(GameEvent::ReStart, fw::OnEvent::Bind(this, &ChessPanel::OnReStartEvent));
}

// ---- Events -------------------------------------------------------------------------------------

void ChessPanel::OnUpdateTurnEvent(int /*key*/, fw::EventParams args) {
    if (FlagOf(args)) m_Turns.UpdateToRedTurn(red);
    else m_Turns.UpdateToBlueTurn(blue, gameModel);
    UpdateUndo();
}

// Maps the board's events to a game state and a result. ChessGameWin gives Win, ChessGameLost
// gives Lost, and the remaining registered event, ChessGameDraw, falls through to Draw. The state
// becomes Finished before the delay starts, as the hint and undo handlers test for Gaming.
void ChessPanel::OnGameStateEvent(int key, fw::EventParams /*args*/) {
    const auto event = static_cast<GameEvent>(key);
    if (event == GameEvent::ChessGaming) {
        UpdateGameState(hub::GameState::Gaming);
        return;
    }
    UpdateGameState(hub::GameState::Finished);
    const hub::GameResult result = event == GameEvent::ChessGameWin    ? hub::GameResult::Win
                                   : event == GameEvent::ChessGameLost ? hub::GameResult::Lost
                                                                       : hub::GameResult::Draw;
    GameOverLater(result).Forget();
}

// Runs detached from the event handler, so the board's call returns at once. The dialog and the
// vibration come together after kResultDelay, which is 0.5 seconds.
engine::Task<> ChessPanel::GameOverLater(hub::GameResult result) {
    co_await engine::Delay(kResultDelay);
    GameOver(result);
    hub::VibrateHelper::Vibrate();
}

// The picker sits under the Dialogs node, so both have to be shown. The event's flag and whether
// the opponent is the computer are passed to the picker before the player chooses.
void ChessPanel::OnPromotionEvent(int /*key*/, fw::EventParams args) {
    Show(Dialogs.Get(), true);
    Show(Promotion_ChessPromotion.Get(), true);
    if (ChessPromotion* picker = Promotion_ChessPromotion.Get()) picker->Init(FlagOf(args), IsBot());
}

// Hands the chosen piece type to the board, then hides the picker and its parent. The board is
// waiting on this answer, and LeaveWhenIdle does not wait for it.
void ChessPanel::OnPromotion(ChessType type) {
    if (ChessGameBoard* board = Board()) board->Promotion(type);
    Show(Dialogs.Get(), false);
    Show(Promotion_ChessPromotion.Get(), false);
}

void ChessPanel::OnChessUpdateUndoEvent(int /*key*/, fw::EventParams /*args*/) { UpdateUndo(); }

void ChessPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

// Restart does not log a start as CreateGame does, so a further game between friends is logged
// here.
void ChessPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    Restart();
    ShowInterstitialAd();
    if (gameModel == hub::GameModel::Friend) LogEvent("Chess_Friend_Start");
}

// Marks the game as restored, which makes a reset ask first and lets Back save even before a new
// move. The free hint follows the saved game: already used gives 0, otherwise 1, so leaving and
// returning does not renew it.
void ChessPanel::OnHasCacheEvent(int /*key*/, fw::EventParams /*args*/) {
    hub::GameHelper::OpenRecoverGame(hub::GameType::Chess);
    m_Restored = true;
    const ChessGameBoard* board = Board();
    _hint = board && board->UsedHint() ? 0 : 1;
    UpdateHint();
}

void ChessPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) { Restart(); }

void ChessPanel::OnReStartEvent(int /*key*/, fw::EventParams /*args*/) { Restart(); }

// Credits one hint rather than playing it: the count goes from 0 to 1, the badge changes from the
// advertisement to the number, and the player presses Hint again.
void ChessPanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    ++_hint;
    UpdateHint();
}

// ---- Controls -----------------------------------------------------------------------------------

void ChessPanel::OnBackClick() {
    if (m_Leaving) return;
    m_Leaving = true;
    LeaveWhenIdle().Forget();
}

// Leaves once the board has settled, saving the game on the way if it is worth keeping. The board
// is fetched anew on each pass and again after the loop, not held across a suspension.
engine::Task<> ChessPanel::LeaveWhenIdle() {
    // A move, the computer's reply or an undo finishes first, so a saved game has the player to
    // move; a pawn waiting for its promotion is not saved.
    const auto busy = [this] {
        const ChessGameBoard* board = Board();
        return board && (board->IsUndoing() || ChessContext::S().userData.CheckChessGameState(ChessGameState::Moving)) &&
               !board->IsPromoting();
    };
    while (busy()) co_await engine::Delay(0);
    const ChessGameBoard* board = Board();
    const bool gaming = gameState == hub::GameState::Gaming && board && board->IsIdle();
    // Saves a running, idle game against the computer that has a move made or came from a save.
    // With 0 moves but the restored flag set it is still saved; with 0 moves in a new game there
    // is nothing to keep. The gaming test has already shown the board to exist.
    if (gaming && IsBot() && (ChessContext::S().userData.UserMoveItemNumber > 0 || m_Restored)) {
        // A failed write is logged by the save file; the old file stays and the player still leaves.
        GameBoard_ChessGameBoard->SaveGame();
    }
    ToHome(true);
    LogEvent("Chess_Computer_Click_Return");
}

// The friends' way out goes at once, with no wait for a move and no save, since saving is limited
// to games against the computer.
void ChessPanel::OnExit() {
    if (m_Leaving) return;
    m_Leaving = true;
    ToHome(true);
    LogEvent("Chess_Friend_Click_Return");
}

void ChessPanel::OnResetClick() {
    // A game restored from the save counts as made moves: it is not thrown away unasked.
    if (ChessContext::S().userData.UserMoveItemNumber < 1 && !m_Restored) {
        Restart();
    } else {
        hub::GameHelper::OpenRestartGame(hub::GameType::Chess);
    }
    LogEvent("Chess_Computer_Click_Restart");
}

// With one hint left, a press spends it, the count drops to 0 and the badge turns to the
// advertisement. The next press asks for a rewarded advertisement, and if none can be shown a
// toast says so.
void ChessPanel::OnHintClick() {
    ChessGameBoard* board = Board();
    // Checked before the count is touched, so a press while the board cannot give a hint costs
    // nothing.
    if (gameState != hub::GameState::Gaming || !board || !board->CanHint()) return;
    if (_hint > 0) {
        --_hint;
        board->Hint();
    } else if (!ShowRewardAd(0)) {
        hub::GameHelper::ShowMessage(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    }
    UpdateHint();
    LogEvent("Chess_Computer_Click_Hint");
}

// The button's enabled look follows CanUndo alone, so it may be pressed while a piece is still
// moving; the idle test here turns such a press away.
void ChessPanel::OnUndoClick() {
    ChessGameBoard* board = Board();
    if (gameState != hub::GameState::Gaming || !board || !board->CanUndo() || !board->IsIdle()) return;
    board->Undo();
    LogEvent("Chess_Computer_Click_WithDraw");
}

// Shows either the advertisement badge or the count, never both. The number is written even while
// its badge is hidden, so it is right when shown again.
void ChessPanel::UpdateHint() {
    const bool none = _hint < 1;
    Show(Ads.Get(), none);
    Show(Count.Get(), !none);
    if (fw::MyTMP* label = HintCount.Get()) label->SetText(std::to_string(_hint));
}

// Sets the button's enabled state, image material and label colour from one answer, so they cannot
// disagree. Without a board, undo counts as unavailable.
void ChessPanel::UpdateUndo() {
    const ChessGameBoard* board = Board();
    const bool can = board && board->CanUndo();
    if (fw::MyButton* button = Undo.Get()) {
        button->SetEnabled(can);
        if (auto* image = button->Owner().GetComponent<engine::Image>()) image->SetMaterial(can ? nullptr : gray);
    }
    if (fw::MyTMP* label = UndoText.Get()) label->SetColor(can ? undoLabel : undoLabelGray);
}

}  // namespace games::chess
