// A draw-in-one-line player who reached the last shape (level 262) in an earlier session.
#include "hub/game_difficulty.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() { hub::SaveData::SaveDrawOneLineLevel(hub::GameDifficulty::Easy, 262); }
