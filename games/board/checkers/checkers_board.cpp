/*
 * Runs a checkers game on screen: `_game` holds the rules' position and `_map` the piece objects
 * that mirror it. A tap on a piece sets `_select`, and a tap on a cell starts MoveChess, which
 * glides the piece, then updates both and lets CheckNeedUpdateTurn end the game, continue a
 * capture or pass the turn. BotTurn feeds its moves through the same MoveChess. Since these steps
 * wait, `_moving`, `_undoing` and the panel's state hold back input meanwhile, and CreateGame
 * cancels the routines of the game before. Init has to come before CreateGame.
 */
#include "games/board/checkers/checkers_board.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "games/board/checkers/checkers_ai_helper.h"
#include "games/board/checkers/checkers_helper.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/vibrate_helper.h"

namespace games::checkers {
namespace {

void LogEvent(const std::string& name) { hub::Links().LogEvent(name); }
void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

void Show(engine::Component* c, bool on) {
    if (c) c->Owner().SetActive(on);
}

// The anchored position that puts `rect`'s pivot on the world point (its layout keeps the
// anchored position, so pieces are placed and glided through it).
engine::Vector2 AnchoredFor(const engine::RectTransform& rect, engine::Vector3 world) {
    const engine::Transform* parent = rect.Parent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // The offset between local and anchored position, taken from where the rect is now. With local
    // (50, 20) and anchored (10, 0) it is (40, 20), so a target at local (90, 20) becomes anchored
    // (50, 0).
    const engine::Vector2 reference = rect.LocalPosition().xy() - rect.AnchoredPosition();
    return local.xy() - reference;
}

void PlaceAt(CheckersChess& piece, engine::Vector3 world) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&piece.GetTransform())) {
        rect->SetAnchoredPosition(AnchoredFor(*rect, world));
    } else {
        piece.GetTransform().SetPosition(world);
    }
}

void GlideTo(CheckersChess& piece, engine::Vector3 world, float seconds) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&piece.GetTransform());
    // Without a rect the piece jumps to its place at once; the callers wait the full time all the
    // same.
    if (!rect) {
        piece.GetTransform().SetPosition(world);
        return;
    }
    engine::Tweens::To<engine::Vector2>(
        *rect, [rect] { return rect->AnchoredPosition(); }, [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); },
        AnchoredFor(*rect, world), seconds);
}

}  // namespace

const engine::TypeInfo& CheckersBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<CheckersBoard>("CheckersBoard", &engine::Behaviour::StaticType())
                                             .Field("grid", &CheckersBoard::grid)
                                             .Field("chessParent", &CheckersBoard::chessParent)
                                             .Field("chess", &CheckersBoard::chess)
                                             .Field("redContinuousEat", &CheckersBoard::redContinuousEat)
                                             .Field("blueContinuousEat", &CheckersBoard::blueContinuousEat)
                                             .Field("draw", &CheckersBoard::draw)
                                             .Field("redFinishedMove", &CheckersBoard::redFinishedMove)
                                             .Field("blueFinishedMove", &CheckersBoard::blueFinishedMove)
                                             .Field("drawButton", &CheckersBoard::drawButton);
    return info;
}

void CheckersBoard::Init(hub::SubGameBasePanel& panel) {
    _panel = panel;
    if (CheckersGrid* g = grid.Get()) g->Init();
    // Init may be called again: the panel and the grid are refreshed each time, the listeners are
    // hooked once.
    if (_hooked) return;
    _hooked = true;
    if (CheckersGrid* g = grid.Get()) g->OnGridItemClick.AddUnique(engine::BindDelegate<void(Point)>(this, &CheckersBoard::OnGridItemClick));
    if (fw::MyButton* b = redFinishedMove.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &CheckersBoard::OnRedFinishedMoveClick));
    if (fw::MyButton* b = blueFinishedMove.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &CheckersBoard::OnBlueFinishedMoveClick));
    if (fw::MyButton* b = drawButton.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &CheckersBoard::OnDrawClick));
    // The template stays hidden, which is why CreatePiece switches each copy on.
    if (CheckersChess* original = chess.Get()) original->Owner().SetActive(false);
}

void CheckersBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

