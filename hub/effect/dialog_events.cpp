/*
 * Turns a game type, a moment and, for the two-player dialog, the opponent and result into the
 * analytics name to report. Types outside a function's list get an empty string, so a caller can
 * hand the answer straight to Log, which drops empty names. Where there is a withDifficulty output
 * it is set even when the name comes out empty, so it means something only next to a name.
 */
#include "hub/effect/dialog_events.h"

#include "hub/effect/effect_links.h"
#include "hub/effect/outcome_of.h"
#include "hub/event_helper.h"

namespace hub::dialog_events {

void Log(const std::string& name, bool withDifficulty, GameDifficulty difficulty) {
    if (name.empty()) return;
    if (withDifficulty) {
        EffectServices().LogEvent(name, "difficulty", DifficultyParam(difficulty));
    } else {
        EffectServices().LogEvent(name);
    }
}

// A missing prefix becomes an empty string, so the functions below that build on it also filter by
// type; otherwise a bare "_Ending_Show" could get through.
std::string Prefix(GameType type) { return std::string(EventHelper::AnalyticsPrefix(type).value_or("")); }

namespace {

// OutcomeOf also steers EffectPanel::InitGameFinished, so the two names below exist for exactly
// the types that the panel treats as level games.
bool IsLevelGame(GameType type) { return OutcomeOf(type) == Outcome::LevelPassed; }

}  // namespace

std::string NextPuzzleShown(GameType type) { return IsLevelGame(type) ? Prefix(type) + "_Ending_Show" : ""; }

std::string PassedPuzzleShown(GameType type) {
    return IsLevelGame(type) ? Prefix(type) + "_Level_Finished_Page_Show" : "";
}

// Stems are spelled out here instead of coming from Prefix, and only Sudoku and WordGuess carry
// "_Suc". Sudoku gives "Sudoku_Ending_Suc_Show" with the difficulty when shown, and
// "Sudoku_Ending_Suc_Click_Home" without it on the way home. NumberPuzzle has a shown event only,
// and reports it by name alone.
std::string PlayNext(GameType type, Moment moment, bool& withDifficulty) {
    withDifficulty = moment == Moment::Shown && type != GameType::NumberPuzzle;
    // The middle part of the name: "Ending" or "Ending_Suc".
    std::string stem;
    switch (type) {
        case GameType::NumberPuzzle: return moment == Moment::Shown ? "Number_Ending_Show" : "";
        case GameType::Minesweeper: stem = "Minesweeper_Ending"; break;
        case GameType::Solitaire: stem = "Solitaire_Ending"; break;
        case GameType::Sudoku: stem = "Sudoku_Ending_Suc"; break;
        case GameType::WordGuess: stem = "Guess_Ending_Suc"; break;
        default: return "";
    }
    switch (moment) {
        case Moment::Shown: return stem + "_Show";
        case Moment::Home: return stem + "_Click_Home";
        case Moment::Next: return stem + "_Click_Next";
    }
    // Reached only when moment holds no named enumerator, since all three return above.
    return "";
}

std::string GameFailed(GameType type, Moment moment) {
    if (type != GameType::Minesweeper && type != GameType::Sudoku && type != GameType::WordGuess) return "";
    const std::string stem = Prefix(type) + "_Ending_Fail";
    switch (moment) {
        case Moment::Shown: return stem + "_Show";
        case Moment::Home: return stem + "_Click_Home";
        case Moment::Next: return stem + "_Click_Next";
    }
    return "";
}

std::string GameOver(GameType type, Moment moment, bool& withDifficulty) {
    // Game2048 reports its shown event without the difficulty. Snake has no shown event, so its
    // true flag goes with an empty name.
    withDifficulty = moment == Moment::Shown && type != GameType::Game2048;
    // Play again: each game's own last word.
    const char* again = nullptr;
    // Every type that passes this switch has set again, which the Next case relies on: appending a
    // null pointer to a string is undefined.
    switch (type) {
        case GameType::Watermelon: again = "Next"; break;
        case GameType::Game2048: again = "PlayAgain"; break;
        case GameType::Snake: again = "PlayAgain"; break;
        case GameType::HiddenGhosts: again = "Next"; break;
        case GameType::SoundMemory: again = "Again"; break;
        case GameType::Block: again = "PlayAgain"; break;
        default: return "";
    }
    const std::string stem = Prefix(type) + "_Ending";
    switch (moment) {
        case Moment::Shown: return type == GameType::Snake ? "" : stem + "_Show";
        case Moment::Home: return stem + "_Click_Home";
        case Moment::Next: return stem + "_Click_" + again;
    }
    return "";
}

// Clicks are settled first and never carry the difficulty; the shown events follow and carry it
// only against the computer. There the name tells how the player fared (Suc, Fail), while between
// two people it tells which side won, Win standing for red, or white in chess.
std::string GameFinished(GameType type, bool bot, GameResult result, Moment moment, bool& withDifficulty) {
    withDifficulty = false;
    const std::string p = Prefix(type);
    const bool win = result == GameResult::Win;
    if (moment != Moment::Shown) {
        const std::string click = moment == Moment::Home ? "_Click_Home" : "_Click_PlayAgain";
        // Chess is the one game whose click names depend on the opponent: Home after a loss gives
        // "Chess_Computer_Def_Click_Home" against the computer, but "Chess_Ending_Click_Home"
        // between two people, whatever the result.
        if (type == GameType::Chess) {
            if (!bot) return "Chess_Ending" + click;
            switch (result) {
                case GameResult::Win: return "Chess_Computer_Suc" + click;
                case GameResult::Lost: return "Chess_Computer_Def" + click;
                case GameResult::Draw: return "Chess_Computer_Draw" + click;
                case GameResult::None: return "";
            }
        }
        switch (type) {
            case GameType::TicTacToe:
            case GameType::Memory:
            case GameType::Game4InRow:
            case GameType::DotsAndBoxs:
            case GameType::SeaBattle:
            case GameType::Yazy:
            case GameType::KnifeThrower:
            case GameType::Ludo:
            case GameType::Checkers: return p + "_Ending" + click;
            default: return "";
        }
    }
    switch (type) {
        case GameType::TicTacToe:
        case GameType::Memory:
        case GameType::Game4InRow:
        case GameType::DotsAndBoxs:
        case GameType::SeaBattle:
        case GameType::KnifeThrower:
        case GameType::Ludo:
            withDifficulty = bot;
            if (bot) return p + (win ? "_Ending_Suc_Show" : "_Ending_Fail_Show");
            return p + (win ? "_Red_Suc_Show" : "_Blue_Suc_Show");
        case GameType::Chess:
            // No shown event against the computer; those games are told apart by their click names
            // above.
            if (bot) return "";
            if (result == GameResult::Win) return "Chess_White_Suc_Show";
            if (result == GameResult::Lost) return "Chess_Black_Suc_Show";
            return "";
        case GameType::Yazy:
        case GameType::Checkers: {
            withDifficulty = bot;
            if (bot) {
                switch (result) {
                    case GameResult::Win: return p + "_Ending_Suc_Show";
                    case GameResult::Draw: return p + "_Ending_Draw_Show";
                    case GameResult::Lost: return p + "_Ending_Fail_Show";
                    case GameResult::None: return "";
                }
            }
            switch (result) {
                case GameResult::Win: return p + "_Red_Suc_Show";
                case GameResult::Lost: return p + "_Blue_Suc_Show";
                // The draw name between two people is a fixed text that does not use the prefix;
                // Checkers has none.
                case GameResult::Draw: return type == GameType::Yazy ? "YAZY_Friend_Draw_Show" : "";
                case GameResult::None: return "";
            }
            return "";
        }
        default: return "";
    }
}

std::string GameReview(GameType type, Review moment) {
    switch (type) {
        case GameType::Watermelon:
        case GameType::Minesweeper:
        case GameType::Sudoku:
        case GameType::SoundMemory:
        case GameType::Block: break;
        default: return "";
    }
    const std::string p = Prefix(type);
    switch (moment) {
        case Review::Shown: return p + "_Revival_Show";
        case Review::Thanks: return p + "_Revival_Click_Thanks";
        case Review::Save: return p + "_Revival_Click_Save";
        case Review::Reward: return p + "_Revival_Save_Reward_Show";
    }
    return "";
}

}  // namespace hub::dialog_events
