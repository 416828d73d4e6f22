#pragma once
// The chess statics that the rules, the computer and the board read besides the board itself.
// The board's size (BoardSizeX, BoardSizeY) is the live board's own (UserData::Board()), which
// starts at 2 by 4 until a game is laid out.

namespace games::chess {

struct Tools {
    // The player holds the level's white pieces. Every set-up takes it from the level; between
    // friends the board flips it after each move: the side flag.
    bool IsPlayerWhite = true;
    // The side for which the computer's search runs: true while it searches a hint for the
    // player, false for its own move.
    bool IsAIPlayerWhite = false;
};

}  // namespace games::chess