RandomDraw& CheckersBoard::Random() {
    // Made on first use, so a draw given to SetRandomDraw earlier is kept; giving null goes back
    // to the engine's draw at the next choice.
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

bool CheckersBoard::IsBot() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel && panel->gameModel == hub::GameModel::Bot;
}

hub::GameState CheckersBoard::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    // With no panel the state is None, so the handlers that ask for Gaming refuse input.
    return panel ? panel->gameState : hub::GameState::None;
}

void CheckersBoard::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

engine::CancellationToken CheckersBoard::Token() const { return _cts ? _cts->Token() : engine::CancellationToken(); }

// Off-board coordinates give null, so callers need no range check of their own.
CheckersChess* CheckersBoard::GetChess(int x, int y) const { return IsOnBoard({x, y}) ? _map[x][y].Get() : nullptr; }

std::vector<CheckersChess*> CheckersBoard::Pieces() const {
    std::vector<CheckersChess*> out;
    const engine::RectTransform* parent = chessParent.Get();
    if (!parent) return out;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        // A destroyed piece can still hang under the parent for a while; it must not be counted or
        // marked again.
        if (!child || child->Owner().IsDestroyRequested()) continue;
        if (auto* piece = child->Owner().GetComponent<CheckersChess>()) out.push_back(piece);
    }
    return out;
}

bool CheckersBoard::DrawShown() const {
    const engine::RectTransform* offer = draw.Get();
    return offer && offer->Owner().ActiveSelf();
}

void CheckersBoard::DestroyPieces() {
    for (CheckersChess* piece : Pieces()) engine::Destroy(&piece->Owner());
    // The cells are emptied at once, so GetChess does not hand out pieces that are about to go.
    _map = {};
}

void CheckersBoard::ResetBoard() {
    _game = CheckersGame();
    _select.reset();
    // A routine cancelled in one of its waits does not reach the line that clears its flag.
    // Without this reset a stale `_moving` or `_undoing` would block all input in the new game.
    _playedGame = _handler = _undoing = _moving = _showDraw = false;
    if (CheckersGrid* g = grid.Get()) g->Reset();
    ShowDraw(false);
    Show(redContinuousEat.Get(), false);
    Show(blueContinuousEat.Get(), false);
    DestroyPieces();
}

CheckersChess* CheckersBoard::CreatePiece(Point p, Piece piece) {
    const CheckersChess* original = chess.Get();
    engine::RectTransform* parent = chessParent.Get();
    const CheckersGrid* g = grid.Get();
    // Without these bindings the piece stays in `_game` but has no object, so the other methods
    // have to cope with a null from GetChess.
    if (!original || !parent || !g) {
        engine::log::Error("CheckersBoard: no piece template, parent or grid: the piece on ({}, {}) is not shown", p.x, p.y);
        return nullptr;
    }
    engine::SceneObject& copy = engine::Instantiate(original->Owner(), &parent->Owner(), false);
    copy.SetName("Chess");
    copy.SetActive(true);
    CheckersChess* made = copy.GetComponent<CheckersChess>();
    if (!made) return nullptr;
    made->Init(p.x, p.y, piece.red);
    if (piece.king) made->UpdateToKing();
    PlaceAt(*made, g->GetPointPosition(p.x, p.y));
    made->OnChessClick.AddUnique(engine::BindDelegate<void(CheckersChess*)>(this, &CheckersBoard::OnChessClick));
    made->PlayEnterAnim();
    _map[p.x][p.y] = *made;
    return made;
}

void CheckersBoard::PlacePieces() {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (const std::optional<Piece> piece = _game.Get({x, y})) CreatePiece({x, y}, *piece);
        }
    }
}

void CheckersBoard::CreateGame() {
    // The old token is cancelled before a new source is taken; otherwise a move, an undo or a
    // computer turn still waiting would wake up and act on the new game.
    if (hub::SubGameBasePanel* panel = _panel.Get()) {
        panel->CancelTask(_cts);
        _cts = panel->GetCancellationTokenSource();
    }
    CreateGameRoutine(Token()).Forget();
}

