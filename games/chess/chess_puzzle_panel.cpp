/*
 * Runs the chess puzzle page, where each level is a position loaded by name and handed to the
 * board. The progress object, opened from the stored level, supplies the asset name, title number
 * and hint count, so it must be set before a level is read. A win is stored and shown at once,
 * while a loss or draw brings up a result card after a delay. A round counter, raised whenever a
 * game is created or restarted, lets a delayed card notice that its game is gone. A level that
 * cannot be read or played sends the player back instead of reaching the board.
 */
#include "games/chess/chess_puzzle_panel.h"

#include "engine/async/waits.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/render/render_codecs.h"
#include "engine/resources/asset.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/ui_bind_table.h"
#include "games/chess/chess_context.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/home/home_panel.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/vibrate_helper.h"

#include <any>
#include <string>

namespace games::chess {
namespace {

using hub::Bus;
using hub::GameEvent;
using hub::Show;

void LogEvent(const std::string& name) { hub::Links().LogEvent(name); }

// One slot for the whole process, created on first use. UseLevelSource writes it and
// InitGameConfig reads it each time a level is loaded.
ChessPuzzlePanel::LevelSource& LevelSourceSlot() {
    static ChessPuzzlePanel::LevelSource source;
    return source;
}

std::string Text(fw::LanguageDefine key) { return fw::I18NMgr::S().GetCurrentLanguageStr(key); }

}  // namespace

// Lists the fields a template can set by name: the grey material and the two label colours of the
// undo button.
const engine::TypeInfo& ChessPuzzlePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ChessPuzzlePanel>("ChessPuzzlePanel", &hub::SubGameBasePanel::StaticType())
            .Field("grey", &ChessPuzzlePanel::grey)
            .Field("undoLabel", &ChessPuzzlePanel::undoLabel)
            .Field("undoLabelGray", &ChessPuzzlePanel::undoLabelGray);
    return info;
}

// A new source applies from the next level that is loaded, even on a panel already open, because
// the slot is read again for each one. An empty function restores loading from the page's
// resources.
void ChessPuzzlePanel::UseLevelSource(LevelSource source) { LevelSourceSlot() = std::move(source); }

// Nodes such as GameBoard, Promotion and the hint circles are bound twice, once for each component
// needed from them. The result tells the caller whether the table could be applied.
bool ChessPuzzlePanel::AutoUIInit() {
    static const fw::UIBindTable<ChessPuzzlePanel> table =
        fw::UIBindTable<ChessPuzzlePanel>()
            .Bind("SafeArea/+Difficulty", &ChessPuzzlePanel::Difficulty)
            .Bind("SafeArea/+Title", &ChessPuzzlePanel::Title)
            .Bind("SafeArea/+Title/+LevelUpAnim", &ChessPuzzlePanel::LevelUpAnim)
            .Bind("SafeArea/+Reset", &ChessPuzzlePanel::Reset)
            .Bind("SafeArea/+Back", &ChessPuzzlePanel::Back)
            .Bind("SafeArea/Center/+GameBoard", &ChessPuzzlePanel::GameBoard_ChessGameBoard)
            .Bind("SafeArea/Center/+GameBoard", &ChessPuzzlePanel::GameBoard_ChessAI)
            .Bind("SafeArea/+Undo", &ChessPuzzlePanel::Undo)
            .Bind("SafeArea/+Undo/+UndoText", &ChessPuzzlePanel::UndoText)
            .Bind("SafeArea/+Hint", &ChessPuzzlePanel::Hint)
            .Bind("SafeArea/+Hint/+Ads", &ChessPuzzlePanel::Ads)
            .Bind("SafeArea/+Hint/+Count", &ChessPuzzlePanel::Count)
            .Bind("SafeArea/+Hint/+Count/+HintCount", &ChessPuzzlePanel::HintCount)
            .Bind("SafeArea/+Hint/+HintCircle1", &ChessPuzzlePanel::HintCircle1_Image)
            .Bind("SafeArea/+Hint/+HintCircle1", &ChessPuzzlePanel::HintCircle1_CanvasGroup)
            .Bind("SafeArea/+Hint/+HintCircle2", &ChessPuzzlePanel::HintCircle2_Image)
            .Bind("SafeArea/+Hint/+HintCircle2", &ChessPuzzlePanel::HintCircle2_CanvasGroup)
            .Bind("SafeArea/+Hint/+HintCircle3", &ChessPuzzlePanel::HintCircle3_Image)
            .Bind("SafeArea/+Hint/+HintCircle3", &ChessPuzzlePanel::HintCircle3_CanvasGroup)
            .Bind("SafeArea/+MadeIn", &ChessPuzzlePanel::MadeIn)
            .Bind("SafeArea/+Player", &ChessPuzzlePanel::Player)
            .Bind("+Dialogs", &ChessPuzzlePanel::Dialogs)
            .Bind("+Dialogs/+Promotion", &ChessPuzzlePanel::Promotion_Image)
            .Bind("+Dialogs/+Promotion", &ChessPuzzlePanel::Promotion_ChessPromotion)
            .Bind("+Dialogs/+GameResult", &ChessPuzzlePanel::GameResult_Image)
            .Bind("+Dialogs/+GameResult", &ChessPuzzlePanel::GameResult_ChessGameResult);
    return table.Apply(Owner(), *this);
}

