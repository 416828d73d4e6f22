// A checkers game at Easy against the computer, left with Back one capture from its end: red's man
// on (2,2) can take blue's last piece on (3,3), landing on (4,4); red also keeps a man on (0,0).
#include "games/board/checkers/checkers_game.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    using games::checkers::Piece;
    games::checkers::Map map{};
    map[0][0] = Piece{true, false};
    map[2][2] = Piece{true, false};
    map[3][3] = Piece{false, false};
    const games::checkers::CheckersGame game = games::checkers::CheckersGame::FromMap(map, true, 9);
    hub::SaveData::SaveCheckersCache(hub::GameDifficulty::Easy, game.ToCache(true));
}
