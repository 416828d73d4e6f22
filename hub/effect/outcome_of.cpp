/*
 * Sorts game types into result-dialog families with one stateless switch, so callers can branch on
 * a few outcomes instead of on every game.
 */
#include "hub/effect/outcome_of.h"

namespace hub {

Outcome OutcomeOf(GameType type) {
    switch (type) {
        case GameType::ColorConnect:
        case GameType::TwoDots:
        case GameType::WordSearch:
        case GameType::WaterSort:
        case GameType::ChessPuzzle:
        // Stacked labels share the return that ends their group; moving a label to another group
        // changes the family of that game.
        case GameType::DrawOneLine: return Outcome::LevelPassed;
        case GameType::NumberPuzzle:
        case GameType::Solitaire: return Outcome::Success;
        case GameType::Minesweeper:
        case GameType::Sudoku: return Outcome::SuccessOrRevive;
        case GameType::Watermelon:
        case GameType::SoundMemory:
        case GameType::Block: return Outcome::ScoreOrRevive;
        case GameType::Game2048:
        case GameType::Snake:
        case GameType::HiddenGhosts: return Outcome::Score;
        case GameType::WordGuess: return Outcome::WordGuess;
        case GameType::TicTacToe:
        case GameType::Memory:
        case GameType::Chess:
        case GameType::Game4InRow:
        case GameType::DotsAndBoxs:
        case GameType::SeaBattle:
        case GameType::Yazy:
        case GameType::KnifeThrower:
        case GameType::Ludo:
        case GameType::Checkers: return Outcome::TwoPlayer;
        // A game type added without a label here lands in this branch and silently counts as
        // having no result dialog.
        default: return Outcome::Nothing;
    }
}

}  // namespace hub
