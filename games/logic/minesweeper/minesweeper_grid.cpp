/*
 * Plays minesweeper on screen: presses and hints become moves on `_game`, and each returned move
 * is shown on the items in `_items`, which may be absent without stopping the game. StartGame
 * comes first; it cancels the timed steps of the last game, builds the items and restores or lays
 * a board. Floods, results, the win sequence and the failure cascade run as tasks that share the
 * token of `_gameSteps`. The panel's state gates presses and the win test: both need Gaming, and a
 * hit mine or a win sets Finished.
 */
#include "games/logic/minesweeper/minesweeper_grid.h"

#include <limits>
#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "games/common/engine_random_draw.h"
#include "games/common/process_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"
#include "hub/save_data.h"
#include "hub/vibrate_helper.h"

namespace games::minesweeper {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

}  // namespace

const engine::TypeInfo& MinesweeperGrid::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<MinesweeperGrid>("MinesweeperGrid", &hub::SquareGrid::StaticType());
    return info;
}

void MinesweeperGrid::Init(hub::SubGameBasePanel& panel) { _panel = panel; }

void MinesweeperGrid::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

// Serves the hints only. New boards draw from `_layingDraw`, so a draw given to SetRandomDraw does
// not change where mines are laid.
RandomDraw& MinesweeperGrid::Random() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

hub::GameState MinesweeperGrid::PanelState() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    // Without a panel the state reads None, so presses are ignored and no win is counted.
    return panel ? panel->gameState : hub::GameState::None;
}

void MinesweeperGrid::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

engine::CancellationToken MinesweeperGrid::NewGameToken() {
    // Cancel before replacing the source: tasks already running hold the old token, and later ones
    // take theirs from the new source.
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    return _gameSteps.Token();
}

// Null off the board, and also where the pool gave no item, so callers test the result before
// using it.
MinesweeperItem* MinesweeperGrid::GetItem(Cell cell) const {
    if (cell.x < 0 || cell.x >= static_cast<int>(_items.size())) return nullptr;
    const auto& row = _items[static_cast<std::size_t>(cell.x)];
    return cell.y >= 0 && cell.y < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(cell.y)].Get() : nullptr;
}

bool MinesweeperGrid::StartGame(hub::GameDifficulty difficulty) {
    // Comes first, because a flood left over from the last game would otherwise open cells of the
    // new one.
    NewGameToken();
    _difficulty = difficulty;
    _animing = false;
    _pressing = false;
    _select = hub::kNoCell;
    _config = MinesweeperHelper::ConfigOf(difficulty, _config);
    Recycle();
    // Items must exist before the game is restored or laid, since both ways end in ShowCells,
    // which writes to them.
    BuildCells();
    const bool restored = RecoveryGame();
    if (!restored) CreateNewGame();
    OnMineCountChange.Invoke(_game.MineCounter());
    SetPanelState(hub::GameState::Gaming);
    return restored;
}

void MinesweeperGrid::BuildCells() {
    _items.clear();
    for (const auto& row : GenerateGrid<MinesweeperItem>(kPoolName, _config.rows, _config.columns)) {
        auto& cells = _items.emplace_back();
        for (MinesweeperItem* item : row) cells.emplace_back(item);
    }
    // A board that came out short is only logged. Moves still work on `_game`, and GetItem answers
    // null for the absent items.
    if (static_cast<int>(_items.size()) != _config.rows || _items.empty() || static_cast<int>(_items.back().size()) != _config.columns) {
        engine::log::Error("MinesweeperGrid: the pool {} gave no full {} x {} board: the game plays unseen", kPoolName,
                           _config.rows, _config.columns);
    }
}

void MinesweeperGrid::ShowCells() {
    for (int row = 0; row < _game.Rows(); ++row) {
        for (int column = 0; column < _game.Columns(); ++column) {
            MinesweeperItem* item = GetItem({row, column});
            if (!item) continue;
            const MineCell& cell = *_game.At({row, column});
            item->Init(cell.number);
            // A closed cell needs no call after Init. The flag is false here and true where a move
            // is played live.
            if (cell.state != kStateNone) item->UpdateState(cell.state, false);
        }
    }
}

bool MinesweeperGrid::RecoveryGame() {
    const std::optional<SavedMap> map = hub::SaveData::GetMinesweeperMap<SavedMap>(_difficulty);
    if (!map) {
        // Nothing stored, or a text that does not read back (logged by the store): gone either way.
        hub::SaveData::CleanMinesweeperMap(_difficulty);
        return false;
    }
    // The stored copy goes before it is checked, so a damaged map cannot come back at the next
    // start. From here on the game exists only in `_game` until SaveGame writes it again.
    hub::SaveData::CleanMinesweeperMap(_difficulty);
    if (map->empty()) return false;
    std::string fault;
    std::optional<MinesweeperGame> game = MinesweeperGame::FromSavedMap(_config, *map, &fault);
    if (!game) {
        engine::log::Error("MinesweeperGrid: the saved {} map is damaged ({}); it is deleted and a new game starts",
                           hub::DifficultyParam(_difficulty), fault);
        return false;
    }
    _game = std::move(*game);
    ShowCells();
    return true;
}

