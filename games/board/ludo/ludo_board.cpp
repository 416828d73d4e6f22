/*
 * Runs a ludo match on screen: the rules live in the value _game, and pieces, dice and buttons
 * follow it through timed coroutines. A turn goes from BeginTurn through ChangeTurnRoutine,
 * ShowRoll, RollRoutine and DiceOutcome to PlayChessMove and MoveRoutine, which leads to another
 * roll, the next turn or the end; BotRoll and BotMove stand in for the computer's clicks. _game is
 * replaced as soon as a result is known, while _dict (cell key to the pieces there) and the
 * pieces' own indices catch up step by step. _isRolled and _moving hold input back meanwhile. Init
 * comes first, since it supplies the panel.
 */
#include "games/board/ludo/ludo_board.h"

#include <algorithm>
#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "framework/util/log.h"
#include "games/board/ludo/ludo_dice.h"
#include "games/board/ludo/ludo_helper.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/base/game_board_utilities.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::ludo {
namespace {

using hub::GameBoardUtilities;

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

// A null component is skipped, so callers can pass an unset reference's Get() straight in.
void Show(engine::Component* c, bool on) {
    if (c) c->Owner().SetActive(on);
}

engine::RectTransform* RectOf(engine::Component& c) { return dynamic_cast<engine::RectTransform*>(&c.GetTransform()); }

// UI pieces are placed by anchored position, the same property GlideTo animates; a piece without a
// RectTransform takes the world point directly.
void PlaceAt(LudoChess& piece, engine::Vector3 world) {
    if (engine::RectTransform* rect = RectOf(piece)) {
        rect->SetAnchoredPosition(GameBoardUtilities::AnchoredPositionFor(*rect, world));
    } else {
        piece.GetTransform().SetPosition(world);
    }
}

// Glides the piece's anchored position to the world point over `seconds`, after `delay`.
void GlideTo(LudoChess& piece, engine::Vector3 world, float seconds, float delay = 0) {
    engine::RectTransform* rect = RectOf(piece);
    // With no RectTransform there is nothing to tween: the piece jumps at once, and both seconds
    // and delay are ignored.
    if (!rect) {
        piece.GetTransform().SetPosition(world);
        return;
    }
    fw::TweenKit::DoAnchorPos(*rect, GameBoardUtilities::AnchoredPositionFor(*rect, world), seconds).SetDelay(delay);
}

const engine::Camera* UICamera() {
    if (fw::UIMgr* ui = fw::UIMgr::S()) {
        if (fw::UIRoot* root = ui->uiRoot()) return root->uiCamera();
    }
    return nullptr;
}

}  // namespace

const engine::TypeInfo& LudoBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LudoBoard>("LudoBoard", &engine::Behaviour::StaticType())
                                             .Field("grid", &LudoBoard::grid)
                                             .Field("chess", &LudoBoard::chess)
                                             .Field("redRoll", &LudoBoard::redRoll)
                                             .Field("blueRoll", &LudoBoard::blueRoll)
                                             .Field("redRollCanvas", &LudoBoard::redRollCanvas)
                                             .Field("blueRollCanvas", &LudoBoard::blueRollCanvas)
                                             .Field("redDice", &LudoBoard::redDice)
                                             .Field("blueDice", &LudoBoard::blueDice)
                                             .Field("redStar", &LudoBoard::redStar)
                                             .Field("blueStar", &LudoBoard::blueStar)
                                             .Field("redMessage", &LudoBoard::redMessage)
                                             .Field("blueMessage", &LudoBoard::blueMessage)
                                             .Field("redRollArea", &LudoBoard::redRollArea)
                                             .Field("blueRollArea", &LudoBoard::blueRollArea)
                                             .Field("chessParent", &LudoBoard::chessParent)
                                             .Field("redPoints", &LudoBoard::redPoints)
                                             .Field("bluePoints", &LudoBoard::bluePoints)
                                             .Field("anim", &LudoBoard::anim);
    return info;
}

