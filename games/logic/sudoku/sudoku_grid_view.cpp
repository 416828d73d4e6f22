/*
 * Connects a SudokuGame to the tiles on screen: tile clicks and pad calls change _game, then the
 * tiles are redrawn, sounds and animations start and listeners are told. CreateGame and
 * RecoveryGame put the new game into _game before they build and draw the tiles, and set the panel
 * to Gaming last. That state gates the player's moves until a win sets Finished. Waves and the
 * delayed result run on a token of _gameSteps, which BuildTiles cancels and replaces.
 */
#include "games/logic/sudoku/sudoku_grid_view.h"

#include <string>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/effect/effect_links.h"
#include "hub/save_data.h"

namespace games::sudoku {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

}  // namespace

const engine::TypeInfo& SudokuGrid::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SudokuGrid>("SudokuGrid", &hub::SquareGrid::StaticType());
    return info;
}

// Comes before a game is created or restored: the difficulty selects the saved game, and the panel
// holds the state that Gaming() tests.
void SudokuGrid::Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty) {
    _panel = panel;
    _difficulty = difficulty;
}

bool SudokuGrid::Gaming() const {
    const hub::SubGameBasePanel* panel = _panel.Get();
    return panel && panel->gameState == hub::GameState::Gaming && !_items.empty();
}

void SudokuGrid::SetPanelState(hub::GameState state) {
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->UpdateGameState(state);
}

// Returns null off the board and while no tiles are built, so the waves can ask for positions
// beyond the edge without checking them.
SudokuTile* SudokuGrid::Tile(Position p) const {
    if (!p.OnBoard() || _items.size() != kSize) return nullptr;
    return _items[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)].Get();
}

void SudokuGrid::Recycle() {
    for (const auto& row : _items) {
        for (const auto& ref : row) {
            // The click binding is taken off while the tile is still listed; once _items is
            // cleared, the grid could no longer reach it here.
            if (SudokuTile* tile = ref.Get()) tile->OnSudokuTile.Remove(engine::BindDelegate<void(SudokuTile*)>(this, &SudokuGrid::OnSudokuTileClick));
        }
    }
    _items.clear();
    hub::SquareGrid::Recycle();
}

void SudokuGrid::BuildTiles() {
    _gameSteps.Cancel();
    // A cancelled source stays cancelled, so the new board needs a fresh one for its own waves and
    // result delay.
    _gameSteps = engine::CancellationTokenSource();
    Recycle();
    // The square grid counts rows from the bottom; the puzzle's row 0 is the top one.
    const auto rows = GenerateGrid<SudokuTile>(kPoolName, kSize, kSize);
    if (rows.size() != kSize || rows.back().size() != kSize) {
        engine::log::Error("SudokuGrid: the pool {} gave no full 9 x 9 board", kPoolName);
        // Leaves _items empty, so Gaming() is false and SaveGame does nothing.
        Recycle();
        return;
    }
    _items.assign(kSize, {});
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            // Row x = 0 takes rows[8] and x = 8 takes rows[0].
            SudokuTile* tile = rows[static_cast<std::size_t>(kSize - 1 - x)][static_cast<std::size_t>(y)];
            // A missing tile is stored as well, so that the index y still matches the column.
            _items[static_cast<std::size_t>(x)].emplace_back(tile);
            if (!tile) continue;
            tile->InitNumber({x, y});
            // Named by the puzzle's row from the top, as players and scripts read the board.
            tile->Owner().SetName(std::to_string(x) + "-" + std::to_string(y));
            tile->OnSudokuTile.AddUnique(engine::BindDelegate<void(SudokuTile*)>(this, &SudokuGrid::OnSudokuTileClick));
            tile->Owner().SetActive(true);
        }
    }
}

// Redraws all 81 tiles, because one change can reach far: a right entry also removes notes in its
// row, column and box.
void SudokuGrid::Redraw() {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (SudokuTile* tile = Tile({x, y})) tile->Show(_game.At({x, y}), _game.SameDigit());
        }
    }
}