engine::Task<> CheckersBoard::CreateGameRoutine(engine::CancellationToken token) {
    ResetBoard();
    if (IsBot()) {
        // IsBot() is true only while the panel exists, so the pointer needs no check here.
        const hub::GameDifficulty difficulty = _panel.Get()->difficulty;
        const std::optional<CheckersCache> cache = hub::SaveData::GetCheckersCache<CheckersCache>(difficulty);
        hub::SaveData::CleanCheckersCache(difficulty);  // a restored game is not kept in the store
        if (cache && !cache->chesses.empty()) {
            std::string fault;
            std::optional<CheckersGame> restored = CheckersGame::FromCache(*cache, &fault);
            if (restored) {
                co_await RestoreRoutine(std::move(*restored), cache->isPlayed, token);
                co_return;
            }
            // The store was cleared before the save was examined, so a damaged save is reported
            // once and not met again at the next start.
            engine::log::Error("CheckersBoard: the saved {} game is damaged ({}); a new game starts",
                               hub::DifficultyParam(difficulty), fault);
        }
    }
    SetPanelState(hub::GameState::None);
    UpdateUndoState.Invoke(false);
    UpdateScore.Invoke(kPiecesPerSide, kPiecesPerSide);
    co_await engine::Delay(kSetUpDelay, token);
    _game = CheckersGame::New();
    PlacePieces();
    // The state is still None here: the turn and the capture marks show already, but taps are
    // refused until Gaming is set after kStartDelay.
    ChangedTurn();
    co_await engine::Delay(kStartDelay, token);
    SetPanelState(hub::GameState::Gaming);
    if (IsBot()) {
        hub::Links().LogEvent("CHECKERS_Gamepage_Computer_Start", "difficulty", hub::DifficultyParam(_panel.Get()->difficulty));
    } else {
        LogEvent("CHECKERS_Gamepage_Friend_Start");
    }
}

engine::Task<> CheckersBoard::RestoreRoutine(CheckersGame restored, bool played, engine::CancellationToken token) {
    SetPanelState(hub::GameState::None);
    _game = std::move(restored);
    // SaveGame stores nothing for an unplayed game and the store has just been cleared, so the
    // flag must come back with the position for the game to be saved again without a further move.
    _playedGame = played;
    UpdateUndoState.Invoke(!_game.History().empty());
    UpdateScore.Invoke(_game.RedCount(), _game.BlueCount());
    co_await engine::Delay(kSetUpDelay, token);
    PlacePieces();
    CountChess();
    // The side to move (already passed on when the game was saved inside a capture) without the
    // change of turn, so the computer does not start under the prompt.
    UpdateTurn.Invoke(_game.IsRedTurn(), true);
    co_await engine::Delay(kStartDelay, token);
    // The game rests in Pause, where taps and undo are refused, until the prompt is answered;
    // OnContinueGame then takes up the turn.
    SetPanelState(hub::GameState::Pause);
    ShowRecoveryGame.Invoke();
}

void CheckersBoard::OnContinueGame() {
    if (_game.DrawDue() && IsBot()) {
        if (!_showDraw) LogEvent("CHECKERS_Gamepage_Draw_Show");
        _showDraw = true;
        ShowDraw(true);
    }
    UpdateTurn.Invoke(_game.IsRedTurn(), false);
    UpdateCanEatChess();
    // BotTurn looks at the state after kBotThinkDelay, so the page has to be Gaming by then or the
    // computer makes no move.
    if (IsBot() && !_game.IsRedTurn()) BotTurn(Token()).Forget();
}

void CheckersBoard::OnChessClick(CheckersChess* piece) {
    if (!piece || PanelState() != hub::GameState::Gaming) return;
    if (IsBot() && !_game.IsRedTurn()) return;
    // The piece's white flag stands for the red side, as CreatePiece passes `red` to Init. The two
    // values must therefore be equal for a piece of the side to move.
    if (_undoing || _moving || piece->IsWhite() != _game.IsRedTurn()) return;
    const Point p{piece->X(), piece->Y()};
    if (!_game.CanSelect(p)) return;  // no legal move, or a capture is being continued
    _handler = true;
    _select = p;
    piece->PlaySelectAnim();
    UpdateSelectState();
    PlaySound(hub::Constants::SoundCheckesSelect);
}

void CheckersBoard::OnGridItemClick(Point point) {
    if (PanelState() != hub::GameState::Gaming || (IsBot() && !_game.IsRedTurn())) return;
    // `_handler` is set by a selection or by a capture that goes on, and cleared when a move
    // starts, so a tap on a cell counts once per choice.
    if (!_handler || !_select || _undoing || _moving || !_game.CanPlay(*_select, point)) return;
    ClearAllStates();
    MoveChess(point, Token()).Forget();
}