// May be called again with another panel: the panel and grid are set up afresh, but _hooked keeps
// the button listeners from being added twice. The template piece is hidden because only its
// copies are played with.
void LudoBoard::Init(hub::SubGameBasePanel& panel) {
    _panel = panel;
    if (LudoRoadGrid* g = grid.Get()) g->Init();
    if (LudoChess* original = chess.Get()) original->Owner().SetActive(false);
    if (_hooked) return;
    _hooked = true;
    if (fw::MyButton* b = redRoll.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &LudoBoard::OnRedRollClick));
    if (fw::MyButton* b = blueRoll.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &LudoBoard::OnBlueRollClick));
}

// Takes ownership of the source. Passing null makes Random() create an engine-backed one at its
// next use.
void LudoBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

RandomDraw& LudoBoard::Random() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

bool LudoBoard::IsBot() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel && panel->gameModel == hub::GameModel::Bot;
}

// Without a live panel the state is None, so every handler here that demands Gaming does nothing.
hub::GameState LudoBoard::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void LudoBoard::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

int LudoBoard::SortingOrder() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->sortOrder() : 0;
}

// Coroutines take their token when they are started, so work begun under an earlier source stays
// tied to that source after CreateGame replaces it.
engine::CancellationToken LudoBoard::Token() const { return _cts ? _cts->Token() : engine::CancellationToken(); }

LudoChess* LudoBoard::GetChess(bool red, int piece) const {
    if (piece < 0 || piece >= kPiecesPerSide) return nullptr;
    return (red ? _red : _blue)[static_cast<std::size_t>(piece)].Get();
}

bool LudoBoard::RollShown(bool red) const {
    const fw::MyButton* b = (red ? redRoll : blueRoll).Get();
    return b && b->Owner().ActiveSelf();
}

// Skips references whose piece is gone, so the result can be shorter than the stored list. The
// order is that of the list, which is the order of arrival on the cell.
std::vector<LudoChess*> LudoBoard::PiecesOn(Cell cell) const {
    std::vector<LudoChess*> out;
    const auto it = _dict.find(cell.Key());
    if (it == _dict.end()) return out;
    for (const engine::Ref<LudoChess>& p : it->second) {
        if (LudoChess* piece = p.Get()) out.push_back(piece);
    }
    return out;
}

// The index is clamped to 0..kLastIndex to keep the array access in range. A piece at home has no
// road cell, so callers test for kHomeIndex first instead of relying on the clamp.
Cell LudoBoard::CellOf(const LudoChess& piece, int index) const {
    return RoadCells(piece.IsRed())[static_cast<std::size_t>(std::clamp(index, 0, kLastIndex))];
}

// Falls back in steps: the piece's own child point, then the group of points, then the board
// itself. The piece number must not be negative, as only the upper bound is tested.
engine::Vector3 LudoBoard::HomePoint(bool red, int piece) const {
    const engine::RectTransform* points = (red ? redPoints : bluePoints).Get();
    if (points && piece < points->ChildCount()) {
        if (const engine::Transform* point = points->GetChild(piece)) return point->Position();
    }
    return points ? points->Position() : GetTransform().Position();
}

// ---- a new game ----

void LudoBoard::CreateGame() {
    if (hub::SubGameBasePanel* panel = _panel.Get()) {
        panel->CancelTask(_cts);
        _cts = panel->GetCancellationTokenSource();
    }
    // What the last game left under way ended with its source.
    _isRolled = false;
    _moving = false;
    _lastMove.reset();
    _botNextMoveChess.reset();
    _dict.clear();
    DestroyPieces();
    ResetButtons();
    _game = _game.NextGame();
    InitChess();
    if (RecoveryGame()) {
        UpdateTurn.Invoke(_game.IsRedTurn(), true);
        UpdateScore.Invoke(_game.Score(true), _game.Score(false));
        SetPanelState(hub::GameState::Pause);
        ShowRecoveryGame.Invoke();
        return;
    }
    if (IsBot()) {
        // IsBot is true only with a live panel, so the pointer needs no test of its own here.
        hub::Links().LogEvent("LUDO_Gamepage_Computer_Start", "difficulty", hub::DifficultyParam(_panel.Get()->difficulty));
    } else {
        hub::Links().LogEvent("LUDO_Gamepage_Friend_Start");
    }
    BeginTurn();
    UpdateScore.Invoke(0, 0);
    SetPanelState(hub::GameState::Gaming);
}

