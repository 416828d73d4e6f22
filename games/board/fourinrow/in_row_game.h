#pragma once
// One four-in-a-row game as a value: the map, the side to move and how the last drop ended. A
// state is never changed in place: Drop returns the next state, so the board component keeps one
// value and replaces it on each disc.
//
// Red always begins. A disc lands on the lowest empty row of its column. Red's line is tested
// before blue's, and a line beats a full board: a last disc that completes four wins.

#include <optional>
#include <vector>

#include "games/board/fourinrow/in_row_map.h"
#include "hub/game_type.h"

namespace games::fourinrow {

class InRowGame {
public:
    // A new game: an empty map, red to move.
    InRowGame() = default;

    // The state after the side to move drops a disc into `column`. The turn passes unless the
    // disc ends the game. Refused (nullopt) for a column off the map, a full column or a game
    // that is over.
    std::optional<InRowGame> Drop(int column) const;

    const InRowMap& GetMap() const { return m_Map; }
    bool IsRedTurn() const { return m_RedTurn; }
    // The value of the side to move (InRotDotRed or InRotDotBlue).
    int SideToMove() const { return m_RedTurn ? InRotDotRed : InRotDotBlue; }
    bool IsOver() const { return m_Result != hub::GameResult::None; }
    // Seen from red: Win when red has four, Lost when blue has, Draw for a full board without a
    // line, None while the game goes on.
    hub::GameResult GetResult() const { return m_Result; }
    // The two ends of the winning four (first cell, far end); empty unless a line ended the game.
    const std::vector<InRowCell>& GetPoints() const { return m_Points; }
    // The cell the last disc took, or (-1, -1) before the first.
    InRowCell GetLastCell() const { return m_Last; }

private:
    InRowMap m_Map{};
    bool m_RedTurn = true;
    hub::GameResult m_Result = hub::GameResult::None;
    std::vector<InRowCell> m_Points;
    InRowCell m_Last;
};

}  // namespace games::fourinrow