bool SudokuGrid::CreateGame(int maxError) {
    const auto& board = SudokuHelper::Board();
    const auto& puzzle = SudokuHelper::Puzzle();
    // Without a prepared board and puzzle the current game and its tiles stay untouched.
    if (!board || !puzzle) return false;
    _game = SudokuGame(*board, *puzzle, maxError);
    engine::log::Info("SudokuGrid: a new {} puzzle {}", hub::DifficultyParam(_difficulty), ToLine(*puzzle));
    BuildTiles();
    Redraw();
    OnSudokuGridChanged.Invoke();
    SetPanelState(hub::GameState::Gaming);
    return true;
}

bool SudokuGrid::HasCache() const { return hub::SaveData::GetSudokuCache<SudokuCache>(_difficulty).has_value(); }

void SudokuGrid::SaveGame() {
    // Without tiles no game is on the board, and saving would overwrite a stored one with an
    // unplayed value.
    if (_items.empty()) return;
    hub::SaveData::SaveSudokuCache(_difficulty, _game.ToCache());
}

bool SudokuGrid::RecoveryGame() {
    const std::optional<SudokuCache> cache = hub::SaveData::GetSudokuCache<SudokuCache>(_difficulty);
    // The record is already held in cache, so it can be deleted before it is examined. A damaged
    // one is thus met only once, and a restored game is stored again only by SaveGame.
    hub::SaveData::CleanSudokuCache(_difficulty);
    if (!cache) return false;
    std::string fault;
    std::optional<SudokuGame> game = SudokuGame::FromCache(*cache, &fault);
    if (!game) {
        engine::log::Error("SudokuGrid: the saved {} game is damaged ({}); it is deleted and a new game starts",
                           hub::DifficultyParam(_difficulty), fault);
        return false;
    }
    _game = std::move(*game);
    BuildTiles();
    Redraw();
    OnSudokuGridChanged.Invoke();
    SetPanelState(hub::GameState::Gaming);
    // Listeners learn the restored error count here, since no entry has been made to report it.
    OnInputError.Invoke(_game.MaxError(), _game.ErrorCount());
    return true;
}

void SudokuGrid::OnSudokuTileClick(SudokuTile* tile) {
    if (!Gaming() || !tile) return;
    // Selecting also moves the highlights and can return the mode to digits, hence the full redraw
    // and the notice.
    _game.Select(tile->At());
    Redraw();
    OnSudokuGridChanged.Invoke();
}

void SudokuGrid::InputNumber(int digit) {
    if (!Gaming()) return;
    Entered(_game.InputNumber(digit));
}

void SudokuGrid::Hint() {
    if (!Gaming()) return;
    Entered(_game.Hint());
}

