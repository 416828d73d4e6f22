#pragma once
// The chess statics: one context for the whole process that every part of a chess game shares
// (the chess state, the side flags, the save file service). Everything in it keeps its value from
// game to game, as the games expect; each game set-up resets what belongs to one game, and tests
// call Reset between cases. Main thread only.

#include "framework/runtime/singleton.h"
#include "games/chess/chess_save_file.h"
#include "games/chess/tools.h"
#include "games/chess/user_data.h"

namespace games::chess {

class ChessContext : public fw::TSingleton<ChessContext> {
public:
    Tools tools;
    UserData userData{tools};
    Game_Event gameEvent{userData};

    // Every member back to its start value (stored counters and files stay).
    void Reset();
};

}  // namespace games::chess