void CheckersBoard::UpdateSelectState() {
    CheckersGrid* g = grid.Get();
    if (!g) return;
    // The marks of the piece selected before are removed first, and with no selection the grid
    // just stays clear. The marks only guide the player; OnGridItemClick asks the game itself
    // whether a move may be played.
    g->Reset();
    if (!_select) return;
    for (const Point to : CheckersHelper::Targets(_game.GetMap(), *_select)) g->UpdateCanMove(to.x, to.y);
}

void CheckersBoard::UpdateCanEatChess() {
    const std::vector<Point> capturers = _game.Capturers();
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            CheckersChess* piece = GetChess(x, y);
            if (!piece) continue;
            // Each piece is either marked or unmarked, so marks left from the previous turn go
            // away without a separate clearing.
            const bool can = std::find(capturers.begin(), capturers.end(), Point{x, y}) != capturers.end();
            if (can) {
                piece->ShowCanEat();
            } else {
                piece->HideCanEat();
            }
        }
    }
}

// Clears what is shown, not what is chosen: `_select`, `_handler` and the draw offer stay.
// OnGridItemClick and BotTurn rely on this, as MoveChess still reads `_select` afterwards.
void CheckersBoard::ClearAllStates() {
    Show(redContinuousEat.Get(), false);
    Show(blueContinuousEat.Get(), false);
    if (CheckersGrid* g = grid.Get()) g->Reset();
    for (CheckersChess* piece : Pieces()) piece->HideCanEat();
}

void CheckersBoard::ShowCheckMoveFinished() {
    // Lets the player tap the next landing cell directly, without selecting the piece again.
    // Against the computer blue gets no prompt, since BotTurn plays its chain by itself.
    _handler = true;
    if (_game.IsRedTurn()) {
        Show(redContinuousEat.Get(), true);
    } else if (!IsBot()) {
        Show(blueContinuousEat.Get(), true);
    }
}

void CheckersBoard::ShowDraw(bool on) { Show(draw.Get(), on); }

void CheckersBoard::CountChess() { UpdateScore.Invoke(_game.RedCount(), _game.BlueCount()); }

// Plays one step or jump from `_select` to `to`. The glide comes first and `_game` changes after
// it, so a move cancelled or refused meanwhile leaves the position as it was. The piece objects
// follow the new position, and CheckNeedUpdateTurn decides what comes next.
engine::Task<> CheckersBoard::MoveChess(Point to, engine::CancellationToken token) {
    if (!_select) co_return;
    const Point from = *_select;
    CheckersChess* piece = GetChess(from.x, from.y);
    const CheckersGrid* g = grid.Get();
    if (!piece || !g) co_return;
    _moving = true;
    _playedGame = true;
    _handler = false;
    GlideTo(*piece, g->GetPointPosition(to.x, to.y), kMoveSeconds);
    const Point eaten = CheckersHelper::GetEatChess(from, to);
    if (CheckersChess* taken = GetChess(eaten.x, eaten.y)) {
        taken->PlayEatChessAnim();
        hub::VibrateHelper::Vibrate();
    }
    PlaySound(hub::Constants::SoundCheckesEat);
    co_await engine::Delay(kMoveSeconds, token);

    // A draw taken during the glide ended the game: the move does not count.
    const std::optional<CheckersGame> next =
        PanelState() == hub::GameState::Finished ? std::nullopt : _game.Play(from, to);
    if (!next) {
        _moving = false;
        co_return;
    }
    // Read before `_game` is replaced: comparing it with the rank on `to` tells a man crowned by
    // this move from a piece that was king already, which must not get the crown effects again.
    const bool wasKing = _game.Get(from)->king;
    _game = *next;
    UpdateUndoState.Invoke(true);
    // The taken piece was only animated so far; it is removed now that the game has accepted the
    // move.
    if (CheckersChess* taken = GetChess(eaten.x, eaten.y)) {
        engine::Destroy(&taken->Owner());
        _map[eaten.x][eaten.y] = {};
    }
    // Looked up again after the wait.
    piece = GetChess(from.x, from.y);
    _map[from.x][from.y] = {};
    if (piece) {
        _map[to.x][to.y] = *piece;
        piece->UpdatePoint(to.x, to.y);
        if (!wasKing && _game.Get(to)->king) {
            piece->UpdateToKing();
            hub::VibrateHelper::Vibrate();
            PlaySound(hub::Constants::SoundCheckersKing);
        }
    }
    if (eaten != kNoPoint) {
        // A capture withdraws the draw offer. With `_showDraw` cleared, a later offer is logged as
        // a new one.
        ShowDraw(false);
        _showDraw = false;
        _select = to;
    } else {
        _select.reset();
    }
    _moving = false;
    CountChess();
    CheckNeedUpdateTurn();
}

