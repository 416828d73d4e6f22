/*
 * Holds the rules and state of one sudoku: entries and notes in the selected cell, highlights,
 * undo, and the saved form. A digit or a hint goes through SetInputNumber and a note through
 * SetNoteNumber; these and Erase first store the cell's old content in its own records, then add
 * its position to the shared history `_input`. Undo pops one of each, so the two must grow
 * together. Highlights are rebuilt by UpdateSelectTile and then extended by UpdateTileToSame, in
 * that order, since the first wipes what the second marks. FromCache checks a saved game against
 * these same rules before it hands one out.
 */
#include "games/logic/sudoku/sudoku_game.h"

#include <algorithm>

namespace games::sudoku {

namespace {

bool IsDigit(int d) { return d >= 1 && d <= 9; }

template <class F>
void ForEachCell(F&& f) {
    // x is the row and y the column, here and in every Position.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) f(Position{x, y});
    }
}

// Every cell of the row, the column and the box of `p` (p itself included, some twice).
template <class F>
void ForEachInUnits(Position p, F&& f) {
    for (int i = 0; i < kSize; ++i) {
        f(Position{p.x, i});
        f(Position{i, p.y});
    }
    // Integer division drops to the box's first row or column: for x = 7, 7 / 3 * 3 = 6, so the
    // box spans rows 6 to 8.
    const int top = p.x / kBox * kBox;
    const int left = p.y / kBox * kBox;
    for (int x = top; x < top + kBox; ++x) {
        for (int y = left; y < left + kBox; ++y) f(Position{x, y});
    }
}

// Checks shape and range alone: nine rows of nine values from 0 to 9. Whether the digits make a
// solution is left to FromCache. On failure `fault` says what was wrong and no partly filled grid
// escapes.
std::optional<Grid> ReadGrid(const std::vector<std::vector<int>>& rows, const char* what, std::string& fault) {
    if (rows.size() != kSize) {
        fault = std::string("the ") + what + " has " + std::to_string(rows.size()) + " rows, not 9";
        return std::nullopt;
    }
    Grid grid{};
    for (std::size_t x = 0; x < kSize; ++x) {
        if (rows[x].size() != kSize) {
            fault = std::string("row ") + std::to_string(x) + " of the " + what + " has " + std::to_string(rows[x].size()) + " cells, not 9";
            return std::nullopt;
        }
        for (std::size_t y = 0; y < kSize; ++y) {
            const int d = rows[x][y];
            // 0 passes because it marks a blank in the puzzle.
            if (d < 0 || d > 9) {
                fault = std::string("the ") + what + " holds " + std::to_string(d) + " at " + std::to_string(x) + "-" + std::to_string(y);
                return std::nullopt;
            }
            grid[x][y] = d;
        }
    }
    return grid;
}

// Bit d stands for digit d, so bit 0 stays unused and a repeated digit counts once. On a bad digit
// the digits read before it are already in `notes`, so a caller that gets false must drop the
// result.
bool ReadNotes(const std::vector<int>& list, std::bitset<10>& notes) {
    notes.reset();
    for (int d : list) {
        if (!IsDigit(d)) return false;
        notes.set(static_cast<std::size_t>(d));
    }
    return true;
}

}  // namespace

std::vector<int> SudokuCell::NoteList() const {
    std::vector<int> list;
    // Counting upwards gives the ascending order that the records and the saved form rely on.
    for (int d = 1; d <= 9; ++d) {
        if (notes.test(static_cast<std::size_t>(d))) list.push_back(d);
    }
    return list;
}

SudokuGame::SudokuGame(const Grid& solution, const Grid& puzzle, int maxError) : _board(solution), _puzzle(puzzle), _maxError(maxError) {
    ForEachCell([&](Position p) {
        SudokuCell& cell = Cell(p);
        cell.number = solution[p.x][p.y];
        // A 0 in the puzzle makes the cell the player's to fill; any other cell is a given. This
        // flag decides later whether the cell can be changed and whether it counts towards
        // completion.
        cell.empty = puzzle[p.x][p.y] == 0;
    });
}