// InitGame comes first because the level's asset name is derived from the progress it opens. The
// view is prepared before the game is created, so that what the board reports while creating it is
// not overwritten by the cleared labels.
void ChessPuzzlePanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    InitGame();
    // On failure the page is already on its way out, so neither the view nor the board is set up.
    if (!InitGameConfig()) return;
    InitView();
    CreateGame();
}

// Ties the board to this panel and opens the progress for the chosen difficulty. A stored level
// below 1, such as 0, is logged with its value, and opening continues with the progress object.
void ChessPuzzlePanel::InitGame() {
    if (ChessGameBoard* board = Board()) board->Init(*this);
    const int stored = hub::SaveData::GetChessLevel(difficulty);
    m_Progress = ChessPuzzleProgress::Open(difficulty, stored);
    if (stored < 1) {
        engine::log::Error("ChessPuzzlePanel: the stored {} level {} is below 1: level 1 is played", m_Progress.DifficultyName(),
                           stored);
    }
}

// Loads and parses the level the progress points at, returning true only when there is data the
// board can play. On false it has already started leaving, so callers just stop.
bool ChessPuzzlePanel::InitGameConfig() {
    const std::string name = m_Progress.AssetName();
    std::optional<std::string> text;
    // When a source is set, the page's resources are not consulted, even if that source returns
    // nothing. Otherwise the asset has to exist, be of the text kind and hold text.
    if (const LevelSource& source = LevelSourceSlot()) {
        text = source(name);
    } else if (const engine::AssetPtr asset = LoadPageRes(name); asset && asset->kind == engine::AssetKind::Text && asset->text) {
        text = asset->text->text;
    }
    if (!text) {
        engine::log::Error("ChessPuzzlePanel: the level asset \"{}\" is missing: back to the info page", name);
        // Drops the previous level's data. Without this, a missing next level would pass the check
        // below with the old puzzle still in place and play it again under the new title.
        _data.reset();
    } else {
        // Logs why a level that does not read or cannot be played is refused, naming the asset.
        _data = ParseChessGameData(*text, name, ChessGameType::Endgame);
    }
    if (!_data) {
        LeaveForBadLevel();
        return false;
    }
    if (fw::MyTMP* label = Player.Get()) {
        // The tip names the side the player has, taken from the level itself, so it is set again
        // for each level loaded.
        label->SetText(Text(_data->IsPlayerWhite ? fw::LanguageDefine::ChessPuzzle_Tips_White : fw::LanguageDefine::ChessPuzzle_Tips_Black));
    }
    return true;
}

// Clears away the dialogs, tells the player with a toast and goes home. The state is set to None
// first, so the hint and undo handlers, which require Gaming, ignore presses while the page
// closes.
void ChessPuzzlePanel::LeaveForBadLevel() {
    gameState = hub::GameState::None;
    HideCard();
    Show(Promotion_ChessPromotion.Get(), false);
    hub::GameHelper::ShowMessage(std::string(hub::HomePanel::kComingSoonText), kToastSeconds);
    ToHome(false);
}