void LudoBoard::DestroyPieces() {
    for (auto* side : {&_red, &_blue}) {
        for (engine::Ref<LudoChess>& p : *side) {
            if (LudoChess* piece = p.Get()) engine::Destroy(&piece->Owner());
            p = {};
        }
    }
}

void LudoBoard::ResetButtons() {
    Show(redRollArea.Get(), false), Show(blueRollArea.Get(), false);
    Show(redRoll.Get(), false), Show(blueRoll.Get(), false);
    Show(redDice.Get(), false), Show(blueDice.Get(), false);
    Show(redMessage.Get(), false), Show(blueMessage.Get(), false);
    Show(redStar.Get(), true), Show(blueStar.Get(), true);
    CleanChessState();
}

// Fills _red and _blue with copies of the template, each placed on its home point. A slot stays
// empty when the copy has no LudoChess, and GetChess then returns null for it, which is why
// callers test its result.
void LudoBoard::InitChess() {
    const LudoChess* original = chess.Get();
    engine::RectTransform* parent = chessParent.Get();
    if (!original || !parent) {
        engine::log::Error("LudoBoard: no piece template or parent: the pieces are not shown");
        return;
    }
    for (const bool red : {true, false}) {
        for (int k = 0; k < kPiecesPerSide; ++k) {
            engine::SceneObject& copy = engine::Instantiate(original->Owner(), &parent->Owner(), false);
            copy.SetName((red ? "Red_" : "Blue_") + std::to_string(k));
            // The template was hidden in Init, so each copy is switched on explicitly.
            copy.SetActive(true);
            LudoChess* piece = copy.GetComponent<LudoChess>();
            if (!piece) continue;
            piece->Init(red, k);
            piece->GetTransform().SetLocalScale({1, 1, 1});
            PlaceAt(*piece, HomePoint(red, k));
            (red ? _red : _blue)[static_cast<std::size_t>(k)] = *piece;
        }
    }
}

// Returns true only when a saved game against the computer was restored into _game and onto the
// board. On false _game is left as it was, and CreateGame goes on with a new match.
bool LudoBoard::RecoveryGame() {
    if (!IsBot()) return false;
    const hub::GameDifficulty difficulty = _panel.Get()->difficulty;
    const std::optional<LudoCache> cache = hub::SaveData::GetLudoCache<LudoCache>(difficulty);
    // Clearing comes before the checks below, so a damaged save is dropped too and cannot fail
    // again at the next start.
    hub::SaveData::CleanLudoCache(difficulty);  // a saved game is offered once
    if (!cache) return false;
    std::string fault;
    std::optional<LudoGame> restored = LudoGame::FromCache(*cache, _game.Counts(), &fault);
    if (!restored) {
        engine::log::Error("LudoBoard: the saved {} game is damaged ({}); a new game starts", hub::DifficultyParam(difficulty), fault);
        return false;
    }
    _game = std::move(*restored);
    for (const bool red : {true, false}) {
        for (int k = 0; k < kPiecesPerSide; ++k) {
            LudoChess* piece = GetChess(red, k);
            const int index = _game.Index({red, k});
            // Pieces at home already stand on their home points from InitChess and do not belong
            // in _dict.
            if (!piece || index == kHomeIndex) continue;
            piece->SetIndex(index);
            UpdateChessDict(*piece, kHomeIndex, index);
            if (LudoRoadGrid* g = grid.Get()) PlaceAt(*piece, g->GetCellWorldPosition(CellOf(*piece, index)));
        }
    }
    // Runs after all pieces are entered, since scale and offsets depend on the final count per
    // cell. The key splits back into the cell's two coordinates: 307 gives 3 and 7.
    for (const auto& entry : _dict) UpdateMultiChess({entry.first / 100, entry.first % 100}, 0.3f);
    UpdateSort();
    return true;
}