bool SudokuGame::RowComplete(int row) const {
    for (int y = 0; y < kSize; ++y) {
        const SudokuCell& c = At({row, y});
        // Givens are passed over as already done; only the cells the player fills have to be
        // right.
        if (c.empty && !c.IsRight()) return false;
    }
    return true;
}

bool SudokuGame::ColumnComplete(int column) const {
    for (int x = 0; x < kSize; ++x) {
        const SudokuCell& c = At({x, column});
        if (c.empty && !c.IsRight()) return false;
    }
    return true;
}

// `p` may be any cell of the box, not just its corner.
bool SudokuGame::BoxComplete(Position p) const {
    const int top = p.x / kBox * kBox;
    const int left = p.y / kBox * kBox;
    for (int x = top; x < top + kBox; ++x) {
        for (int y = left; y < left + kBox; ++y) {
            const SudokuCell& c = At({x, y});
            if (c.empty && !c.IsRight()) return false;
        }
    }
    return true;
}

// One wrong or blank player cell is enough to say no. Since entries are compared with the stored
// solution, no row, column or box has to be checked for duplicates.
bool SudokuGame::CheckWin() const {
    for (const auto& row : _cells) {
        for (const SudokuCell& c : row) {
            if (c.empty && !c.IsRight()) return false;
        }
    }
    return true;
}

// Starts the highlights over from nothing. Without a selection it returns before touching them, so
// the old states stay.
void SudokuGame::UpdateSelectTile() {
    if (!_select) return;
    for (auto& row : _cells) {
        for (SudokuCell& c : row) c.state = SudokuTileState::None;
    }
    _sameDigit = 0;
    ForEachInUnits(*_select, [&](Position p) { Cell(p).state = SudokuTileState::HighLight; });
    // Has to come after the units are lit, because they include the selected cell itself and would
    // overwrite its mark.
    Cell(*_select).state = SudokuTileState::Selected;
}

// Adds to the present highlights without clearing any, so a caller that wants a fresh picture runs
// UpdateSelectTile first. Digit 0, a cell with nothing shown, changes nothing.
void SudokuGame::UpdateTileToSame(int digit) {
    if (digit == 0) return;
    _sameDigit = digit;
    ForEachCell([&](Position p) {
        SudokuCell& c = Cell(p);
        if (_select && p == *_select) return;
        // The solution digit is compared, not the entry: a 5 wrongly entered where a 7 belongs is
        // not lit together with the true 5s.
        if (c.number == digit && c.ShowsCorrectly()) c.state = SudokuTileState::Same;
    });
}

void SudokuGame::Select(Position at) {
    if (!at.OnBoard()) return;
    // Moving from one cell to another returns to digit mode, while choosing the same cell again
    // keeps note mode. The first selection leaves the mode alone.
    if (_select && *_select != at) _isInput = true;
    _select = at;
    UpdateSelectTile();
    UpdateTileToSame(At(at).Shown());
}

bool SudokuGame::CanInput() const {
    if (!_select) return false;
    const SudokuCell& c = At(*_select);
    // A right entry is locked, whereas a wrong one may be overwritten directly without erasing it
    // first.
    return c.empty && !c.IsRight();
}

bool SudokuGame::CanErase() const {
    if (!_select) return false;
    const SudokuCell& c = At(*_select);
    // Only notes or a wrong entry can go; a right entry stays, as in CanInput.
    return c.empty && (c.notes.any() || c.IsWrong());
}

// Must run before the cell is changed, since it stores what is there now. The newest record goes
// last, which is the end Undo takes from.
void SudokuGame::AddRecord(SudokuCell& cell) { cell.records.push_back({cell.inputNumber, cell.NoteList()}); }

SudokuGame::Entry SudokuGame::InputNumber(int digit) {
    if (!_select || !IsDigit(digit) || !CanInput()) return {};
    // Done before the entry, because SetInputNumber lights the equal digits and this call would
    // wipe them afterwards.
    UpdateSelectTile();
    Entry entry = _isInput ? SetInputNumber(digit) : SetNoteNumber(digit);
    if (entry.kind != Entry::Kind::Nothing) _isPlayedGame = true;
    return entry;
}

