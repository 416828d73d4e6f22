#pragma once
// The enumerations every screen and game of the hub speaks in. Values are stored and sent in
// events, so they never change.

#include "framework/util/enum_table.h"

namespace hub {

#define HUB_GAME_TYPES(X)                                                                        \
    X(None, 0) X(ColorConnect, 1) X(TwoDots, 2) X(NumberPuzzle, 3) X(WordSearch, 4)              \
    X(WaterSort, 5) X(Watermelon, 6) X(Minesweeper, 7) X(Sudoku, 8) X(TicTacToe, 9)              \
    X(Game2048, 10) X(BubbleShooter, 11) X(Solitaire, 12) X(Snake, 13) X(Memory, 14)             \
    X(HiddenGhosts, 15) X(Mancala, 16) X(Chess, 17) X(ChessPuzzle, 18) X(Game4InRow, 19)         \
    X(DotsAndBoxs, 20) X(WordGuess, 21) X(DrawOneLine, 22) X(SoundMemory, 23) X(Block, 24)       \
    X(SeaBattle, 25) X(Yazy, 26) X(KnifeThrower, 27) X(Ludo, 28) X(Checkers, 29)                 \
    X(HammerHit, 30) X(FruitDuel, 31)
enum class GameType { HUB_GAME_TYPES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(GameType, HUB_GAME_TYPES, Plain)

// Who the player plays against in a two-player game.
#define HUB_GAME_MODELS(X) X(None, 0) X(Bot, 1) X(Friend, 2)
enum class GameModel { HUB_GAME_MODELS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(GameModel, HUB_GAME_MODELS, Plain)

#define HUB_GAME_STATES(X) X(None, 0) X(Pause, 1) X(Gaming, 2) X(Finished, 3)
enum class GameState { HUB_GAME_STATES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(GameState, HUB_GAME_STATES, Plain)

#define HUB_GAME_RESULTS(X) X(None, 0) X(Win, 1) X(Lost, 2) X(Draw, 3)
enum class GameResult { HUB_GAME_RESULTS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(GameResult, HUB_GAME_RESULTS, Plain)

// Whether this start found a stored version code (Old) or not (New).
#define HUB_USER_STATES(X) X(Old, 0) X(New, 1)
enum class UserState { HUB_USER_STATES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(UserState, HUB_USER_STATES, Plain)

}  // namespace hub