void LudoBoard::OnContinueGame() {
    if (_game.GetPhase() == Phase::Over) return;
    BeginTurn();
}

// ---- turns and rolls ----

void LudoBoard::BeginTurn() {
    _lastMove.reset();
    UpdateTurn.Invoke(_game.IsRedTurn(), false);
    ChangeTurnRoutine(Token()).Forget();
}

// Clears both sides' roll areas and dice, waits, then opens the roll for the side to move. The
// computer's remembered piece is dropped here and not in ShowRoll, so it lasts through the extra
// rolls of one turn.
engine::Task<> LudoBoard::ChangeTurnRoutine(engine::CancellationToken token) {
    _isRolled = true;  // no roll until the button is up
    Show(redRollArea.Get(), false), Show(blueRollArea.Get(), false);
    Show(redDice.Get(), false), Show(blueDice.Get(), false);
    co_await engine::Delay(kTurnDelay, token);
    const bool red = _game.IsRedTurn();
    Show(redRollArea.Get(), red), Show(blueRollArea.Get(), !red);
    ShowRoll();
    if (BotTurn()) {
        _botNextMoveChess.reset();
        BotRoll(token).Forget();
    }
}

// The button appears for a human side only; on the computer's turn just the timer below runs.
// HideRoll left the button at half size, so it grows to 1.02 in 0.1 s and settles to 1 in the next
// 0.05 s.
void LudoBoard::ShowRoll() {
    const bool red = _game.IsRedTurn();
    if (red || !IsBot()) {
        if (engine::CanvasGroup* canvas = (red ? redRollCanvas : blueRollCanvas).Get()) {
            canvas->SetAlpha(0);
            fw::TweenKit::DoFade(*canvas, 1, 0.15f);
        }
        if (fw::MyButton* b = (red ? redRoll : blueRoll).Get()) {
            b->Owner().SetActive(true);
            engine::Transform& t = b->GetTransform();
            fw::TweenKit::DoScale(t, 1.02f, 0.1f);
            fw::TweenKit::DoScale(t, 1, 0.05f).SetDelay(0.1f);
        }
    }
    RollReadyRoutine(Token()).Forget();
}

// Lowers the flag that blocks clicks in Roll, a short while after the button starts to appear.
engine::Task<> LudoBoard::RollReadyRoutine(engine::CancellationToken token) {
    co_await engine::Delay(kRollReadyDelay, token);
    _isRolled = false;
}

// Fades and shrinks the button over 0.1 s and switches it off when that time is up; switching it
// off at once would cut the animation short.
void LudoBoard::HideRoll(bool red) {
    if (engine::CanvasGroup* canvas = (red ? redRollCanvas : blueRollCanvas).Get()) {
        canvas->SetAlpha(1);
        fw::TweenKit::DoFade(*canvas, 0, 0.1f);
    }
    if (fw::MyButton* b = (red ? redRoll : blueRoll).Get()) {
        engine::Transform& t = b->GetTransform();
        t.SetLocalScale({1, 1, 1});
        fw::TweenKit::DoScale(t, 0.5f, 0.1f);
        engine::SceneObject* owner = &b->Owner();
        fw::TweenKit::Delay(0.1f, [owner] { owner->SetActive(false); }, owner);
    }
}

void LudoBoard::OnRedRollClick() { Roll(true); }
void LudoBoard::OnBlueRollClick() {
    // Against the computer blue's rolls come from BotRoll, so a click on blue's button is ignored.
    if (!IsBot()) Roll(false);
}

// Gate for button clicks: the game must be running, it must be this side's turn in the Roll phase,
// and no roll or move may be in progress. BotRoll makes its own checks and calls RollRoutine
// directly.
void LudoBoard::Roll(bool red) {
    if (PanelState() != hub::GameState::Gaming || _game.IsRedTurn() != red || _isRolled) return;
    if (_game.GetPhase() != Phase::Roll || _moving) return;
    RollRoutine(red, Token()).Forget();
}