void MinesweeperGrid::CreateNewGame() {
    // Made once and kept, so later new games continue with the same draw.
    if (!_layingDraw) _layingDraw = std::make_unique<ProcessRandomDraw>();
    _game = MinesweeperGame::NewGame(_config, *_layingDraw);
    ShowCells();
}

// Rings of a running flood that have not opened yet are saved as closed cells.
void MinesweeperGrid::SaveGame() { hub::SaveData::UpdateMinesweeperMap(_difficulty, _game.ToSavedMap()); }

void MinesweeperGrid::Recycle() {
    hub::SquareGrid::Recycle();
    // With the list empty GetItem answers null for every cell until BuildCells fills it again.
    _items.clear();
}

// Picks the cell whose centre is nearest. Squared distances are enough for comparing: offsets 3
// and 4 give 25, which beats 5 and 1 with 26. On a tie the earlier cell stays. A point outside the
// board still gets its nearest cell, and an empty node list gives kNoCell.
hub::GridCell MinesweeperGrid::GetGridCellAt(engine::Vector2 local) {
    hub::GridCell best = hub::kNoCell;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& row : nodeList) {
        for (const hub::GridCell cell : row) {
            const engine::Vector2 centre = GetCellPosition_Center(cell.x, cell.y);
            const float dx = centre.x - local.x, dy = centre.y - local.y;
            const float distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = cell;
            }
        }
    }
    return best;
}

void MinesweeperGrid::OnPointerDown(engine::PointerEventData& e) {
    if (PanelState() != hub::GameState::Gaming) return;
    _pressing = true;
    // The cell and the time are kept for the release, which compares the cell, and for Update,
    // which measures how long the press lasts.
    _select = GetTouchNodeV2(GetLocalPosition(e.position));
    _time = engine::Time::TimeSinceStart();
}

void MinesweeperGrid::OnPointerUp(engine::PointerEventData& e) {
    if (PanelState() != hub::GameState::Gaming || !_pressing) return;
    _pressing = false;
    // A press that slid to another cell does nothing. If both ends miss the board the cells can be
    // equal too, and Tap then refuses the cell.
    if (GetTouchNodeV2(GetLocalPosition(e.position)) == _select) DoPressed();
}

// Ending the press here also stops the long press, and a later release finds nothing to finish.
void MinesweeperGrid::OnPointerExit(engine::PointerEventData& /*e*/) { _pressing = false; }

void MinesweeperGrid::Update() {
    if (!_pressing || engine::Time::TimeSinceStart() - _time <= kLongPressSeconds) return;
    // Cleared before the flag is toggled, so the long press fires once and the release that
    // follows does not tap the same cell.
    _pressing = false;
    if (PanelState() != hub::GameState::Gaming) return;
    const Move move = _game.ToggleFlag(_select);
    if (move.kind == MoveKind::Nothing) return;
    ShowFlag(move);
    OnUpdateStep.Invoke();
    CheckWin();
}

void MinesweeperGrid::ShowFlag(const Move& move) {
    if (MinesweeperItem* item = GetItem(move.cell)) item->UpdateState(move.kind == MoveKind::Flagged ? kStateFlag : kStateNone, true);
    hub::VibrateHelper::Vibrate();
    PlaySound(hub::Constants::SoundMinesweeperFlag);
    OnMineCountChange.Invoke(_game.MineCounter());
}

void MinesweeperGrid::OpenItem(Cell cell) {
    if (MinesweeperItem* item = GetItem(cell)) item->UpdateState(kStateOpened, true);
}

void MinesweeperGrid::DoPressed() {
    if (PanelState() != hub::GameState::Gaming) return;
    const Move move = _game.Tap(_select, _flag);
    switch (move.kind) {
    case MoveKind::Nothing: return;
    case MoveKind::Flagged:
    case MoveKind::Unflagged:
        ShowFlag(move);
        OnUpdateStep.Invoke();
        CheckWin();
        return;
    case MoveKind::Mine:
        if (MinesweeperItem* item = GetItem(move.cell)) {
            item->UpdateSelect();
            item->UpdateState(kStateOpened, true);
        }
        hub::VibrateHelper::Vibrate();
        OnUpdateStep.Invoke();
        // Set at once rather than after the delay, so that no further press is taken and a flood
        // still running cannot count a win.
        SetPanelState(hub::GameState::Finished);
        MineHit(_gameSteps.Token()).Forget();
        return;
    case MoveKind::Flood:
        // No win test here, because the rings are still closed; PlayMapOpen makes it after the
        // last one.
        PlayMapOpen(move.rings, _gameSteps.Token()).Forget();
        OnUpdateStep.Invoke();
        return;
    case MoveKind::Number:
        OnUpdateStep.Invoke();
        OpenItem(move.cell);
        hub::VibrateHelper::Vibrate();
        CheckWin();
        return;
    }
}

