// A colour-connect player who reached the last Easy level in an earlier session and kept five
// hints.
#include "hub/game_difficulty.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    hub::SaveData::SaveColorConnectGameLevel(hub::GameDifficulty::Easy, 150);
    hub::SaveData::AddColorConnectHintCount(2);
}
