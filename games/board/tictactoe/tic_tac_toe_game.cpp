#include "games/board/tictactoe/tic_tac_toe_game.h"

namespace games::tictactoe {

std::optional<TicTacToeGame> TicTacToeGame::Play(Cell cell) const {
    if (m_Status != Status::Playing || !IsOnBoard(cell) || GetMark(cell) != TileStateNormal)
        return std::nullopt;
    TicTacToeGame next = *this;
    next.m_Map[cell.x][cell.y] = SideToMove();
    // The line test comes first, so a ninth mark that completes a line wins.
    if ((next.m_Line = GetGameState(next.m_Map)))
        next.m_Status = Status::Won;
    else if (CheckGameFinished(next.m_Map))
        next.m_Status = Status::FullBoard;
    else
        next.m_RedTurn = !m_RedTurn;
    return next;
}

std::optional<TicTacToeGame> TicTacToeGame::RePlay() const {
    if (m_Status != Status::FullBoard) return std::nullopt;
    // The side that began also placed the ninth mark and still holds the turn.
    TicTacToeGame next;
    next.m_RedTurn = !m_RedTurn;
    next.m_RedBegan = next.m_RedTurn;
    return next;
}

TicTacToeGame::Score TicTacToeGame::GetScore() const {
    if (!m_Line) return {};
    return m_Line->mark == TileStateRed ? Score{1, 0} : Score{0, 1};
}

}  // namespace games::tictactoe
