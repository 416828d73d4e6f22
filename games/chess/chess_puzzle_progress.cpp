/*
 * Builds the progress value from the stored level, names the level's text asset from series and
 * number, and guards the hint count so that it cannot drop below zero.
 */
#include "games/chess/chess_puzzle_progress.h"

#include "framework/util/text_case.h"

#include <algorithm>

namespace games::chess {

ChessPuzzleProgress ChessPuzzleProgress::Open(hub::GameDifficulty difficulty, int storedLevel) {
    // The braces fill the fields in declaration order: a stored 0 gives level 1, with no hints
    // carried over.
    return ChessPuzzleProgress{difficulty, std::max(storedLevel, 1), 0};
}

std::string ChessPuzzleProgress::AssetName(hub::GameDifficulty difficulty, int level) {
    const char* series = difficulty == hub::GameDifficulty::Medium ? "medium"
                         : difficulty == hub::GameDifficulty::Hard ? "hard"
                                                                   : "easy";
    return std::string("chess_") + series + "_" + std::to_string(level);
}

// Follows the enumerator's own name, whereas AssetName spells its series words out.
std::string ChessPuzzleProgress::DifficultyName() const { return fw::ToLowerText(fw::EnumToString(difficulty)); }

bool ChessPuzzleProgress::SpendHint() {
    if (hints < 1) return false;
    --hints;
    return true;
}

}  // namespace games::chess
