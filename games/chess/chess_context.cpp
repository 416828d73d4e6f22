#include "games/chess/chess_context.h"

namespace games::chess {

void ChessContext::Reset() {
    tools = Tools{};
    userData.Reset();
    gameEvent.SaveChessData.reset();
}

}  // namespace games::chess
