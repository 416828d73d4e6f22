#pragma once
// The analytics names that the result dialogs report, by game type. An empty name means the
// dialog logs nothing for that type at that moment.

#include <string>

#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace hub::dialog_events {

// Logs `name` through the effect links, with the "difficulty" parameter when asked; an empty
// name logs nothing.
void Log(const std::string& name, bool withDifficulty, GameDifficulty difficulty);

// The game's analytics prefix for the dialogs ("" for a type that has none).
std::string Prefix(GameType type);

// Level-passed banner shown (by name alone).
std::string NextPuzzleShown(GameType type);
// All-levels-passed dialog shown (with difficulty).
std::string PassedPuzzleShown(GameType type);

enum class Moment { Shown, Home, Next };
// Success dialog. `withDifficulty` tells whether the shown event carries the difficulty.
std::string PlayNext(GameType type, Moment moment, bool& withDifficulty);
// Failure dialog (shown with difficulty).
std::string GameFailed(GameType type, Moment moment);
// Score dialog; Next is Play again.
std::string GameOver(GameType type, Moment moment, bool& withDifficulty);
// Two-player result dialog; `bot`: against the computer.
std::string GameFinished(GameType type, bool bot, GameResult result, Moment moment, bool& withDifficulty);

// Revive offer.
enum class Review { Shown, Thanks, Save, Reward };
std::string GameReview(GameType type, Review moment);

}  // namespace hub::dialog_events
