/*
 * Runs a 2048 game on screen: _game holds the true state, and the pooled cells are made to follow
 * it. A press arms a swipe, the first drag that is long enough gives a direction, and DoMove
 * changes _game at once while the cells glide; a delayed step then adds the new tile and settles
 * the turn. _moving covers that span and holds off swipes, saves and undos. Delayed steps carry a
 * token of _gameSteps, which StartGame and Reset cancel. Init must come before StartGame, which
 * uses its panel and difficulty.
 */
#include "games/logic/game2048/game2048_grid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/runtime/enum_event_system.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/base/game_board_utilities.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"

namespace games::game2048 {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

}  // namespace

const engine::TypeInfo& Game2048Grid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<Game2048Grid>("Game2048Grid", &hub::SquareGrid::StaticType())
                                             .Field("touch", &Game2048Grid::touch);
    return info;
}

void Game2048Grid::Start() {
    if (Game2048Touch* surface = touch.Get()) {
        using Handler = void(const engine::PointerEventData&);
        // AddUnique keeps a repeated Start from registering a handler twice, which would handle
        // each event twice.
        surface->OnPointDown.AddUnique(engine::BindDelegate<Handler>(this, &Game2048Grid::OnPointDown));
        surface->OnPointMove.AddUnique(engine::BindDelegate<Handler>(this, &Game2048Grid::OnPointMove));
        surface->OnPointUp.AddUnique(engine::BindDelegate<Handler>(this, &Game2048Grid::OnPointUp));
    } else {
        engine::log::Error("Game2048Grid: no touch surface: swipes are not read");
    }
}

// Leaves an empty board in _game; the starting tiles or the saved game come with StartGame.
void Game2048Grid::Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty) {
    _panel = panel;
    _difficulty = difficulty;
    _game = Game2048Game(difficulty);
}

void Game2048Grid::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

// Creates the engine's draw on first use, unless SetRandomDraw has supplied one. Setting null
// brings the default back at the next draw.
RandomDraw& Game2048Grid::Random() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

// Without a panel the state is None, so the pointer handlers, which ask for Gaming, take no swipe.
hub::GameState Game2048Grid::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

void Game2048Grid::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// Stops the delayed steps of the game so far and opens a new source, as a cancelled one cannot
// serve the next game.
engine::CancellationToken Game2048Grid::NewGameToken() {
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

// Null for a place off the board and for one the pool did not fill; callers skip such cells, so
// the game goes on without them.
Game2048Cell* Game2048Grid::GetCell(int row, int column) const {
    if (!OnBoard(row, column) || row >= static_cast<int>(_items.size())) return nullptr;
    const auto& cells = _items[static_cast<std::size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)].Get() : nullptr;
}

// Reads the cells and not _game, so the two can differ during a glide: the cell a tile left is
// already 0, and the destination changes only on arrival.
NumberMap Game2048Grid::GetCellNumberMap() const {
    NumberMap map{};
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            if (const Game2048Cell* cell = GetCell(row, column)) map[row][column] = cell->Number();
        }
    }
    return map;
}

void Game2048Grid::Reset() {
    NewGameToken();
    _moving = false;
    _undoWhenSettled = false;
    _game = Game2048Game(_difficulty);
}

void Game2048Grid::StartGame() {
    // Old steps are cancelled before the cells are recycled, so none of them can add a tile or end
    // the game on the new board.
    NewGameToken();
    Recycle();
    _moving = false;
    _undoWhenSettled = false;
    _gameFinished = false;
    _handlerMove = false;
    _items.clear();
    for (const auto& row : GenerateGrid<Game2048Cell>(kPoolName, kSize, kSize)) {
        auto& cells = _items.emplace_back();
        for (Game2048Cell* cell : row) cells.emplace_back(cell);
    }
    // The size test comes first and guards back(), which must not be called on an empty list.
    if (_items.size() != kSize || _items.back().size() != kSize) {
        engine::log::Error("Game2048Grid: the pool {} gave no full 4 x 4 board: the game plays unseen", kPoolName);
    }
    if (RecoveryGame()) {
        fw::TSingleton<fw::EnumEventSystem>::S().Send(hub::GameEvent::ShowContinueGame);
    } else {
        _game = Game2048Game::NewGame(_difficulty, Random());
        ShowBoard(true);
    }
    // Set only once the board is filled, because Gaming is what lets swipes in.
    SetPanelState(hub::GameState::Gaming);
    UndoChanged.Invoke();
    ScoreChanged.Invoke(_game.GetScore());
    hub::Links().LogEvent("NumberSlide_Gamepage_Start", "difficulty", hub::DifficultyParam(_difficulty));
}

