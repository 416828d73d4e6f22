#pragma once
// The checker of the shipped word-guess answer lists (res/wordguess/): every answer must be one
// the game can be won with, since a guess is five keys A to Z and a win needs the row to equal the
// answer letter by letter. Each fault names its line:
// - one answer a line, each line ended by LF (no CR), no empty line;
// - exactly five letters A to Z in upper case: no space, no lower case, no accent or other letter
//   left unfolded ("ÁRBOL" in place of "ARBOL");
// - no answer twice;
// - at least `minimum` answers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The faults of one answer list's text, or none when the list is sound.
std::vector<std::string> CheckAnswerList(std::string_view text, std::size_t minimum);

}  // namespace tools
