#pragma once
// The game-level messages on the event bus. Values are fixed: games, dialogs and panels send and
// receive them by number.

#include "framework/util/enum_table.h"

namespace hub {

#define HUB_GAME_EVENTS(X)                                                                         \
    X(ToNextPuzzle, 0) X(PlayNext, 1) X(NewPuzzle, 2) X(HasCache, 3) X(ContinueGame, 4)            \
    X(SudokuCreated, 5) X(PassedPuzzle, 6) X(PlayAgain, 7) X(ReviewGame, 8) X(ToHome, 9)           \
    X(ReStart, 10) X(GameFailed, 11) X(ShowContinueGame, 12) X(CloseTransition, 13) X(Quit, 14)    \
    X(CancelQuit, 15) X(RewardEarned, 16) X(ReviewRewardEarned, 17) X(ChessUpdateTurn, 18)         \
    X(ChessUpdateUndo, 19) X(ChessPromotion, 20) X(ChessGaming, 21) X(ChessGameDraw, 22)           \
    X(ChessGameWin, 23) X(ChessGameLost, 24) X(ChessUpdateMoveCount, 25)
enum class GameEvent { HUB_GAME_EVENTS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(GameEvent, HUB_GAME_EVENTS, Plain)

}  // namespace hub