void CheckersBoard::CheckNeedUpdateTurn() {
    // The end is tested first, so a finished game starts no further turn. Next comes a capture
    // that must go on, which keeps the turn with the same side; otherwise the turn passes.
    if (const std::optional<CheckersGame::End>& end = _game.GetEnd()) {
        EndGame(*end);
        return;
    }
    if (_game.Continuing()) {
        _select = *_game.Continuing();
        UpdateSelectState();
        UpdateCanEatChess();
        ShowCheckMoveFinished();
        return;
    }
    _select.reset();
    ChangedTurn();
}

void CheckersBoard::EndGame(const CheckersGame::End& end) {
    hub::SubGameBasePanel* panel = _panel.Get();
    _handler = false;
    ClearAllStates();
    if (!panel) return;
    // With winFlag the panel is told just whether red won. Otherwise Finished is set here first
    // and the result is given from red's side, so a win for blue is Lost.
    if (end.winFlag) {
        panel->GameOver(end.redWins);
    } else {
        SetPanelState(hub::GameState::Finished);
        panel->GameOver(end.redWins ? hub::GameResult::Win : hub::GameResult::Lost);
    }
}

void CheckersBoard::ChangedTurn() {
    if (_game.DrawDue() && IsBot()) {
        // ChangedTurn comes here each turn while the draw stays due; the flag keeps the event to
        // one entry per offer.
        if (!_showDraw) LogEvent("CHECKERS_Gamepage_Draw_Show");
        _showDraw = true;
        ShowDraw(true);
    }
    UpdateTurn.Invoke(_game.IsRedTurn(), false);
    UpdateCanEatChess();
    if (IsBot() && !_game.IsRedTurn()) BotTurn(Token()).Forget();
}

void CheckersBoard::FinishMove(bool red) {
    // `red` names the side whose button was tapped, so the other side's button does nothing.
    // Against the computer blue's button is refused as well.
    if (PanelState() != hub::GameState::Gaming || _moving || _undoing || _game.IsRedTurn() != red) return;
    if (red == false && IsBot()) return;
    const std::optional<CheckersGame> next = _game.FinishMove();
    // An empty answer means the turn cannot be given up now; the selection and the marks then stay
    // untouched.
    if (!next) return;
    _handler = false;
    _select.reset();
    ClearAllStates();
    _game = *next;
    ChangedTurn();
}

void CheckersBoard::OnRedFinishedMoveClick() { FinishMove(true); }
void CheckersBoard::OnBlueFinishedMoveClick() { FinishMove(false); }

void CheckersBoard::OnDrawClick() {
    // Only once, while the game is on: the computer's next step sees Finished and stops.
    if (PanelState() != hub::GameState::Gaming || !IsBot()) return;
    SetPanelState(hub::GameState::Finished);
    ShowDraw(false);
    _handler = false;
    ClearAllStates();
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(hub::GameResult::Draw);
    LogEvent("CHECKERS_Gamepage_Click_Draw");
}

engine::Task<> CheckersBoard::BotTurn(engine::CancellationToken token) {
    co_await engine::Delay(kBotThinkDelay, token);
    // Checked again after the wait, in which the game may have been paused, drawn or ended.
    if (PanelState() != hub::GameState::Gaming || _game.IsRedTurn() || _game.GetEnd()) co_return;
    const hub::SubGameBasePanel* panel = _panel.Get();
    const std::vector<Point> moves =
        CheckersAIHelper::GetBotMoveChess(_game.GetMap(), panel ? panel->difficulty : hub::GameDifficulty::Easy, Random());
    if (moves.size() < 2) co_return;
    _select = moves[0];
    // moves[0] is the start, so the landings begin at 1. For (5, 0), (3, 2), (1, 4) the first pass
    // jumps to (3, 2); CheckNeedUpdateTurn then sets `_select` to that cell, and the second pass
    // jumps on from there to (1, 4).
    for (std::size_t k = 1; k < moves.size(); ++k) {
        if (PanelState() != hub::GameState::Gaming || _game.IsRedTurn() || _game.GetEnd()) break;
        ClearAllStates();
        MoveChess(moves[k], token).Forget();
        // The pause has to outlast the glide: MoveChess updates `_game` and `_select` only after
        // kMoveSeconds, and the next pass needs both. kBotMinPause must therefore stay above
        // kMoveSeconds.
        co_await engine::Delay(Random().Range(kBotMinPause, kBotMaxPause), token);
    }
}