// Puts the page into its state before the first move: title shown, dialogs hidden and hint and
// undo buttons refreshed.
void ChessPuzzlePanel::InitView() {
    ShowTitle();
    HideCard();
    Show(Promotion_ChessPromotion.Get(), false);
    // Stays blank until a ChessUpdateMoveCount event brings a number to show.
    if (fw::MyTMP* label = MadeIn.Get()) label->SetText("");
    UpdateUndo();
    UpdateHint();
}

void ChessPuzzlePanel::ShowTitle() {
    if (fw::MyTMP* title = Title.Get()) title->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Gamepage_Level, m_Progress.level));
}

// Raising the round makes a result card still waiting from the previous game give up when its
// delay ends.
void ChessPuzzlePanel::CreateGame() {
    ++m_Round;
    if (ChessGameBoard* board = Board(); board && _data) board->CreateGame(*_data);
}

// Plays the same level again from the data the board already has. The round is raised first, so a
// loss or draw reported just before cannot put its card over the new attempt.
void ChessPuzzlePanel::Restart() {
    ++m_Round;
    HideCard();
    if (ChessGameBoard* board = Board()) board->RestData();
    UpdateHint();
    UpdateUndo();
}

// Hides the result card together with Dialogs, the parent node it shares with the promotion
// picker. The picker's own visibility is left to the caller.
void ChessPuzzlePanel::HideCard() {
    Show(Dialogs.Get(), false);
    Show(GameResult_ChessGameResult.Get(), false);
}

// Connects the controls, the dialogs' delegates and the bus events. AddUnique prevents doubled
// click handlers if this runs again, and RemoveEvents has to list the same pairs.
void ChessPuzzlePanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnResetClick));
    if (fw::MyButton* b = Hint.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnHintClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnUndoClick));
    if (ChessPromotion* picker = Promotion_ChessPromotion.Get()) {
        picker->OnPromotion.AddUnique(engine::BindDelegate<void(ChessType)>(this, &ChessPuzzlePanel::OnPromotion));
    }
    if (ChessGameResult* card = GameResult_ChessGameResult.Get()) {
        card->OnGameTryAgain.AddUnique(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnGameResultTryAgainClick));
        card->OnGameBack.AddUnique(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnGameResultBackClick));
    }
    // A change of turn and a change of undo need the same response, a refreshed undo button, so
    // one handler takes both and ignores the key.
    for (GameEvent e : {GameEvent::ChessUpdateTurn, GameEvent::ChessUpdateUndo}) {
        Bus().Register(e, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnUpdateEvent));
    }
    for (GameEvent e : {GameEvent::ChessGaming, GameEvent::ChessGameWin, GameEvent::ChessGameLost, GameEvent::ChessGameDraw}) {
        Bus().Register(e, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnGameStateEvent));
    }
    Bus().Register(GameEvent::ChessUpdateMoveCount, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnUpdateMoveCountEvent));
    Bus().Register(GameEvent::ChessPromotion, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnPromotionEvent));
    Bus().Register(GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnEvent));
    Bus().Register(GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnPassedPuzzle));
    Bus().Register(GameEvent::ReStart, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnReStartEvent));
}

// Takes back what InitEvents connected, by building equal bindings. A handler added there and
// forgotten here would stay on the bus after the panel is closed.
void ChessPuzzlePanel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnResetClick));
    if (fw::MyButton* b = Hint.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnHintClick));
    if (fw::MyButton* b = Undo.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnUndoClick));
    if (ChessPromotion* picker = Promotion_ChessPromotion.Get()) {
        picker->OnPromotion.Remove(engine::BindDelegate<void(ChessType)>(this, &ChessPuzzlePanel::OnPromotion));
    }
    if (ChessGameResult* card = GameResult_ChessGameResult.Get()) {
        card->OnGameTryAgain.Remove(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnGameResultTryAgainClick));
        card->OnGameBack.Remove(engine::BindDelegate<void()>(this, &ChessPuzzlePanel::OnGameResultBackClick));
    }
    for (GameEvent e : {GameEvent::ChessUpdateTurn, GameEvent::ChessUpdateUndo}) {
        Bus().UnRegister(e, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnUpdateEvent));
    }
    for (GameEvent e : {GameEvent::ChessGaming, GameEvent::ChessGameWin, GameEvent::ChessGameLost, GameEvent::ChessGameDraw}) {
        Bus().UnRegister(e, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnGameStateEvent));
    }
    Bus().UnRegister(GameEvent::ChessUpdateMoveCount, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnUpdateMoveCountEvent));
    Bus().UnRegister(GameEvent::ChessPromotion, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnPromotionEvent));
    Bus().UnRegister(GameEvent::ToNextPuzzle, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnEvent));
    Bus().UnRegister(GameEvent::PassedPuzzle, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnPassedPuzzle));
    Bus().UnRegister(GameEvent::ReStart, fw::OnEvent::Bind(this, &ChessPuzzlePanel::OnReStartEvent));
}