// The value is drawn before the dice animation but reaches _game only afterwards, in DiceOutcome.
// If the token is cancelled while the dice turns, _game still stands before the roll.
engine::Task<> LudoBoard::RollRoutine(bool red, engine::CancellationToken token) {
    // Set before the first wait, so a second click during the animation is turned away in Roll.
    _isRolled = true;
    HideRoll(red);
    Show((red ? redStar : blueStar).Get(), false);
    const hub::SubGameBasePanel* panel = _panel.Get();
    const int value = LudoDice::Roll(_game, IsBot(), panel ? panel->difficulty : hub::GameDifficulty::Easy, Random());
    ShowDice(red, value);
    PlaySound(hub::Constants::SoundLudoDice);
    co_await engine::Delay(kRollSeconds, token);
    Show((red ? redStar : blueStar).Get(), true);
    DiceOutcome(value, token).Forget();
}

// Each face is a skin named P plus the value, so a 6 uses "P6". The skin is chosen before
// Initialize and the animation is started after it.
void LudoBoard::ShowDice(bool red, int value) {
    engine::SkeletonAnimation* dice = (red ? redDice : blueDice).Get();
    if (!dice) return;
    dice->Owner().SetActive(true);
    if (!dice->SetSkin("P" + std::to_string(value))) engine::log::Error("LudoBoard: the dice has no face {}", value);
    dice->Initialize();
    dice->SetAnimation(0, "animation", false);
}

engine::Task<> LudoBoard::DiceOutcome(int value, engine::CancellationToken token) {
    // Read before _game is replaced: the new state may already belong to the other side, while the
    // message and the movable marks concern the one who rolled.
    const bool red = _game.IsRedTurn();
    const std::optional<LudoGame::Rolled> rolled = _game.Roll(value);
    // A roll the rules do not accept changes nothing and starts no follow-up.
    if (!rolled) co_return;
    _game = rolled->game;
    if (value == 6) PlaySound(hub::Constants::SoundLudoDice6);
    switch (rolled->outcome) {
        case RollOutcome::ThirdSix:
            MessageRoutine(red, token).Forget();
            co_await engine::Delay(kOutcomeDelay, token);
            BeginTurn();
            break;
        case RollOutcome::Choose:
            // The turn now waits for a choice: a person picks one of the marked pieces through
            // OnPointerClick or OnChessTap, and the computer picks through BotMove.
            for (const int k : _game.Movable()) {
                if (LudoChess* piece = GetChess(red, k)) piece->UpdateCanMove(true);
            }
            if (BotTurn()) BotMove(token).Forget();
            break;
        case RollOutcome::RollAgain:
            co_await engine::Delay(kOutcomeDelay, token);
            // Same side, same turn: ShowRoll is called without BeginTurn, so UpdateTurn is not
            // raised and the roll area stays as it is.
            ShowRoll();
            if (BotTurn()) BotRoll(token).Forget();
            break;
        case RollOutcome::PassTurn:
            co_await engine::Delay(kOutcomeDelay, token);
            BeginTurn();
            break;
    }
}

// Fades in over 0.15 s, starts fading out at 1.15 s and is clear at 1.30 s; the object is switched
// off at 1.45 s, once both fades have ended.
engine::Task<> LudoBoard::MessageRoutine(bool red, engine::CancellationToken token) {
    engine::CanvasGroup* message = (red ? redMessage : blueMessage).Get();
    if (!message) co_return;
    message->SetAlpha(0);
    message->Owner().SetActive(true);
    fw::TweenKit::DoFade(*message, 1, 0.15f);
    fw::TweenKit::DoFade(*message, 0, 0.15f).SetDelay(1.15f);
    co_await engine::Delay(1.45f, token);
    Show(message, false);
}

// ---- choosing and moving ----