// Enters the solution digit even in note mode, and does so through SetInputNumber, so a hint is
// recorded and can be undone like a typed digit. The selection is read without a further test, so
// CanHint has to imply one.
SudokuGame::Entry SudokuGame::Hint() {
    if (!CanHint()) return {};
    UpdateSelectTile();
    Entry entry = SetInputNumber(At(*_select).number);
    _isPlayedGame = true;
    return entry;
}

// Expects a selection and a digit from 1 to 9; both callers see to that beforehand.
SudokuGame::Entry SudokuGame::SetInputNumber(int digit) {
    const Position at = *_select;
    SudokuCell& cell = Cell(at);
    AddRecord(cell);
    cell.inputNumber = digit;
    cell.notes.reset();
    cell.undoneWrong = false;
    Entry entry;
    entry.at = at;
    entry.digit = digit;
    if (cell.IsRight()) {
        entry.kind = Entry::Kind::Right;
        // The digit is now placed, so it can no longer stand in any other cell of these units and
        // its notes there are dropped.
        ForEachInUnits(at, [&](Position p) { Cell(p).notes.reset(static_cast<std::size_t>(digit)); });
        // Asked only after the entry is in the cell, since the checks read the cells. A single
        // right digit can complete all three units and win at once.
        entry.rowComplete = RowComplete(at.x);
        entry.columnComplete = ColumnComplete(at.y);
        entry.boxComplete = BoxComplete(at);
        entry.win = CheckWin();
    } else {
        entry.kind = Entry::Kind::Wrong;
        // Counts mistakes made, not mistakes still on the board: neither Erase nor Undo lowers it.
        ++_error;
    }
    cell.state = SudokuTileState::Selected;
    // Pairs with the record written above; one without the other would make a later undo restore
    // the wrong step.
    _input.push_back(at);
    UpdateTileToSame(digit);
    return entry;
}

SudokuGame::Entry SudokuGame::SetNoteNumber(int digit) {
    const Position at = *_select;
    SudokuCell& cell = Cell(at);
    AddRecord(cell);
    // A note replaces a wrong entry. SetInputNumber emptied the notes when that entry was made, so
    // the new note then stands alone.
    cell.inputNumber = 0;
    cell.undoneWrong = false;
    // The same digit a second time takes the note away: notes 2 and 5 with digit 5 become just 2.
    cell.notes.flip(static_cast<std::size_t>(digit));
    _input.push_back(at);
    Entry entry;
    entry.kind = Entry::Kind::Note;
    entry.at = at;
    entry.digit = digit;
    return entry;
}

bool SudokuGame::Erase() {
    if (!CanErase()) return false;
    UpdateSelectTile();
    SudokuCell& cell = Cell(*_select);
    // Erasing is a step of its own in the history, so an undo brings the entry or the notes back.
    AddRecord(cell);
    cell.notes.reset();
    cell.inputNumber = 0;
    cell.undoneWrong = false;
    _input.push_back(*_select);
    return true;
}

// Takes back the latest step anywhere on the board, whichever cell is selected, and returns where
// it happened. Example: a blank cell got a wrong 4 and then a 7, so its records hold 0 and 4; the
// first undo shows the 4 again, the second the blank.
std::optional<Position> SudokuGame::Undo() {
    if (_input.empty()) return std::nullopt;
    const Position at = _input.back();
    _input.pop_back();
    SudokuCell& cell = Cell(at);
    if (!cell.records.empty()) {
        const SudokuRecord record = cell.records.back();
        cell.records.pop_back();
        cell.inputNumber = record.value;
        cell.undoneWrong = false;
        ReadNotes(record.notes, cell.notes);
        if (record.value != 0) {
            // An entry and notes never stand together after an undo; a restored entry wins.
            cell.notes.reset();
            if (record.value != cell.number) {
                if (_select && *_select == at) cell.state = SudokuTileState::Error;
                else cell.undoneWrong = true;
            }
        }
    }
    UpdateSelectTile();
    return at;
}

