/*
 * Runs the page of the word game: it starts or restores a game, turns key presses into moves on
 * _game and brings the board and keyboard into line with it. InitGameConfig chooses the game and
 * must come before CreateGame, which shows it. Presses pass two gates, gameState and _isCanClick;
 * Submit closes the second, and a delayed task opens it again. Bus events start the next game,
 * resume a restored one, show the result or close the page.
 */
#include "games/words/wordguess/word_guess_panel.h"

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/render/sprite_factory.h"
#include "framework/ui/ui_bind_table.h"
#include "games/words/wordguess/word_guess_cache.h"
#include "games/words/wordguess/word_guess_how_to_play.h"
#include "games/words/wordguess/word_guess_manager.h"
#include "games/words/wordguess/word_guess_word_item.h"
#include "games/words/wordguess/word_guess_word_line.h"
#include "hub/audio_helper.h"
#include "hub/base/panel_view.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/vibrate_helper.h"

namespace games::wordguess {
namespace {

using hub::Bus;

bool IsWord(std::string_view text) { return WordGuessManager::S().IsRightWord(text); }

}  // namespace

// The class adds nothing of its own, so its behaviour is that of the base named here.
const engine::TypeInfo& WordGuessHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordGuessHowToPlay>("WordGuessHowToPlay", &hub::TimelineHowToPlay::StaticType());
    return info;
}

const engine::TypeInfo& WordGuessPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordGuessPanel>("WordGuessPanel", &hub::SubGameBasePanel::StaticType());
    return info;
}

// Makes the game known to the hub: first the sprites and component types, then the panel under its
// game type.
void RegisterWordGuess() {
    // The shapes the templates name: cells, keys, the board and the buttons.
    engine::sprites::RoundedRect(96, 96, 16);
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::Circle(128);
    // Pointers, because an initializer list cannot hold references.
    for (const engine::TypeInfo* t : {&WordGuessPanel::StaticType(), &WordGuessWordBoard::StaticType(), &WordGuessWordLine::StaticType(),
                                      &WordGuessWordItem::StaticType(), &WordGuessKeyBoard::StaticType(),
                                      &WordGuessKeyBoardItem::StaticType(), &WordGuessHowToPlay::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<WordGuessPanel>(hub::GameType::WordGuess);
}

// The table holds member pointers and no objects, so one static copy serves every panel. The
// KeyBoard node is bound four times, once for each component the panel needs from it.
bool WordGuessPanel::AutoUIInit() {
    static const fw::UIBindTable<WordGuessPanel> table =
        fw::UIBindTable<WordGuessPanel>()
            .Bind("SafeArea/+Back", &WordGuessPanel::Back)
            .Bind("SafeArea/+Reset", &WordGuessPanel::Reset)
            .Bind("SafeArea/Content/+WordGuessWordBoard", &WordGuessPanel::WordGuessWordBoard_WordGuessWordBoard)
            .Bind("SafeArea/+KeyBoard", &WordGuessPanel::KeyBoard_Image)
            .Bind("SafeArea/+KeyBoard", &WordGuessPanel::KeyBoard_WordGuessKeyBoard)
            .Bind("SafeArea/+KeyBoard", &WordGuessPanel::KeyBoard_Animation)
            .Bind("SafeArea/+KeyBoard", &WordGuessPanel::KeyBoard_CanvasGroup);
    return table.Apply(Owner(), *this);
}

void WordGuessPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // Loads the answers that InitGameConfig draws from; with no list loaded, the draw would give
    // HELLO.
    WordGuessManager::S().Init();
}

void WordGuessPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    // Handed over before CreateGame, which already plays an animation through SetSubmitBtn. The
    // keyboard can look up its animator itself, but it does not look for a canvas group.
    if (WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get()) {
        keys->anim = KeyBoard_Animation;
        keys->canvasGroup = KeyBoard_CanvasGroup;
    }
    InitGameConfig();
    CreateGame();
}

void WordGuessPanel::InitGameConfig() {
    // A restored game has already set _game, so no new answer is drawn.
    if (RecoveryGame()) return;
    _game = WordGuessGame::New(WordGuessManager::S().GetNextWord());
}

bool WordGuessPanel::RecoveryGame() {
    // The save is read once: found, damaged or unreadable, it is gone afterwards.
    const std::optional<WordGuessCache> cache = hub::SaveData::GetWordGuessCache<WordGuessCache>(difficulty);
    hub::SaveData::DeleteWordGuessCache(difficulty);
    if (!cache) return false;
    std::string fault;
    // Gives no game when the save does not hold together, and puts the reason in fault for the
    // log.
    std::optional<WordGuessGame> restored = WordGuessGame::Restore(*cache, &fault);
    if (!restored) {
        engine::log::Error("WordGuessPanel: the saved {} game is damaged ({}); it is deleted and a new game starts",
                           hub::DifficultyParam(difficulty), fault);
        return false;
    }
    // The restored game waits in _cacheData while _game becomes a blank one with the same answer.
    // CreateGame shows the blank one, and DelayShowInputWords swaps in the real one a frame later.
    _cacheData = std::move(restored);
    _game = WordGuessGame::New(_cacheData->Answer());
    return true;
}