bool Game2048Grid::RecoveryGame() {
    const std::optional<Game2048Cache> cache = hub::SaveData::GetGame2048Cache<Game2048Cache>(_difficulty);
    if (!cache) return false;
    // Deleted before it is checked, so a damaged save is not met again at the next start.
    hub::SaveData::CleanGame2048Cache(_difficulty);
    std::string fault;
    std::optional<Game2048Game> game = Game2048Game::FromCache(_difficulty, *cache, &fault);
    if (!game) {
        engine::log::Error("Game2048Grid: the saved {} game is damaged ({}); it is deleted and a new game starts",
                           hub::DifficultyParam(_difficulty), fault);
        return false;
    }
    _game = std::move(*game);
    ShowBoard(true);
    return true;
}

void Game2048Grid::ShowBoard(bool enter) {
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            Game2048Cell* cell = GetCell(row, column);
            if (!cell) continue;
            // Resetting every cell first stops its tweens and hides its tile, so cells whose value
            // is 0 end up empty without a case of their own.
            cell->Reset();
            if (const int value = _game.GetMap()[row][column]) cell->InitNumber(value, enter);
        }
    }
}

// Refused during a move because the saved form has no place for a pending tile. After a game over
// _moving stays set, so that board is not saved either.
bool Game2048Grid::SaveGame() {
    if (_moving) return false;
    hub::SaveData::UpdateGame2048Cache(_difficulty, _game.ToCache());
    return true;
}

bool Game2048Grid::Undo() {
    // _moving is tested first: the model must not step back while tiles are still gliding to the
    // newer board.
    if (_moving || !_game.Undo()) return false;
    // Redrawn without the enter animation, so the earlier board appears at once at full size.
    ShowBoard(false);
    UndoChanged.Invoke();
    ScoreChanged.Invoke(_game.GetScore());
    PlaySound(hub::Constants::Sound2048Undo);
    return true;
}

// An undo asked for during a move is remembered and carried out by Settle. Several requests in one
// move still give one undo.
void Game2048Grid::UndoWhenSettled() {
    if (_moving) {
        _undoWhenSettled = true;
        return;
    }
    Undo();
}

void Game2048Grid::Settle() {
    // Must be cleared before Undo, which refuses while it is set.
    _moving = false;
    if (!std::exchange(_undoWhenSettled, false)) return;
    Undo();
}

// The longer axis decides, and a tie counts as vertical. A delta of (30, -50) compares 30 with 50
// and gives MOVE_DOWN if 50 is beyond kSwipeDistance; a length of exactly kSwipeDistance still
// gives 0.
int Game2048Grid::GetMoveDirection(engine::Vector2 delta) {
    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    if (ax > ay) {
        if (ax <= kSwipeDistance) return 0;
        return delta.x > 0 ? MOVE_RIGHT : MOVE_LEFT;
    }
    if (ay <= kSwipeDistance) return 0;
    return delta.y > 0 ? MOVE_UP : MOVE_DOWN;
}

void Game2048Grid::OnPointDown(const engine::PointerEventData& e) {
    if (PanelState() != hub::GameState::Gaming || _moving) return;
    _handlerMove = true;
    _position = e.position;
}

void Game2048Grid::OnPointMove(const engine::PointerEventData& e) {
    if (PanelState() != hub::GameState::Gaming || _moving || !_handlerMove) return;
    // Screen pixels to reference units, so a swipe is as long in any window.
    const engine::Canvas* canvas = hub::GameBoardUtilities::GetCanvas(GetTransform());
    const float scale = canvas ? canvas->RootCanvas().ScaleFactor() : 1.0f;
    // At a scale factor of 2, a drag of 100 pixels counts as 50 units. A factor of zero or less is
    // taken as 1, which avoids a division by zero.
    const engine::Vector2 delta = (e.position - _position) * (1.0f / (scale > 0 ? scale : 1.0f));
    const int direction = GetMoveDirection(delta);
    if (direction == 0) return;
    // Disarmed before the move, so one press makes at most one move and the next needs a new
    // press.
    _handlerMove = false;
    DoMove(direction);
}