// Shared by pad entries and hints. An entry that did nothing ends here, without redraw, sound or
// notice.
void SudokuGrid::Entered(const SudokuGame::Entry& entry) {
    using Kind = SudokuGame::Entry::Kind;
    if (entry.kind == Kind::Nothing) return;
    Redraw();
    switch (entry.kind) {
    case Kind::Note: PlaySound(hub::Constants::SoundSudokuNote); break;
    case Kind::Wrong:
        PlaySound(hub::Constants::SoundSudokuInputFailed);
        // The game has already counted the error, so listeners get the new total.
        OnInputError.Invoke(_game.MaxError(), _game.ErrorCount());
        break;
    case Kind::Right: {
        // The entered tile plays here once; the waves start one step away from it and the box loop
        // skips it.
        if (SudokuTile* tile = Tile(entry.at)) tile->PlayCorrectAnim();
        const engine::CancellationToken token = _gameSteps.Token();
        // The waves run on by themselves, so row, column and box can animate at the same time.
        if (entry.rowComplete) RowWave(entry.at, token).Forget();
        if (entry.columnComplete) ColumnWave(entry.at, token).Forget();
        if (entry.boxComplete) {
            // An entry at (4, 7) gives top 3 and left 6, so rows 3 to 5 and columns 6 to 8.
            const int top = entry.at.x / kBox * kBox, left = entry.at.y / kBox * kBox;
            for (int x = top; x < top + kBox; ++x) {
                for (int y = left; y < left + kBox; ++y) {
                    SudokuTile* tile = Tile({x, y});
                    if (tile && Position{x, y} != entry.at) tile->PlayCorrectAnim();
                }
            }
        }
        // One sound per entry, even when it completes several units at once.
        PlaySound(entry.Line() ? hub::Constants::SoundSudokuLine : hub::Constants::SoundSudokuInputSuc);
        break;
    }
    default: break;
    }
    if (entry.win) {
        // Finished is set before the delay, so Gaming() turns away further moves while the result
        // is pending. The change notice is left to Won.
        SetPanelState(hub::GameState::Finished);
        OnWin.Invoke();
        Won(_gameSteps.Token()).Forget();
        return;
    }
    OnSudokuGridChanged.Invoke();
}

// Spreads to both sides, one column per step, until both ends are passed. From column 2 the steps
// play 1 and 3, then 0 and 4, then 5, 6, 7 and 8 alone.
engine::Task<> SudokuGrid::RowWave(Position from, engine::CancellationToken token) {
    for (int d = 1; from.y - d >= 0 || from.y + d < kSize; ++d) {
        if (SudokuTile* t = Tile({from.x, from.y - d})) t->PlayCorrectAnim();
        if (SudokuTile* t = Tile({from.x, from.y + d})) t->PlayCorrectAnim();
        co_await engine::Delay(kWaveStep, token);
    }
}

// The same spread along the column: from row 8 only the upward side has tiles, over eight steps.
engine::Task<> SudokuGrid::ColumnWave(Position from, engine::CancellationToken token) {
    for (int d = 1; from.x - d >= 0 || from.x + d < kSize; ++d) {
        if (SudokuTile* t = Tile({from.x - d, from.y})) t->PlayCorrectAnim();
        if (SudokuTile* t = Tile({from.x + d, from.y})) t->PlayCorrectAnim();
        co_await engine::Delay(kWaveStep, token);
    }
}

engine::Task<> SudokuGrid::Won(engine::CancellationToken token) {
    co_await engine::Delay(kResultDelay, token);
    OnSudokuGridChanged.Invoke();
    // The panel is looked up after the wait, as it may be gone by then.
    if (hub::SubGameBasePanel* panel = _panel.Get()) panel->GameOver(true);
}

void SudokuGrid::Erase() {
    if (!Gaming()) return;
    // With nothing erased there is no redraw and no sound.
    if (!_game.Erase()) return;
    Redraw();
    OnSudokuGridChanged.Invoke();
    PlaySound(hub::Constants::SoundSudokuEarse);
}

void SudokuGrid::Undo() {
    if (!Gaming()) return;
    // Only whether something was reverted matters here. The error count is not reported, because
    // an undo leaves it unchanged.
    if (!_game.Undo()) return;
    Redraw();
    OnSudokuGridChanged.Invoke();
}

// Has no Gaming() test, because this call is what puts the panel back into that state. The raised
// limit is set first, so listeners receive it with the unchanged error count.
void SudokuGrid::Review() {
    _game.Review();
    SetPanelState(hub::GameState::Gaming);
    OnInputError.Invoke(_game.MaxError(), _game.ErrorCount());
}

// Switching the mode changes no cell, so neither call redraws.
void SudokuGrid::UpdateToNoteMode() { _game.UpdateToNoteMode(); }
void SudokuGrid::UpdateToInputMode() { _game.UpdateToInputMode(); }

}  // namespace games::sudoku
