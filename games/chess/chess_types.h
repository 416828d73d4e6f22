#pragma once
// Registers the chess component types that templates name: the cell and piece views, the move
// history companion and the computer opponent.

namespace games::chess {

void RegisterChessTypes();

}  // namespace games::chess
