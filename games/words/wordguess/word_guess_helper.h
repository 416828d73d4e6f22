#pragma once
// The rules of the five-letter word game, free of the engine: the verdict of a cell, the
// keyboard's letter sets over the submitted rows, and the reading of an answer list. A letter is a
// one-character text, an empty cell the empty text; the answer is upper case.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace games::wordguess {

// The verdict of one cell (also the keyboard's key states, which add Disable).
enum class WordState { Normal = 0, Include = 1, UnInclude = 2, Correct = 3 };

// The game's message on the event bus; its key 0 is shared with GameEvent::ToNextPuzzle (only one
// game panel listens at a time). One argument: the win flag.
enum class WordGuessEvent { WordGuessShowResult = 0 };

inline constexpr int kRowLength = 5;
using Row = std::array<std::string, kRowLength>;

class WordGuessHelper {
public:
    // The characters of `word`, one text each, in order.
    static std::vector<std::string> SplitWord(std::string_view word);

    // Normal for no answer, an empty letter or an index past the answer; Correct where the answer
    // has the letter at `index`; Include where it has it elsewhere; UnInclude otherwise. Repeated
    // letters are not counted.
    static WordState CheckWord(std::span<const std::string> rightWords, int index, std::string_view words);

    // Every row but the last (the row in progress).
    static std::vector<Row> GetSubmitWordGuessData(std::span<const Row> data);

    // The keyboard's letter sets over the submitted rows, each in order of first finding; they
    // never share a letter (a letter placed right anywhere is Correct).
    static std::vector<std::string> GetRightWord(std::string_view rightWord, std::span<const Row> words);
    static std::vector<std::string> GetIncludeWord(std::string_view rightWord, std::span<const Row> words);
    static std::vector<std::string> GetUnIncludeWord(std::string_view rightWord, std::span<const Row> words);

    // An answer list's entries: its text split at every CR and LF, empty pieces dropped, nothing
    // trimmed or re-cased.
    static std::vector<std::string> ParseAnswerList(std::string_view text);

    // The row's letters joined in order (empty cells add nothing).
    static std::string Join(const Row& row);
};

}  // namespace games::wordguess