// Tells how many more of each digit are to be placed. Wrong entries are not counted, as they use
// up no digit.
std::map<int, int> SudokuGame::GetInputNumberCount() const {
    std::array<int, 10> counts{};
    for (const auto& row : _cells) {
        for (const SudokuCell& c : row) {
            if (c.ShowsCorrectly()) ++counts[static_cast<std::size_t>(c.number)];
        }
    }
    std::map<int, int> left;
    for (int d = 1; d <= 9; ++d) {
        const int n = counts[static_cast<std::size_t>(d)];
        // With 7 cells showing a digit, the entry is 9 - 7 = 2. A digit shown by none or by all
        // nine cells gets no entry.
        if (n > 0 && n < kSize) left.emplace(d, kSize - n);
    }
    return left;
}

// Lists the digits not yet correctly shown in the selected cell's row, column and box. Without a
// selection nothing is ruled out and all nine come back.
std::vector<int> SudokuGame::GetCanInputNumber() const {
    std::bitset<10> shown;
    if (_select) {
        ForEachInUnits(*_select, [&](Position p) {
            const SudokuCell& c = At(p);
            // A wrong entry does not rule its digit out, as that digit still has to go somewhere
            // in these units.
            if (c.ShowsCorrectly()) shown.set(static_cast<std::size_t>(c.number));
        });
    }
    std::vector<int> digits;
    for (int d = 1; d <= 9; ++d) {
        if (!shown.test(static_cast<std::size_t>(d))) digits.push_back(d);
    }
    return digits;
}

// The played flag is not stored; FromCache derives it from the history.
SudokuCache SudokuGame::ToCache() const {
    SudokuCache cache;
    for (int x = 0; x < kSize; ++x) {
        cache.board.emplace_back(_board[x].begin(), _board[x].end());
        cache.puzzle.emplace_back(_puzzle[x].begin(), _puzzle[x].end());
    }
    for (Position p : _input) cache.input.push_back({p.x, p.y});
    cache.error = _error;
    cache.maxError = _maxError;
    cache.inputMode = _isInput;
    // An absent selection is written as -1, -1, which FromCache reads back as none.
    cache.select = _select ? SudokuPosition{_select->x, _select->y} : SudokuPosition{-1, -1};
    for (int x = 0; x < kSize; ++x) {
        auto& row = cache.tiles.emplace_back();
        for (int y = 0; y < kSize; ++y) {
            const SudokuCell& c = At({x, y});
            SudokuTileCache& t = row.emplace_back();
            t.number = c.number;
            t.inputNumber = c.inputNumber;
            t.x = x;
            t.y = y;
            t.state = SudokuHelper::SudokuTileStateToInt(c.state);
            t.empty = c.empty;
            t.notes = c.NoteList();
            // In memory the newest record is last, in the saved form it is first, so the order is
            // turned here and turned back in FromCache.
            t.records.assign(c.records.rbegin(), c.records.rend());
        }
    }
    return cache;
}