void WordGuessPanel::CreateGame() {
    // Stops the delayed tasks of the game before; a late EnableClickAfter could otherwise open the
    // keys in the middle of a submit. A cancelled source stays cancelled, so a new one is needed.
    m_GameCts.Cancel();
    m_GameCts = engine::CancellationTokenSource();
    // A cancelled EnableClickAfter leaves the flag false, so it is set here.
    _isCanClick = true;
    WordGuessWordBoard* board = WordGuessWordBoard_WordGuessWordBoard.Get();
    WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get();
    // The answer goes in before InitKeyBoard, which colours the keys against it, and Refresh
    // clears the colours of the last game, which RefreshItem would leave standing.
    if (keys) keys->rightWord = _game.Answer();
    if (keys) keys->Refresh();
    if (board) {
        board->Refresh();
        board->Init(_game);
    }
    InitKeyBoard();
    hub::Links().LogEvent("Guess_Gamepage_Level_Start", "difficulty", hub::DifficultyParam(difficulty));
    if (_cacheData) {
        // Keys are ignored during Pause, so nothing can be typed into the blank game;
        // OnContinueGameEvent ends it.
        UpdateGameState(hub::GameState::Pause);
        DelayShowInputWords(m_GameCts.Token()).Forget();
    } else {
        UpdateGameState(hub::GameState::Gaming);
    }
}

engine::Task<> WordGuessPanel::DelayShowInputWords(engine::CancellationToken token) {
    co_await engine::NextFrame(token);
    // A cancelled token can mean that CreateGame ran again during the frame, and then this game is
    // no longer the one to show.
    if (token.IsCancellationRequested() || !_cacheData) co_return;
    _game = std::move(*_cacheData);
    // A moved-from optional still holds a value; without the reset, the next CreateGame would take
    // its game for a restored one.
    _cacheData.reset();
    if (WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get()) keys->Refresh();
    // Shows the board again from the restored rows; CreateGame had drawn it from the blank game.
    if (WordGuessWordBoard* board = WordGuessWordBoard_WordGuessWordBoard.Get()) board->Init(_game);
    InitKeyBoard();
    // Only opens the prompt. The state stays at Pause until an event brings the answer.
    hub::GameHelper::OpenRecoverGame(hub::GameType::WordGuess);
}

void WordGuessPanel::InitKeyBoard() {
    RefreshSubmitBtn();
    if (WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get()) keys->RefreshItem(_game.Submitted());
}

void WordGuessPanel::RefreshSubmitBtn() {
    WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get();
    // The check also builds the valid-guess list at the first opening.
    const bool isWord = IsWord(_game.RowText());
    if (keys) keys->SetSubmitBtn(_game.IsCanSubmit(), isWord);
}

void WordGuessPanel::OnKeyBoardKeyClick(const std::string& key) {
    // The first test covers pauses and finished games, the second the time while a submitted row
    // is being shown.
    if (gameState != hub::GameState::Gaming || !_isCanClick) return;
    if (key == "OK") {
        Submit();
        return;
    }
    // Letters and DEL both go to Type, and the row is redrawn only when it returns true.
    if (_game.Type(key)) {
        if (WordGuessWordBoard* board = WordGuessWordBoard_WordGuessWordBoard.Get()) board->ShowRow(_game);
    }
    RefreshSubmitBtn();
}

// Lets _game judge the row first and then shows the outcome, so the board and the callback read a
// game that has already moved on.
void WordGuessPanel::Submit() {
    WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get();
    WordGuessWordBoard* board = WordGuessWordBoard_WordGuessWordBoard.Get();
    const WordGuessGame::SubmitResult result = _game.Submit(IsWord);
    // Leaves before the keys are locked, as nothing on this path would unlock them.
    if (result == WordGuessGame::SubmitResult::NotFull) return;  // only a full row goes in
    _isCanClick = false;
    // False and true together select the plain label and the default animation while the row is
    // judged on the board.
    if (keys) keys->SetSubmitBtn(false, true);
    if (result == WordGuessGame::SubmitResult::NotAWord) {
        hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundWordGuessFailed);
        hub::VibrateHelper::Vibrate(0.5f, 0.5f, 0.5f);
        if (keys) keys->WrongSubmitBtn();
        // A rejected row gets its unlocking here; for an accepted one it is left to
        // RefreshKeyBoard.
        EnableClickAfter(kRejectSeconds, m_GameCts.Token()).Forget();
    }
    // The keys are not coloured here but in the callback, so the board decides when they show the
    // verdicts.
    if (board) board->Submit(_game, result, [this] { RefreshKeyBoard(); });
}

// Does what InitKeyBoard does, then unlocks the keys after kNextSeconds.
void WordGuessPanel::RefreshKeyBoard() {
    RefreshSubmitBtn();
    if (WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get()) keys->RefreshItem(_game.Submitted());
    EnableClickAfter(kNextSeconds, m_GameCts.Token()).Forget();
}

