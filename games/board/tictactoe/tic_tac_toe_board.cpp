/*
 * Runs a tic-tac-toe game as a chain of timed steps over a rules value, _game. A tap or the
 * computer's choice goes through Mark, which replaces _game and updates the tile;
 * CheckWinAndUpdateTurn then reads the status and either draws the win line and ends the game,
 * replays a full board, or passes the turn through NextSideActs. _handler is false from a mark
 * until a person may act again. The steps share the token of _gameSteps, which CreateGame renews
 * to stop those of the last game. Init must supply the panel first, as taps count only while it is
 * in state Gaming.
 */
#include "games/board/tictactoe/tic_tac_toe_board.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "framework/ui/tween_kit.h"
#include "games/board/tictactoe/tic_tac_toe_helper.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/nav/hub_links.h"
#include "hub/vibrate_helper.h"

namespace games::tictactoe {
namespace {

void LogEvent(const std::string& name) { hub::Links().LogEvent(name); }

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

// The win line: its size before it draws, and the two sizes it tweens to (lengths L1 and L2).
constexpr engine::Vector2 kLineStartSize{300, 70};
constexpr float kLineFadeSeconds = 0.05f;
constexpr float kLineGrowDelay = 0.05f, kLineGrowSeconds = 0.1f;
// The settling starts just as the growth ends (0.05 + 0.1 = 0.15 s), so the two tweens never drive
// the size at the same time. The line is at rest after 0.2 s, well before the dialog at 1 s.
constexpr float kLineSettleDelay = 0.15f, kLineSettleSeconds = 0.05f;

// Degrees about the z axis.
float LineRotation(LineType type) {
    switch (type) {
    case LineTypeRow: return 180;
    case LineTypeColumn: return 90;
    case LineTypeLeftDiagonal: return 135;
    case LineTypeRightDiagonal: return 45;
    }
    return 0;
}

// Moves `rect`'s pivot to the world point `world` through its anchored position, which its layout
// keeps. (A rectangle fresh from a template keeps its loaded anchored position over the first
// change of its local position, so a plain SetPosition would be lost there.)
void PlaceAt(engine::RectTransform& rect, engine::Vector3 world) {
    const engine::Transform* parent = rect.Parent();
    // For a rectangle with no parent, the world point is already the local one.
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    const engine::Vector2 reference = rect.LocalPosition().xy() - rect.AnchoredPosition();
    rect.SetAnchoredPosition(local.xy() - reference);
}

bool IsDiagonal(LineType type) { return type == LineTypeLeftDiagonal || type == LineTypeRightDiagonal; }

}  // namespace

const engine::TypeInfo& TicTacToeBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<TicTacToeBoard>("TicTacToeBoard", &engine::Behaviour::StaticType())
                                             .Field("tiles", &TicTacToeBoard::tiles)
                                             .Field("line", &TicTacToeBoard::line);
    return info;
}

void TicTacToeBoard::Awake() {
    InitTiles();
    HideLine();
}

void TicTacToeBoard::InitTiles() {
    for (const auto& ref : tiles) {
        if (TicTacToeTile* tile = ref.Get()) {
            // AddUnique keeps a second pass over the tiles from making one tap count twice.
            tile->OnTileClick.AddUnique(engine::BindDelegate<void(TicTacToeTile*)>(this, &TicTacToeBoard::OnTileClick));
        }
    }
}

void TicTacToeBoard::Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty) {
    _panel = panel;
    _difficulty = difficulty;
}

void TicTacToeBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

// Matches the x and y that each tile carries, not its index in the list, so the order of the tiles
// does not matter. If two tiles carry the same cell, the first is returned.
TicTacToeTile* TicTacToeBoard::GetTicTacToeTile(int x, int y) const {
    for (const auto& ref : tiles) {
        TicTacToeTile* tile = ref.Get();
        if (tile && tile->x == x && tile->y == y) return tile;
    }
    return nullptr;
}