void LudoBoard::OnPointerClick(engine::PointerEventData& e) {
    if (PanelState() != hub::GameState::Gaming || _game.GetPhase() != Phase::Choose || BotTurn() || _moving) return;
    const bool red = _game.IsRedTurn();
    LudoRoadGrid* g = grid.Get();
    const std::optional<Cell> cell = g ? g->CellAtScreen(e.position) : std::nullopt;
    engine::Vector3 world{};
    const engine::RectTransform* parent = chessParent.Get();
    const bool hasWorld = parent && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parent, e.position, UICamera(), world);
    for (const int k : _game.Movable()) {
        const LudoChess* piece = GetChess(red, k);
        if (!piece) continue;
        const int index = _game.Index({red, k});
        const bool touched = index == kHomeIndex ? hasWorld && piece->CheckPointInChess(world) : cell && *cell == CellOf(*piece, index);
        if (touched) {
            PlayChessMove(k);
            return;
        }
    }
}

// The phase is not tested here: PlayChessMove ignores a piece for which _game.Play gives no
// result.
void LudoBoard::OnChessTap(int piece) {
    if (PanelState() != hub::GameState::Gaming || BotTurn() || _moving) return;
    PlayChessMove(piece);
}

void LudoBoard::CleanChessState() {
    for (auto* side : {&_red, &_blue}) {
        for (const engine::Ref<LudoChess>& p : *side) {
            if (LudoChess* piece = p.Get(); piece && piece->CanMove()) piece->UpdateCanMove(false);
        }
    }
}

// Applies the whole move to _game at once, captures and next turn included, and leaves the display
// to MoveRoutine. From here until _moving falls, _game is ahead of the pieces on screen; SaveGame
// relies on _lastMove to notice that.
void LudoBoard::PlayChessMove(int piece) {
    const std::optional<LudoGame::Played> played = _game.Play(piece);
    if (!played) return;
    CleanChessState();
    _game = played->game;
    _lastMove = played->move;
    _moving = true;
    MoveRoutine(played->move, Token()).Forget();
}

// Plays out a move already made in _game: the steps, then captures, then score and what comes
// next. The score is announced only after the animation, so the figures do not change before the
// piece arrives.
engine::Task<> LudoBoard::MoveRoutine(LudoMove move, engine::CancellationToken token) {
    LudoChess* piece = GetChess(move.mover.red, move.mover.piece);
    if (!piece) {
        _moving = false;
        co_return;
    }
    if (move.from == kHomeIndex) {
        MoveChess(*piece, 0);
        PlaySound(hub::Constants::SoundLudoEnter);
        co_await engine::Delay(kEnterSeconds, token);
    } else {
        // One cell at a time: a move from 3 to 7 makes four steps, to 4, 5, 6 and 7. The piece is
        // looked up again at each step because it may have been destroyed during the wait.
        for (int to = move.from + 1; to <= move.to; ++to) {
            if (!(piece = GetChess(move.mover.red, move.mover.piece))) co_return;
            MoveChess(*piece, to);
            co_await engine::Delay(kStepSeconds, token);
            PlaySound(hub::Constants::SoundLudoMove);
        }
    }
    if (!move.captured.empty()) {
        // Captured pieces leave _dict first, so the layout call after the loop counts only those
        // that stay and gives them the matching size and offsets.
        for (const PieceRef& taken : move.captured) {
            if (LudoChess* other = GetChess(taken.red, taken.piece)) SendHome(*other);
        }
        const Cell landing = RoadCells(move.mover.red)[static_cast<std::size_t>(move.to)];
        UpdateMultiChess(landing, 0.15f);
        if (LudoRoadGrid* g = grid.Get()) {
            if (LudoRoadItem* item = g->GetRoadItem(landing)) item->ShowEat(SortingOrder() + 1);
        }
        PlaySound(hub::Constants::SoundLudoEat);
        co_await engine::Delay(kEatSeconds, token);
    }
    UpdateSort();
    if (move.to == kLastIndex) PlaySound(hub::Constants::SoundLudoOver);
    // Cleared before the next roll or turn is started, since Roll and the tap handlers refuse
    // input while it is set.
    _moving = false;
    UpdateScore.Invoke(_game.Score(true), _game.Score(false));
    if (move.gameOver) {
        // Must follow UpdateSort above, which would set the winning pieces' orders back.
        PlayFinishedAnim(move.mover.red);
        co_await engine::Delay(kEndDelay, token);
        if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(_game.RedWon());
        co_return;
    }
    if (move.extraRoll) {
        ShowRoll();
        if (BotTurn()) BotRoll(token).Forget();
    } else {
        BeginTurn();
    }
}

