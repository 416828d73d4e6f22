#pragma once
// One sudoku game as a value: the 81 cells with the solution, the player's entries and notes,
// their highlight states and own undo records, the selected cell, the mode, the wrong entries and
// the number allowed, and the board's undo history (one position per entry, note toggle or erase).
// The board component keeps one and draws it; every change goes through the operations here.
//
// Entries are judged against the stored solution alone: a digit the rules of sudoku would allow
// but that differs from the solution is wrong and costs an error, also when entered again; undo
// never gives an error back. A right entry removes that digit's notes from its row, column and
// box. A hint enters the solution digit of the selected cell, in either mode.
//
// Operations that the page's buttons would not allow do nothing: an entry, note or hint on a
// given or right cell, an erase with nothing to erase, an undo with an empty history.

#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/logic/sudoku/sudoku_cache.h"
#include "games/logic/sudoku/sudoku_grid.h"
#include "games/logic/sudoku/sudoku_helper.h"

namespace games::sudoku {

struct SudokuCell {
    int number = 0;       // the solution digit
    int inputNumber = 0;  // the player's entry in an open cell, 0 for none
    bool empty = false;   // open: the player's to fill
    std::bitset<10> notes;  // bit d shows the note of digit d (1 to 9)
    SudokuTileState state = SudokuTileState::None;
    std::vector<SudokuRecord> records;  // newest last
    bool undoneWrong = false;  // a wrong entry put back by an undo while another cell was selected

    bool IsRight() const { return empty && inputNumber == number; }
    bool IsWrong() const { return empty && inputNumber != 0 && inputNumber != number; }
    // The digit the cell shows: the solution's in a given cell, the entry in an open one.
    int Shown() const { return empty ? inputNumber : number; }
    // A given or a right entry: the digit stands correctly.
    bool ShowsCorrectly() const { return !empty || IsRight(); }
    std::vector<int> NoteList() const;
};

class SudokuGame {
public:
    // What an entry did, for the board's effects.
    struct Entry {
        enum class Kind { Nothing, Right, Wrong, Note } kind = Kind::Nothing;
        Position at;
        int digit = 0;
        bool rowComplete = false;
        bool columnComplete = false;
        bool boxComplete = false;
        bool win = false;  // the entry completed the puzzle

        bool Line() const { return rowComplete || columnComplete || boxComplete; }
    };

    SudokuGame() = default;
    // A new game of `puzzle` (0 = open) over `solution`, digit mode, no selection.
    SudokuGame(const Grid& solution, const Grid& puzzle, int maxError);

    // Restores a saved game; nothing (and `fault` says why) when the record is damaged: grids not
    // 9 x 9, digits outside 0 to 9, a board that is no solution, a puzzle or a cell that disagrees
    // with it, positions off the board, error counts out of range, or a history the cells'
    // records cannot undo.
    static std::optional<SudokuGame> FromCache(const SudokuCache& cache, std::string* fault = nullptr);
    SudokuCache ToCache() const;

    // Selects a cell: the mode returns to digits when another cell was selected; highlights.
    void Select(Position at);
    // A pad digit: an entry in digit mode, a note toggle in notes mode.
    Entry InputNumber(int digit);
    // The solution digit of the selected cell, entered as in digit mode.
    Entry Hint();
    // Clears the selected cell's notes and wrong entry; false when there was nothing to erase.
    bool Erase();
    // Reverts the last change; the position it reverted, or nothing when the history is empty.
    std::optional<Position> Undo();
    // One more error allowed (the revive).
    void Review() { ++_maxError; }

    void UpdateToNoteMode() { _isInput = false; }
    void UpdateToInputMode() { _isInput = true; }
    bool IsInputMode() const { return _isInput; }

    bool CanInput() const;
    bool CanNote() const { return CanInput(); }
    bool CanHint() const { return CanInput(); }
    bool CanUndo() const { return !_input.empty(); }
    bool CanErase() const;
    // Digit -> 9 minus the cells showing it correctly, for digits shown 1 to 8 times.
    std::map<int, int> GetInputNumberCount() const;
    // 1 to 9 without the digits shown correctly in the selected cell's row, column and box.
    std::vector<int> GetCanInputNumber() const;
    // Every open cell is right.
    bool CheckWin() const;

    const SudokuCell& At(Position p) const { return _cells[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]; }
    std::optional<Position> Selected() const { return _select; }
    // The digit whose notes are highlighted, 0 for none.
    int SameDigit() const { return _sameDigit; }
    int ErrorCount() const { return _error; }
    int MaxError() const { return _maxError; }
    bool PlayedGame() const { return _isPlayedGame; }
    void SetPlayedGame() { _isPlayedGame = true; }
    const std::vector<Position>& History() const { return _input; }
    const Grid& Solution() const { return _board; }
    const Grid& PuzzleGrid() const { return _puzzle; }

    // Complete: every open cell of the unit is right.
    bool RowComplete(int row) const;
    bool ColumnComplete(int column) const;
    bool BoxComplete(Position p) const;

private:
    SudokuCell& Cell(Position p) { return _cells[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]; }
    void UpdateSelectTile();
    void UpdateTileToSame(int digit);
    Entry SetInputNumber(int digit);
    Entry SetNoteNumber(int digit);
    static void AddRecord(SudokuCell& cell);

    std::array<std::array<SudokuCell, kSize>, kSize> _cells{};
    Grid _board{};
    Grid _puzzle{};
    std::vector<Position> _input;
    std::optional<Position> _select;
    int _sameDigit = 0;
    int _error = 0;
    int _maxError = 0;
    bool _isInput = true;
    bool _isPlayedGame = false;
};

}  // namespace games::sudoku