// With no panel the state is None, so OnTileClick refuses taps before Init or once the panel is
// gone.
hub::GameState TicTacToeBoard::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void TicTacToeBoard::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// A cancelled source stays cancelled, so the old one is replaced and not reused; otherwise the new
// game's first wait would end its steps.
engine::CancellationToken TicTacToeBoard::NewGameToken() {
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

void TicTacToeBoard::HideLine() {
    if (engine::RectTransform* l = line.Get()) l->Owner().SetActive(false);
}

void TicTacToeBoard::Reset(bool anim) {
    for (const auto& ref : tiles) {
        if (TicTacToeTile* tile = ref.Get()) tile->Reset(anim);
    }
    HideLine();
}

bool TicTacToeBoard::Mark(Cell cell, TicTacToeTile* tile) {
    // Read before the move, because the game that Play returns already has the other side to move.
    // A refused move leaves the game, the tile and the sound untouched.
    const int state = _game.SideToMove();
    const std::optional<TicTacToeGame> next = _game.Play(cell);
    if (!next) return false;
    _game = *next;
    if (tile) tile->UpdateState(state);
    PlaySound(state == TileStateRed ? hub::Constants::SoundTicTacToeRed : hub::Constants::SoundTicTacToeBlue);
    return true;
}

void TicTacToeBoard::CreateGame(bool bot, bool anim) { CreateGameRoutine(bot, anim).Forget(); }

engine::Task<> TicTacToeBoard::CreateGameRoutine(bool bot, bool anim) {
    // Comes first, so that no waiting step of the last game can act on the board once it is
    // cleared.
    const engine::CancellationToken token = NewGameToken();
    Reset(anim);
    _game = TicTacToeGame();  // red begins
    _handler = true;
    _bot = bot;
    // Each new game shows 0 : 0; the board keeps no running total.
    UpdateScore.Invoke(0, 0);
    co_await engine::Delay(kFirstTurnDelay, token);
    UpdateTurn.Invoke(true, 0);
    SetPanelState(hub::GameState::Gaming);
    LogEvent(bot ? "TICTACTOE_Gamepage_Computer_Start" : "TICTACTOE_Gamepage_Friend_Start");
}

void TicTacToeBoard::OnTileClick(TicTacToeTile* tile) {
    if (!tile || !_handler || PanelState() != hub::GameState::Gaming) return;
    if (!Mark(tile->GetCell(), tile)) return;
    hub::VibrateHelper::Vibrate();
    CheckWinAndUpdateTurn().Forget();
}

// The work after each mark, whoever made it. The token is taken at the start, so a game created
// during a wait cancels this run.
engine::Task<> TicTacToeBoard::CheckWinAndUpdateTurn() {
    const engine::CancellationToken token = _gameSteps.Token();
    // Closed before the first wait, so a second tap cannot mark for the other side. After a win it
    // stays closed until the next game is created.
    _handler = false;
    switch (_game.GetStatus()) {
    case TicTacToeGame::Status::Won: {
        const bool redWins = _game.GetLine()->mark == TileStateRed;
        if (redWins) UpdateScore.Invoke(1, 0);
        SetPanelState(hub::GameState::Finished);
        if (!redWins) UpdateScore.Invoke(0, 1);
        co_await PlayLineAnim(redWins, token);
        co_return;
    }
    // No score is raised and no dialog shown here: the game goes on with a cleared board. The next
    // side may act 2.7 s after the last mark: 1 s here, then 1.2 s and 0.5 s in RePlayGame.
    case TicTacToeGame::Status::FullBoard:
        co_await engine::Delay(kFullBoardDelay, token);
        co_await RePlayGame(token);
        co_return;
    case TicTacToeGame::Status::Playing:
        // Raised at once with the delay as an argument, so the listener does the waiting. The
        // banner is due at 0.3 s, ahead of the turn itself at 0.5 s.
        UpdateTurn.Invoke(_game.IsRedTurn(), kTurnBannerDelay);
        co_await engine::Delay(kTurnDelay, token);
        NextSideActs(token);
        co_return;
    }
}

void TicTacToeBoard::NextSideActs(engine::CancellationToken token) {
    // Started afresh, not awaited: a long run of replays never nests the steps.
    if (_bot && !_game.IsRedTurn()) {
        // The computer's mark follows a person's by 1.05 s: 0.5 s for the turn, 0.05 s to think
        // and 0.5 s before marking.
        DoBotTurn(std::move(token)).Forget();
    } else {
        _handler = true;
    }
}

engine::Task<> TicTacToeBoard::RePlayGame(engine::CancellationToken token) {
    Reset(true);
    // If the rules give no replay, a fresh game is used, in which red begins.
    _game = _game.RePlay().value_or(TicTacToeGame());  // the side that did not begin begins
    co_await engine::Delay(kReplayDelay, token);
    UpdateTurn.Invoke(_game.IsRedTurn(), kTurnBannerDelay);
    co_await engine::Delay(kTurnDelay, token);
    NextSideActs(token);
}

engine::Task<> TicTacToeBoard::DoBotTurn(engine::CancellationToken token) {
    co_await engine::Delay(kBotThinkDelay, token);
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    // Chosen from the map as it stands after the wait. Taps remain closed until the mark is made,
    // so the map does not change under the choice.
    const std::optional<Cell> move = TicTacToeHelper::GetBotNextMove(_game.GetMap(), _difficulty, *_random);
    const Cell cell = move.value_or(Cell{-1, -1});
    co_await OnBotClick(cell.x, cell.y, token);
}

engine::Task<> TicTacToeBoard::OnBotClick(int x, int y, engine::CancellationToken token) {
    if (GetTicTacToeTile(x, y)) co_await engine::Delay(kBotMarkDelay, token);
    // Looked up after the wait, which may have outlived the tile. Without a tile (a template
    // fault) the computer's mark still counts, unseen, so the game goes on.
    TicTacToeTile* tile = GetTicTacToeTile(x, y);
    if (!tile) engine::log::Error("TicTacToeBoard: no tile at ({}, {}) for the computer's mark", x, y);
    Mark({x, y}, tile);
    CheckWinAndUpdateTurn().Forget();
}

// win means that red won, in both modes, and is passed on to the panel as it is.
engine::Task<> TicTacToeBoard::PlayLineAnim(bool win, engine::CancellationToken token) {
    const std::optional<WinLine>& winLine = _game.GetLine();
    const TicTacToeTile* tile = winLine ? GetTicTacToeTile(winLine->middle.x, winLine->middle.y) : nullptr;
    engine::RectTransform* rect = line.Get();
    if (tile && rect) {
        hub::VibrateHelper::Vibrate();
        rect->Owner().SetActive(true);
        PlaceAt(*rect, tile->GetTransform().Position());
        rect->SetSizeDelta(kLineStartSize);
        rect->SetLocalEulerAngles({0, 0, LineRotation(winLine->type)});
        if (engine::Image* image = rect->Owner().GetComponent<engine::Image>()) {
            // The template's colour (dark, on the light board), faded in from transparent.
            engine::Color colour = image->GetColor();
            colour.a = 0;
            image->SetColor(colour);
            fw::TweenKit::DoFade(*image, 1, kLineFadeSeconds);
        }
        const bool diagonal = IsDiagonal(winLine->type);
        // Diagonals are longer than rows and columns. A row goes from 300 x 70 to 760 x 30 and
        // back to 674 x 40; a diagonal overshoots to 996 and settles at 910.
        const float l1 = diagonal ? 996.0f : 760.0f;
        const float l2 = diagonal ? 910.0f : 674.0f;
        auto getter = [rect] { return rect->SizeDelta(); };
        auto setter = [rect](engine::Vector2 v) { rect->SetSizeDelta(v); };
        engine::Tweens::To<engine::Vector2>(*rect, getter, setter, {l1, 30}, kLineGrowSeconds).SetDelay(kLineGrowDelay);
        engine::Tweens::To<engine::Vector2>(*rect, getter, setter, {l2, 40}, kLineSettleSeconds).SetDelay(kLineSettleDelay);
        PlaySound(hub::Constants::SoundTicTacToeLine);
        co_await engine::Delay(kLineDialogDelay, token);
    } else {
        engine::log::Error("TicTacToeBoard: no tile or line for the win line: the game ends without it");
    }
    // Reached with or without the line, so a missing tile or image cannot leave the game without a
    // result. The panel is looked up only now, as it may have gone during the wait.
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(win);
}

}  // namespace games::tictactoe