// Moves one piece by one step, or from home onto the road. Index and _dict are updated before any
// layout, so the cell left behind is arranged without the piece and the new cell's count includes
// it.
void LudoBoard::MoveChess(LudoChess& piece, int to) {
    LudoRoadGrid* g = grid.Get();
    if (!g) return;
    const Cell cell = CellOf(piece, to);
    const engine::Vector3 end = g->GetCellWorldPosition(cell);
    const int from = piece.Index();
    piece.SetIndex(to);
    UpdateChessDict(piece, from, to);
    if (from != kHomeIndex) UpdateMultiChess(CellOf(piece, from), 0.3f);
    const std::vector<LudoChess*> there = PiecesOn(cell);
    // One entry means the mover is alone and glides by itself; with company the whole cell is laid
    // out again, mover included.
    if (there.size() <= 1) {
        PlaySound(hub::Constants::SoundLudoMove);
        fw::TweenKit::DoScale(piece.GetTransform(), 1, kStepSeconds);
        const Cell old = from == kHomeIndex ? cell : CellOf(piece, from);
        // Only a step within one row hops; with x going from 2 to 4 the top of the hop is at x 3.
        // The second half is delayed by the length of the first, so the two glides run one after
        // the other within a single step time.
        if (from != kHomeIndex && old.row == cell.row) {
            // A hop: up over the midpoint, then down onto the cell.
            const engine::Vector3 lift = g->CellPointToWorld(old, {0, kHopHeight});
            const engine::Vector3 start = g->GetCellWorldPosition(old);
            GlideTo(piece, {(start.x + end.x) / 2, lift.y, start.z}, kStepSeconds / 2);
            GlideTo(piece, end, kStepSeconds / 2, kStepSeconds / 2);
        } else {
            GlideTo(piece, end, kStepSeconds);
        }
    } else {
        UpdateMultiChess(cell, kStepSeconds);
    }
    UpdateSort();
}

// Keeps _dict in step with a piece's index; kHomeIndex at either end means there is no cell to
// leave or enter. Emptied cells are erased, and a newcomer goes to the end of the list, which
// decides its offset in UpdateMultiChess. Both sides share the lists, as the key depends on the
// cell alone.
void LudoBoard::UpdateChessDict(LudoChess& piece, int from, int to) {
    if (from != kHomeIndex) {
        const int key = CellOf(piece, from).Key();
        if (auto it = _dict.find(key); it != _dict.end()) {
            std::erase_if(it->second, [&piece](const engine::Ref<LudoChess>& p) { return p.Get() == &piece; });
            if (it->second.empty()) _dict.erase(it);
        }
    }
    if (to != kHomeIndex) _dict[CellOf(piece, to).Key()].emplace_back(piece);
}

// Sizes and spreads the pieces of one cell by their number; a piece beyond the supplied offsets
// goes to the centre. Bringing each to the front disturbs the order across cells, so callers run
// UpdateSort afterwards.
void LudoBoard::UpdateMultiChess(Cell cell, float seconds) {
    const LudoRoadGrid* g = grid.Get();
    const std::vector<LudoChess*> pieces = PiecesOn(cell);
    if (!g || pieces.empty()) return;
    const int count = static_cast<int>(pieces.size());
    const float scale = LudoHelper::GetChessScale(count);
    const std::vector<engine::Vector2> offsets = LudoHelper::GetChessOffsets(count);
    for (int i = 0; i < count; ++i) {
        LudoChess& piece = *pieces[static_cast<std::size_t>(i)];
        const engine::Vector2 offset = i < static_cast<int>(offsets.size()) ? offsets[static_cast<std::size_t>(i)] : engine::Vector2{0, 0};
        fw::TweenKit::DoScale(piece.GetTransform(), scale, seconds);
        GlideTo(piece, g->CellPointToWorld(cell, offset), seconds);
        piece.GetTransform().SetAsLastSibling();
    }
}