// ---- Events -------------------------------------------------------------------------------------

void ChessPuzzlePanel::OnUpdateEvent(int /*key*/, fw::EventParams /*args*/) { UpdateUndo(); }

// Routes the board's state events. A win goes straight to the base panel's game over, while a loss
// and a draw share ShowGameResult and differ in its flag. Those two run detached, so the board's
// call is not held up by the delay.
void ChessPuzzlePanel::OnGameStateEvent(int key, fw::EventParams /*args*/) {
    switch (static_cast<GameEvent>(key)) {
        case GameEvent::ChessGaming: UpdateGameState(hub::GameState::Gaming); break;
        case GameEvent::ChessGameWin:
            // Stored at once, so the effect panel sees whether the last puzzle is done.
            hub::SaveData::SaveChessLevel(difficulty, m_Progress.Solve());
            GameOver(hub::GameResult::Win);
            hub::VibrateHelper::Vibrate();
            break;
        case GameEvent::ChessGameLost: ShowGameResult(true).Forget(); break;
        case GameEvent::ChessGameDraw: ShowGameResult(false).Forget(); break;
        default: break;
    }
}

// Shows the card for a loss or a draw once the delay has passed, with the vibration timed to its
// appearance.
engine::Task<> ChessPuzzlePanel::ShowGameResult(bool lost) {
    // Copied before the wait to recognise the game afterwards. If the round is 3 here and the
    // player restarts, the member becomes 4, the two differ and the card is dropped.
    const int round = m_Round;
    co_await engine::Delay(kResultDelay);
    if (round != m_Round) co_return;  // restarted during the wait
    Show(Dialogs.Get(), true);
    Show(GameResult_ChessGameResult.Get(), true);
    if (ChessGameResult* card = GameResult_ChessGameResult.Get()) {
        if (lost) card->ShowLost();
        else card->ShowDraw();
    }
    hub::VibrateHelper::Vibrate();
}

void ChessPuzzlePanel::OnUpdateMoveCountEvent(int /*key*/, fw::EventParams args) {
    // The argument must be exactly an int: any_cast does not convert, so a missing value or
    // another number type gives null and the label keeps its text.
    const int* moves = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
    if (!moves) return;
    if (fw::MyTMP* label = MadeIn.Get()) {
        label->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::ChessPuzzle_Gamepage_Title, *moves));
    }
}

// A missing or mistyped colour is taken as white. The second argument is a constant false, where
// the match page passes whether the opponent is the computer.
void ChessPuzzlePanel::OnPromotionEvent(int /*key*/, fw::EventParams args) {
    const bool* white = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    Show(Dialogs.Get(), true);
    Show(Promotion_ChessPromotion.Get(), true);
    if (ChessPromotion* picker = Promotion_ChessPromotion.Get()) picker->Init(white ? *white : true, false);
}

// The board completes the waiting promotion first, then the picker and its parent are hidden so
// the board can be used again.
void ChessPuzzlePanel::OnPromotion(ChessType type) {
    if (ChessGameBoard* board = Board()) board->Promotion(type);
    Show(Dialogs.Get(), false);
    Show(Promotion_ChessPromotion.Get(), false);
}

void ChessPuzzlePanel::OnEvent(int /*key*/, fw::EventParams /*args*/) {
    ToNextLevel();
    ShowInterstitialAd();
}