engine::Task<> WordGuessPanel::EnableClickAfter(float seconds, engine::CancellationToken token) {
    co_await engine::Delay(seconds, token);
    // After a cancel the flag belongs to the next game, which may have closed it for a submit of
    // its own.
    if (!token.IsCancellationRequested()) _isCanClick = true;
}

engine::Task<> WordGuessPanel::ShowGameResult(bool isWin) {
    co_await engine::Delay(kResultSeconds);
    GameOver(isWin);
}

void WordGuessPanel::OnBackClick() {
    // Written under the same difficulty that RecoveryGame reads at the next opening.
    if (gameState == hub::GameState::Gaming && _game.CanSave()) hub::SaveData::SaveWordGuessCache(difficulty, _game.ToCache());
    ToHome(true);
    hub::Links().LogEvent("Guess_Gamepage_Click_Return");
}

// Only asks the player: the current game stays untouched until OnRestartGameEvent. With nothing
// worth saving, the button does nothing.
void WordGuessPanel::OnResetClick() {
    if (gameState != hub::GameState::Gaming || !_game.CanSave()) return;
    hub::GameHelper::OpenRestartGame(hub::GameType::WordGuess);
    hub::Links().LogEvent("Guess_Gamepage_Click_Restart");
}

void WordGuessPanel::InitEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WordGuessPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &WordGuessPanel::OnResetClick));
    if (WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get()) {
        // The keyboard's list accepts duplicates, unlike AddUnique above, so without clearing, a
        // second InitEvents would handle each press twice.
        keys->ClearOnClickKeyActions();
        keys->AddOnClickKeyAction([this](const std::string& key) { OnKeyBoardKeyClick(key); });
    }
    Bus().Register(WordGuessEvent::WordGuessShowResult, fw::OnEvent::Bind(this, &WordGuessPanel::OnWordGuessShowResultEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &WordGuessPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &WordGuessPanel::OnRestartGameEvent));
    Bus().Register(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &WordGuessPanel::OnPlayNext));
    Bus().Register(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &WordGuessPanel::OnNewPuzzleEvent));
    Bus().Register(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &WordGuessPanel::OnContinueGameEvent));
}

// Mirrors InitEvents entry by entry. A handler added there needs its counterpart here, or the bus
// would keep a delegate to a panel that has gone.
void WordGuessPanel::RemoveEvents() {
    if (fw::MyButton* b = Back.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &WordGuessPanel::OnBackClick));
    if (fw::MyButton* b = Reset.Get()) b->onClick.Remove(engine::BindDelegate<void()>(this, &WordGuessPanel::OnResetClick));
    if (WordGuessKeyBoard* keys = KeyBoard_WordGuessKeyBoard.Get()) keys->ClearOnClickKeyActions();
    Bus().UnRegister(WordGuessEvent::WordGuessShowResult, fw::OnEvent::Bind(this, &WordGuessPanel::OnWordGuessShowResultEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &WordGuessPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::ReStart, fw::OnEvent::Bind(this, &WordGuessPanel::OnRestartGameEvent));
    Bus().UnRegister(hub::GameEvent::PlayNext, fw::OnEvent::Bind(this, &WordGuessPanel::OnPlayNext));
    Bus().UnRegister(hub::GameEvent::NewPuzzle, fw::OnEvent::Bind(this, &WordGuessPanel::OnNewPuzzleEvent));
    Bus().UnRegister(hub::GameEvent::ContinueGame, fw::OnEvent::Bind(this, &WordGuessPanel::OnContinueGameEvent));
}

void WordGuessPanel::OnWordGuessShowResultEvent(int /*key*/, fw::EventParams args) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing
    // or odd argument counts as a loss.
    const bool* win = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    // Not awaited, so the finish is logged at once and the result follows after kResultSeconds.
    ShowGameResult(win && *win).Forget();
    hub::Links().LogEvent("Guess_Gamepage_Level_Finish", "difficulty", hub::DifficultyParam(difficulty));
}

void WordGuessPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

// Restarting does not replay the same word: InitGameConfig looks for a save and otherwise draws a
// new answer.
void WordGuessPanel::OnRestartGameEvent(int /*key*/, fw::EventParams /*args*/) {
    InitGameConfig();
    CreateGame();
    ShowInterstitialAd();
}

void WordGuessPanel::OnPlayNext(int /*key*/, fw::EventParams /*args*/) {
    InitGameConfig();
    CreateGame();
    ShowInterstitialAd();
}

// The same start as OnPlayNext, but without an ad.
void WordGuessPanel::OnNewPuzzleEvent(int /*key*/, fw::EventParams /*args*/) {
    InitGameConfig();
    CreateGame();
}

// Nothing is rebuilt, since DelayShowInputWords has already put the restored game in place;
// lifting the pause is enough to let keys through.
void WordGuessPanel::OnContinueGameEvent(int /*key*/, fw::EventParams /*args*/) { UpdateGameState(hub::GameState::Gaming); }

}  // namespace games::wordguess