bool CheckersBoard::CanUndo() const {
    // Against the computer undo belongs to red's turn, so it cannot cut into a computer move that
    // is being thought out or played.
    if (IsBot() && !_game.IsRedTurn()) return false;
    if (_moving || _undoing || PanelState() != hub::GameState::Gaming) return false;
    return !_game.History().empty();
}

void CheckersBoard::Undo() {
    if (!CanUndo()) return;
    _undoing = true;  // at once: a second tap in this frame is refused
    UndoRoutine(Token()).Forget();
}

engine::Task<> CheckersBoard::UndoRoutine(engine::CancellationToken token) {
    _select.reset();
    _handler = false;
    ClearAllStates();
    // Undo returns the earlier position together with the moves to take back. `_game` keeps the
    // old position until they have been shown, while `_undoing` holds back input.
    std::optional<CheckersGame::Undone> undone = _game.Undo();
    if (!undone) {
        _undoing = false;
        co_return;
    }
    const CheckersGrid* g = grid.Get();
    for (const CheckersHistory& record : undone->records) {
        // The piece is looked up where the record says it landed, so the records must come latest
        // first: a chain (5, 0), (3, 2), (1, 4) goes back from (1, 4) to (3, 2), then to (5, 0).
        CheckersChess* piece = GetChess(record.toX, record.toY);
        if (piece && g) {
            // The captured piece comes back with the colour opposite to the mover's and the rank
            // it had when taken.
            if (record.isEat) CreatePiece({record.eatX, record.eatY}, Piece{!record.isWhite, record.isEatKing});
            // The last sibling is drawn on top, so the piece glides over the others, including the
            // one just put back; hence this follows CreatePiece.
            piece->GetTransform().SetAsLastSibling();
            GlideTo(*piece, g->GetPointPosition(record.fromX, record.fromY), kUndoStepSeconds);
            _map[record.toX][record.toY] = {};
            _map[record.fromX][record.fromY] = *piece;
            piece->UpdatePoint(record.fromX, record.fromY);
            if (!record.isKing) piece->Reset();
        }
        co_await engine::Delay(kUndoStepSeconds, token);
    }
    _game = std::move(undone->game);
    // The earlier position can lie inside a chain of captures. The piece is then selected again
    // and the prompt returns, so the player can jump on or stop there.
    if (_game.Continuing()) {
        _select = *_game.Continuing();
        UpdateSelectState();
        ShowCheckMoveFinished();
    }
    UpdateCanEatChess();
    CountChess();
    // Nothing here starts a computer turn, so against the computer the earlier position has to be
    // one where red moves. `_undoing` stays set through this last wait, and the undo button is
    // refreshed after it is cleared.
    co_await engine::Delay(kUndoEndDelay, token);
    _undoing = false;
    UpdateUndoState.Invoke(!_game.History().empty());
}

void CheckersBoard::SaveGame() {
    if (PanelState() != hub::GameState::Gaming || !_playedGame || !IsBot()) return;
    // During a glide this stores the position before the move, since `_game` changes only at its
    // end. IsBot() above ensures that the panel exists.
    hub::SaveData::SaveCheckersCache(_panel.Get()->difficulty, _game.ToCache(_playedGame));
}

bool CheckersBoard::HasCache() const {
    if (!IsBot()) return false;
    const std::optional<CheckersCache> cache = hub::SaveData::GetCheckersCache<CheckersCache>(_panel.Get()->difficulty);
    // A save without pieces counts as none, the same test CreateGameRoutine makes; unlike there,
    // the save stays in the store.
    return cache && !cache->chesses.empty();
}

}  // namespace games::checkers
