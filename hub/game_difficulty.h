#pragma once
// The difficulty a game is opened with. Save keys use the digit 1 to 3 (0 for anything else).

namespace hub {

enum class GameDifficulty {
    None = 0,
    Easy = 1,
    Medium = 2,
    Hard = 3,
};

}  // namespace hub