void Game2048Grid::OnPointUp(const engine::PointerEventData& /*e*/) { _handlerMove = false; }

// The cells handled last end up as the last siblings. MOVE_UP takes the rows as 3, 2, 1, 0 and
// leaves row 0 last; the other directions leave row 3 last.
void Game2048Grid::ReStack(int direction) {
    for (int i = 0; i < kSize; ++i) {
        const int row = direction == MOVE_UP ? kSize - 1 - i : i;
        for (int column = 0; column < kSize; ++column) {
            if (Game2048Cell* cell = GetCell(row, column)) cell->GetTransform().SetAsLastSibling();
        }
    }
}

void Game2048Grid::DoMove(int direction) {
    if (_moving) return;
    // Both are read before Move, which applies all merges at once, while the loop below replays
    // them one by one. From a score of 20, merges to 8 and 16 report 28 and then 44.
    const int largestBefore = _game.GetMax();
    const int scoreBefore = _game.GetScore();
    const std::optional<MoveReplay> replay = _game.Move(direction);
    if (!replay) return;
    _moving = true;
    // Taken before the ScoreChanged listeners run: if one starts another game, the steps below
    // still hold the old token and are cancelled with it.
    const engine::CancellationToken token = _gameSteps.Token();
    ReStack(direction);
    int largest = largestBefore;
    int score = scoreBefore;
    for (const Glide& glide : replay->glides) {
        if (glide.merged) {
            score += glide.value;
            ScoreChanged.Invoke(score);
        }
        Game2048Cell* from = GetCell(glide.from.x, glide.from.y);
        Game2048Cell* to = GetCell(glide.to.x, glide.to.y);
        if (from && to) from->PlayMove(*to, glide.value, glide.steps, largest);
        // Raised after the glide is started, so only the first tile past the old largest flashes:
        // with largest 8 and two merges to 16, the first is given 8 and the second 16.
        largest = std::max(largest, glide.value);
    }
    _gameFinished = _game.IsFinished();
    if (_gameFinished) {
        DoGameOver();  // the move stays "playing": nothing more is taken
        return;
    }
    DelayToRefreshNextItem(replay->maxSteps, token).Forget();
    if (replay->merged) PlayMergeSound(token).Forget();
}

engine::Task<> Game2048Grid::PlayMergeSound(engine::CancellationToken token) {
    co_await engine::Delay(kMergeSoundDelay, token);
    PlaySound(hub::Constants::Sound2048Merge);
}

// Waits for the longest glide before the new tile appears: 3 steps take 0.24 s, plus
// kNewTileDelay. With no steps nothing glides, so the turn ends at once without a tile.
engine::Task<> Game2048Grid::DelayToRefreshNextItem(int steps, engine::CancellationToken token) {
    if (steps < 1) {
        Settle();
        co_return;
    }
    co_await engine::Delay(static_cast<float>(steps) * Game2048Cell::kStepSeconds + kNewTileDelay, token);
    RefreshNextItem();
    // When the new tile ended the game, _moving stays set and a remembered undo is not carried
    // out.
    if (!_gameFinished) Settle();
}

void Game2048Grid::RefreshNextItem() {
    const std::optional<std::pair<Cell, int>> next = _game.AddNextTile(Random());
    if (!next) return;
    if (Game2048Cell* cell = GetCell(next->first.x, next->first.y)) cell->InitNumber(next->second, true);
    // AddNextTile has just made the move undoable, so listeners can ask again whether an undo is
    // possible.
    UndoChanged.Invoke();
    PlaySound(hub::Constants::Sound2048CreateNew);
    // Tested again because the new tile may have taken the last free cell and left no merge.
    _gameFinished = _game.IsFinished();
    if (_gameFinished) DoGameOver();
}

void Game2048Grid::DoGameOver() { GameOverRoutine(_gameSteps.Token()).Forget(); }

// The state changes before the Finished listeners run, so they already see a finished game. A
// Reset or StartGame during the delay cancels the call to the panel, which is looked up again
// after the wait because it may be gone by then.
engine::Task<> Game2048Grid::GameOverRoutine(engine::CancellationToken token) {
    SetPanelState(hub::GameState::Finished);
    Finished.Invoke();
    co_await engine::Delay(kGameOverDelay, token);
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(true);
}

}  // namespace games::game2048