// Pieces at home are not in _dict, so neither their order setting nor their sibling index is set
// here.
void LudoBoard::UpdateSort() {
    // Higher rows first, so a piece lower on the board covers one above it.
    int order = 0;
    for (auto it = _dict.rbegin(); it != _dict.rend(); ++it) {
        for (const engine::Ref<LudoChess>& p : it->second) {
            LudoChess* piece = p.Get();
            if (!piece) continue;
            piece->UpdateOrder(false, 0);
            piece->GetTransform().SetSiblingIndex(order++);
        }
    }
}

// Takes a captured piece off the road. The old index is read first because UpdateChessDict needs
// it to find the cell. The order is one above the one ShowEat receives, and the glide starts after
// 0.15 s.
void LudoBoard::SendHome(LudoChess& piece) {
    const int from = piece.Index();
    UpdateChessDict(piece, from, kHomeIndex);
    piece.SetIndex(kHomeIndex);
    piece.UpdateOrder(true, SortingOrder() + 2);
    fw::TweenKit::DoScale(piece.GetTransform(), 1, 0.5f).SetDelay(0.15f);
    GlideTo(piece, HomePoint(piece.IsRed(), piece.Piece()), 0.5f, 0.15f);
}

// Gives the pieces on the last cell rising orders: with a panel order of 10 they get 11, 12 and so
// on. A missing burst or grid leaves out only its own part.
void LudoBoard::PlayFinishedAnim(bool red) {
    LudoFinishedAnim* burst = anim.Get();
    const LudoRoadGrid* g = grid.Get();
    const Cell last = RoadCells(red)[kLastIndex];
    if (burst && g) burst->GetTransform().SetPosition(g->GetCellWorldPosition(last));
    int i = 0;
    for (LudoChess* piece : PiecesOn(last)) piece->UpdateOrder(true, SortingOrder() + 1 + i++);
    if (burst) burst->PlayAnim(red);
}

// ---- the computer ----

engine::Task<> LudoBoard::BotRoll(engine::CancellationToken token) {
    co_await engine::Delay(kBotDelay, token);
    if (PanelState() != hub::GameState::Gaming || !BotTurn() || _game.GetPhase() != Phase::Roll) co_return;
    RollRoutine(false, token).Forget();
}

// The choice is made before the delay but played only if the game is still running on the
// computer's turn. A remembered piece is kept when the new choice names none.
engine::Task<> LudoBoard::BotMove(engine::CancellationToken token) {
    const hub::SubGameBasePanel* panel = _panel.Get();
    const BotChoice choice = LudoBot::Choose(_game, panel ? panel->difficulty : hub::GameDifficulty::Easy, _botNextMoveChess, Random());
    if (choice.nextMove) _botNextMoveChess = choice.nextMove;
    co_await engine::Delay(kBotDelay, token);
    if (PanelState() != hub::GameState::Gaming || !BotTurn()) co_return;
    PlayChessMove(choice.piece);
}

// ---- the saved game ----

void LudoBoard::SaveGame() {
    if (PanelState() != hub::GameState::Gaming || !IsBot() || !_game.IsPlayed()) return;
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->CancelTask(_cts);  // stops a move under way
    if (_game.GetPhase() == Phase::Over) return;  // the move under way ended it: nothing to resume
    bool redToRoll = _game.IsRedTurn();
    // _game already holds the finished move, so only the side to roll is in question. If red moves
    // from 3 to 9 and is stopped at 5, then 5 differs from 9 and blue rolls next, even if the move
    // had earned another roll. A piece that has reached its goal leaves the turn as _game has it.
    if (_moving && _lastMove) {
        const LudoChess* piece = GetChess(_lastMove->mover.red, _lastMove->mover.piece);
        if (piece && piece->Index() != _lastMove->to) {
            // Stopped between its steps: the move counts as made, and the other side rolls next.
            fw::Log::i("[DoSaveGame] Save Last Move Chess");
            redToRoll = !_lastMove->mover.red;
        }
    }
    hub::SaveData::SaveLudoCache(_panel.Get()->difficulty, _game.ToCache(redToRoll));
}

}  // namespace games::ludo
