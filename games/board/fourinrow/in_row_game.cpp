/*
 * Computes the state that follows a drop by changing a copy, so the state it is called on stays
 * valid. The landing row, the line test and the full-board test come from InRowHelper.
 */
#include "games/board/fourinrow/in_row_game.h"

#include "games/board/fourinrow/in_row_helper.h"

namespace games::fourinrow {

std::optional<InRowGame> InRowGame::Drop(int column) const {
    if (IsOver()) return std::nullopt;
    const int row = InRowHelper::GetDropIndex(m_Map, column);
    if (row < 0) return std::nullopt;
    InRowGame next = *this;
    // SideToMove still reads the old state here, so the disc gets the colour of the side that
    // dropped it.
    next.m_Map[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = SideToMove();
    next.m_Last = {column, row};
    if (std::vector<InRowCell> red = InRowHelper::GetMapLinePoint(next.m_Map, InRotDotRed); !red.empty()) {
        next.m_Points = std::move(red);
        next.m_Result = hub::GameResult::Win;
    } else if (std::vector<InRowCell> blue = InRowHelper::GetMapLinePoint(next.m_Map, InRotDotBlue); !blue.empty()) {
        next.m_Points = std::move(blue);
        next.m_Result = hub::GameResult::Lost;
    } else if (InRowHelper::CheckMapFulled(next.m_Map)) {
        next.m_Result = hub::GameResult::Draw;
    } else {
        // Reached only while the game goes on; after a final disc the turn stays with the side
        // that played it.
        next.m_RedTurn = !m_RedTurn;
    }
    return next;
}

}  // namespace games::fourinrow