// The rings are taken by value because the task outlives the caller's move, which is gone once the
// press has been handled.
engine::Task<> MinesweeperGrid::PlayMapOpen(Rings rings, engine::CancellationToken token) {
    std::size_t total = 0;
    for (const auto& ring : rings) total += ring.size();
    // The sound depends on the size of the whole flood, summed over all rings, and plays once.
    PlaySound(total >= kLoudFlood ? hub::Constants::SoundMinesweeperOpen : hub::Constants::SoundMinesweeperShovel);
    for (std::size_t k = 0; k < rings.size(); ++k) {
        // Ring 0 opens without a wait and each later ring waits one step, so ring 3 opens after
        // three steps.
        if (k > 0) co_await engine::Delay(kRingSeconds, token);
        for (const Cell cell : rings[k]) {
            // A cell flagged or opened while the flood was on its way stays as it is.
            if (_game.OpenCell(cell)) OpenItem(cell);
        }
    }
    CheckWin();
}

engine::Task<> MinesweeperGrid::MineHit(engine::CancellationToken token) {
    co_await engine::Delay(kMineResultDelay, token);
    // The panel is looked up after the wait, since it may have gone in the meantime.
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(false);
    hub::Links().LogEvent("Minesweeper_Gamepage_Boom");
}

void MinesweeperGrid::CheckWin() {
    // The panel's state is tested first on purpose: the game's CheckWin answers true only once,
    // and asking it outside Gaming would use that answer up.
    if (PanelState() != hub::GameState::Gaming || !_game.CheckWin()) return;
    // Won: no further input, hint, restart or save until the result is shown.
    SetPanelState(hub::GameState::Finished);
    PlayWinAnim(_gameSteps.Token()).Forget();
}

engine::Task<> MinesweeperGrid::PlayWinAnim(engine::CancellationToken token) {
    // The list is made once before the loop, so flagging a mine inside it does not change which
    // mines follow. With 3 unflagged mines the sequence takes 3 steps, and with none it goes
    // straight on to the win event.
    for (const Cell mine : _game.UnflaggedMines()) {
        co_await engine::Delay(kMineStepSeconds, token);
        _game.SetState(mine, kStateFlag);
        if (MinesweeperItem* item = GetItem(mine)) item->UpdateState(kStateFlag, true);
    }
    OnWinCounted.Invoke();
    co_await engine::Delay(kResultDelay, token);
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(true);
}

void MinesweeperGrid::UseHint() {
    const Move move = _game.UseHint(Random());
    switch (move.kind) {
    // Nothing was left to flag or open, so the board may already be won and the test is made
    // again.
    case MoveKind::Nothing: CheckWin(); return;
    case MoveKind::Flagged:
        if (MinesweeperItem* item = GetItem(move.cell)) item->UpdateState(kStateFlag, true);
        OnMineCountChange.Invoke(_game.MineCounter());
        CheckWin();
        return;
    // Only Flood and Number get past here, since a hint never opens a mine.
    default: break;
    }
    _select = move.cell;
    OnUpdateStep.Invoke();
    // The hint may have removed a wrong flag before opening the cell, which raised the counter by
    // 1.
    if (move.unflagged) OnMineCountChange.Invoke(_game.MineCounter());
    if (move.kind == MoveKind::Flood) {
        PlayMapOpen(move.rings, _gameSteps.Token()).Forget();
        return;
    }
    OpenItem(move.cell);
    CheckWin();
}

void MinesweeperGrid::Review() {
    // Gives kNoCell when no cell was selected; GetItem then answers null and no item is touched.
    const Cell cell = _game.Revive();
    if (MinesweeperItem* item = GetItem(cell)) item->UpdateState(kStateFlag, true);
    OnUpdateStep.Invoke();
    OnMineCountChange.Invoke(_game.MineCounter());
    // Lets presses through again after the hit mine had set Finished.
    SetPanelState(hub::GameState::Gaming);
}

void MinesweeperGrid::PlayBombAnim() {
    // Stays true until the cascade has ended. If a new game cancels the cascade, the reset below
    // is not reached, and StartGame clears the mark itself.
    _animing = true;
    SetPanelState(hub::GameState::Finished);
    BombCascade(_gameSteps.Token()).Forget();
}

engine::Task<> MinesweeperGrid::BombCascade(engine::CancellationToken token) {
    // Takes flagged mines and the one already hit as well, so 10 mines always take 10 steps.
    for (const Cell mine : _game.Mines()) {
        co_await engine::Delay(kMineStepSeconds, token);
        _game.SetState(mine, kStateOpened);
        OpenItem(mine);
        hub::VibrateHelper::Vibrate();
    }
    co_await engine::Delay(kResultDelay, token);
    _animing = false;
    hub::GameHelper::ShowGameFailed(hub::GameType::Minesweeper, _difficulty);
}

}  // namespace games::minesweeper
