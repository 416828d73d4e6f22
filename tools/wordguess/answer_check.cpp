/*
 * Walks the text once, line by line, and collects faults instead of stopping at the first, so one
 * run shows them all. A map from each line to the number where it first stood serves both to find
 * repeats and to count distinct answers against the minimum.
 */
#include "tools/wordguess/answer_check.h"

#include <algorithm>
#include <map>

namespace tools {
namespace {

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::vector<std::string> CheckAnswerList(std::string_view text, std::size_t minimum) {
    std::vector<std::string> faults;
    // The keys are views into text, which outlives the map, so no line is copied.
    std::map<std::string_view, std::size_t> seen;  // answer -> its first line
    std::size_t number = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        ++number;
        const std::size_t end = text.find('\n', begin);
        const std::string_view line = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        begin = end == std::string_view::npos ? text.size() : end + 1;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::string quoted = "\"" + std::string(line) + "\"";
        if (end == std::string_view::npos) faults.push_back(where + quoted + " does not end with a line feed");
        if (line.empty()) {
            faults.push_back(where + "the line is empty");
            continue;
        }
        // The chain reports one reason per line, the most specific first: "ARBOL" with a carriage
        // return would otherwise fail as a character outside A to Z. Length comes last, when bytes
        // and letters are known to be the same.
        if (line.find('\r') != std::string_view::npos) {
            faults.push_back(where + quoted + " holds a carriage return");
        } else if (line.find(' ') != std::string_view::npos || line.find('\t') != std::string_view::npos) {
            faults.push_back(where + quoted + " holds a space");
        } else if (!std::all_of(line.begin(), line.end(), IsUpperAscii)) {
            faults.push_back(where + quoted + " holds a character other than A to Z (lower case, or a letter not folded)");
        } else if (line.size() != 5) {
            faults.push_back(where + quoted + " has " + std::to_string(line.size()) + " letters, not five");
        }
        // emplace leaves an existing entry alone, so a third occurrence still points to the first
        // line.
        const auto [first, inserted] = seen.emplace(line, number);
        if (!inserted) faults.push_back(where + quoted + " repeats line " + std::to_string(first->second));
    }
    // Repeats count once and empty lines not at all.
    if (seen.size() < minimum)
        faults.push_back("the list holds " + std::to_string(seen.size()) + " answers, fewer than " + std::to_string(minimum));
    return faults;
}

}  // namespace tools
