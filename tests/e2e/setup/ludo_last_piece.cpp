// A ludo game at Easy against the computer, left with Back on red's roll: three red pieces have
// finished and the fourth stands on red's road index 50, the last loop cell before its home
// column; blue's pieces are all at home.
#include "games/board/ludo/ludo_game.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    const games::ludo::LudoGame game = games::ludo::LudoGame::At({56, 56, 56, 50}, {-1, -1, -1, -1}, true);
    hub::SaveData::SaveLudoCache(hub::GameDifficulty::Easy, game.ToCache());
}
