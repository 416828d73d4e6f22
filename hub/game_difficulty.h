#pragma once
// The difficulty a game is opened with. Save keys use the digit 1 to 3 (0 for anything else).

#include "framework/util/enum_table.h"

namespace hub {

#define HUB_GAME_DIFFICULTIES(X) X(None, 0) X(Easy, 1) X(Medium, 2) X(Hard, 3)
enum class GameDifficulty { HUB_GAME_DIFFICULTIES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(GameDifficulty, HUB_GAME_DIFFICULTIES, Plain)

}  // namespace hub
