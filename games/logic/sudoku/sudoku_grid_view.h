#pragma once
// SudokuGrid: the sudoku board component. It keeps one SudokuGame, draws it on 81 pooled
// SudokuTiles (a square grid, the puzzle's row 0 at the top), turns taps, pad digits, erase, undo
// and hints into moves while the page is Gaming, plays their sounds and effects, and saves and
// restores the difficulty's unfinished game.
//
// A right entry flashes its cell, and a completed row or column sends a wave out from it (a
// cell each side every 0.05 s) and a completed box flashes; a completed line sounds
// "sudoku_line", another right entry "sudoku_input_suc", a wrong one "sudoku_input_failed" and
// raises OnInputError(allowed, made). The entry that completes the puzzle ends play at once,
// raises OnWin (the page counts it) and asks for the result 1 s later, once. Every timed step
// belongs to the current game and ends with the next one or with the board. Main thread only.

#include <optional>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "games/logic/sudoku/sudoku_game.h"
#include "games/logic/sudoku/sudoku_tile.h"
#include "hub/base/square_grid.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_difficulty.h"

namespace games::sudoku {

class SudokuGrid : public hub::SquareGrid {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "SudokuTilePool";
    static constexpr float kWaveStep = 0.05f;
    static constexpr float kResultDelay = 1.0f;

    engine::ListenerList<> OnSudokuGridChanged;
    engine::ListenerList<int, int> OnInputError;  // (allowed, made)
    engine::ListenerList<> OnWin;

    void Init(hub::SubGameBasePanel& panel, hub::GameDifficulty difficulty);
    // A new game of the last published puzzle; false (and nothing changes) when there is none.
    bool CreateGame(int maxError);
    bool HasCache() const;
    // Saves the game in play as the difficulty's saved game.
    void SaveGame();
    // Restores the saved game (deleted once read); false when there is none or it is damaged
    // (logged).
    bool RecoveryGame();
    bool HasTiles() const { return !_items.empty(); }

    void OnSudokuTileClick(SudokuTile* tile);
    void InputNumber(int digit);
    void Erase();
    void Undo();
    void Hint();
    void Review();
    void UpdateToNoteMode();
    void UpdateToInputMode();
    bool IsInputMode() const { return _game.IsInputMode(); }
    int ErrorCount() const { return _game.ErrorCount(); }
    bool PlayedGame() const { return _game.PlayedGame(); }

    bool CanInput() const { return Gaming() && _game.CanInput(); }
    bool CanNote() const { return Gaming() && _game.CanNote(); }
    bool CanHint() const { return Gaming() && _game.CanHint(); }
    bool CanUndo() const { return Gaming() && _game.CanUndo(); }
    bool CanErase() const { return Gaming() && _game.CanErase(); }
    std::map<int, int> GetInputNumberCount() const { return _game.GetInputNumberCount(); }
    std::vector<int> GetCanInputNumber() const { return _game.GetCanInputNumber(); }

    const SudokuGame& Game() const { return _game; }
    SudokuTile* Tile(Position p) const;

    void Recycle() override;

private:
    bool Gaming() const;
    void SetPanelState(hub::GameState state);
    void BuildTiles();
    void Redraw();
    void Entered(const SudokuGame::Entry& entry);
    engine::Task<> RowWave(Position from, engine::CancellationToken token);
    engine::Task<> ColumnWave(Position from, engine::CancellationToken token);
    engine::Task<> Won(engine::CancellationToken token);

    SudokuGame _game;
    std::vector<std::vector<engine::Ref<SudokuTile>>> _items;  // [x][y]
    engine::Ref<hub::SubGameBasePanel> _panel;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::None;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::sudoku