// Checks from the outside in: the grids, the error counts, each cell, the history, then the
// selection. The first fault ends the load, and the half-filled game is dropped with it.
std::optional<SudokuGame> SudokuGame::FromCache(const SudokuCache& cache, std::string* faultOut) {
    std::string fault;
    auto fail = [&](std::string why) -> std::optional<SudokuGame> {
        if (faultOut) *faultOut = std::move(why);
        return std::nullopt;
    };
    const std::optional<Grid> board = ReadGrid(cache.board, "board", fault);
    if (!board) return fail(fault);
    const std::optional<Grid> puzzle = ReadGrid(cache.puzzle, "puzzle", fault);
    if (!puzzle) return fail(fault);
    if (!IsSolution(*board)) return fail("the board is no solution");
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            const int given = (*puzzle)[x][y];
            // A given that differed from the solution could never be put right by the player, so
            // such a puzzle is refused.
            if (given != 0 && given != (*board)[x][y]) {
                return fail("the puzzle's " + std::to_string(given) + " at " + std::to_string(x) + "-" + std::to_string(y) +
                            " disagrees with the board");
            }
        }
    }
    // The number allowed runs from 1 to 9 * 9 = 81, and the errors made from 0 to that number,
    // both ends included.
    if (cache.maxError < 1 || cache.maxError > kSize * kSize || cache.error < 0 || cache.error > cache.maxError) {
        return fail("the error counts " + std::to_string(cache.error) + " of " + std::to_string(cache.maxError) + " are out of range");
    }
    // The constructor derives each cell's solution digit and blank flag from the two grids; the
    // saved cells are then compared with these instead of replacing them.
    SudokuGame game(*board, *puzzle, cache.maxError);
    game._error = cache.error;
    game._isInput = cache.inputMode;
    if (cache.tiles.size() != kSize) return fail("the cells have " + std::to_string(cache.tiles.size()) + " rows, not 9");
    for (int x = 0; x < kSize; ++x) {
        const auto& row = cache.tiles[static_cast<std::size_t>(x)];
        if (row.size() != kSize) return fail("cell row " + std::to_string(x) + " has " + std::to_string(row.size()) + " cells, not 9");
        for (int y = 0; y < kSize; ++y) {
            const SudokuTileCache& t = row[static_cast<std::size_t>(y)];
            const std::string at = " at " + std::to_string(x) + "-" + std::to_string(y);
            SudokuCell& c = game.Cell({x, y});
            if (t.x != x || t.y != y) return fail("the cell" + at + " names " + std::to_string(t.x) + "-" + std::to_string(t.y));
            if (t.number != c.number || t.empty != c.empty) return fail("the cell" + at + " disagrees with the board or the puzzle");
            // A given must have no entry of its own, while a blank cell may hold any digit, right
            // or wrong, or 0.
            if (t.inputNumber < 0 || t.inputNumber > 9 || (!t.empty && t.inputNumber != 0)) {
                return fail("the entry " + std::to_string(t.inputNumber) + at + " cannot stand");
            }
            if (!ReadNotes(t.notes, c.notes)) return fail("a note" + at + " is no digit");
            c.inputNumber = t.inputNumber;
            c.state = SudokuHelper::IntToSudokuTileState(t.state);
            for (auto r = t.records.rbegin(); r != t.records.rend(); ++r) {
                std::bitset<10> notes;
                // `notes` is thrown away afterwards; it is read only to check the digits, so that
                // Undo can later restore this record without a test.
                if (r->value < 0 || r->value > 9 || !ReadNotes(r->notes, notes)) return fail("an undo record" + at + " is damaged");
                c.records.push_back(*r);
            }
        }
    }
    // Every position of the history must find a record on its cell to undo.
    std::array<std::array<int, kSize>, kSize> uses{};
    for (const SudokuPosition& p : cache.input) {
        const Position at{p.x, p.y};
        if (!at.OnBoard()) return fail("the history names " + std::to_string(p.x) + "-" + std::to_string(p.y));
        // A cell with two records may appear twice in the history; a third mention fails. Records
        // beyond the number of mentions are accepted.
        if (++uses[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)] > static_cast<int>(game.At(at).records.size())) {
            return fail("the history undoes " + std::to_string(p.x) + "-" + std::to_string(p.y) + " more often than its records allow");
        }
        game._input.push_back(at);
    }
    const Position select{cache.select.x, cache.select.y};
    // A -1 in either coordinate means no selection; any other pair must lie on the board.
    if (select.x != -1 && select.y != -1) {
        if (!select.OnBoard()) return fail("the selected cell " + std::to_string(select.x) + "-" + std::to_string(select.y) + " is off the board");
        game._select = select;
    }
    // Any step still in the history means the player has begun.
    game._isPlayedGame = !game._input.empty();
    // With a selection the highlights are worked out anew and replace the stored states; without
    // one the stored states stand.
    if (game._select) {
        game.UpdateSelectTile();
        game.UpdateTileToSame(game.At(*game._select).Shown());
    }
    return game;
}

}  // namespace games::sudoku