// Does not raise the level number itself: it shows and loads what the progress holds after the win
// handler called Solve. The hint and undo updates come last, as the undo state has to be that of
// the new game.
void ChessPuzzlePanel::ToNextLevel() {
    ShowTitle();
    if (!InitGameConfig()) return;
    CreateGame();
    UpdateHint();
    UpdateUndo();
}

// Leaves from a finished puzzle. The level was already stored when the win was reported, so
// nothing is saved here.
void ChessPuzzlePanel::OnPassedPuzzle(int /*key*/, fw::EventParams /*args*/) {
    ToHome(true);
    hub::Links().LogEvent("ChessPuzzle_Level_Finished_Back", "difficulty", m_Progress.DifficultyName());
}

void ChessPuzzlePanel::OnReStartEvent(int /*key*/, fw::EventParams /*args*/) { Restart(); }

// Adds the hint to the progress object, where OnHintClick will find it, then redraws the count.
// The board is not asked for a hint until the player presses again.
void ChessPuzzlePanel::OnRewardEarned(int type) {
    hub::SubGameBasePanel::OnRewardEarned(type);
    m_Progress.EarnHint();
    UpdateHint();
}

// ---- Controls -----------------------------------------------------------------------------------

void ChessPuzzlePanel::OnBackClick() {
    ToHome(true);
    LogEvent("ChessPuzzle_Game_Click_Return");
}

// With at least one move made, the restart dialog is opened instead of discarding the attempt.
// With 0 moves there is nothing to lose and the level restarts directly.
void ChessPuzzlePanel::OnResetClick() {
    if (ChessContext::S().userData.UserMoveItemNumber > 0) hub::GameHelper::OpenRestartGame(hub::GameType::ChessPuzzle);
    else Restart();
}

void ChessPuzzlePanel::OnHintClick() {
    ChessGameBoard* board = Board();
    // These tests come before SpendHint, so a press outside a running game, or while the board
    // cannot help, leaves the hint count alone.
    if (gameState != hub::GameState::Gaming || !board || !board->CanHint()) return;
    // SpendHint both checks and takes a hint. When it reports false, a rewarded advertisement is
    // tried, and the toast appears if that cannot be shown.
    if (m_Progress.SpendHint()) {
        board->Hint();
    } else if (!ShowRewardAd(0)) {
        hub::GameHelper::ShowMessage(Text(fw::LanguageDefine::Gamepage_No_Reward), kToastSeconds);
    }
    UpdateHint();
    LogEvent("ChessPuzzle_Game_Click_Hint");
}

void ChessPuzzlePanel::OnUndoClick() {
    ChessGameBoard* board = Board();
    // Being able to undo is not enough: the board must also be idle, so that a move is not taken
    // back while another is still in progress.
    if (gameState != hub::GameState::Gaming || !board || !board->CanUndo() || !board->IsIdle()) return;
    board->Undo();
    LogEvent("ChessPuzzle_Game_Click_WithDraw");
}

void ChessPuzzlePanel::OnGameResultTryAgainClick() { Restart(); }

// Goes home through the helper with this page's game type and then closes the panel itself, in
// that order.
void ChessPuzzlePanel::OnGameResultBackClick() {
    hub::GameHelper::ToHome(GetGameType(), true);
    CloseSelfPanel();
}

void ChessPuzzlePanel::UpdateHint() { hub::ShowHintCount(m_Progress.hints, Ads.Get(), Count.Get(), HintCount.Get()); }

// Asks the board once and applies the answer to button, image and label. When undo is possible the
// grey material is removed by setting null; with no board, the button is disabled and greyed.
void ChessPuzzlePanel::UpdateUndo() {
    const ChessGameBoard* board = Board();
    const bool can = board && board->CanUndo();
    if (fw::MyButton* button = Undo.Get()) {
        button->SetEnabled(can);
        if (auto* image = button->Owner().GetComponent<engine::Image>()) image->SetMaterial(can ? nullptr : grey);
    }
    if (fw::MyTMP* label = UndoText.Get()) label->SetColor(can ? undoLabel : undoLabelGray);
}

}  // namespace games::chess
