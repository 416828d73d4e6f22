// A chess-puzzle player who solved the first 28 Easy puzzles in earlier sessions.
#include "hub/game_difficulty.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() { hub::SaveData::SaveChessLevel(hub::GameDifficulty::Easy, 29); }
