#include "hub/nav/event_names.h"

#include <array>

namespace hub {
namespace {

// By GameType value, 0 to 29.
constexpr std::array<std::string_view, 30> kPrefixes{
    "",          "Connect",     "Dots",      "Number",      "Search",      "WaterSort",   "Watermelon", "Minesweeper",
    "Sudoku",    "TICTACTOE",   "NumberSlide", "",          "Solitaire",   "Snake",       "Memory",     "HiddenGhost",
    "",          "Chess",       "ChessPuzzle", "Row",       "DotsAndBoxes", "Guess",      "Line",       "Sound",
    "BLOCK",     "SeaBattle",   "YAZY",      "KnifeThrower", "LUDO",       "CHECKERS"};

}  // namespace

std::string_view AnalyticsPrefix(GameType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < static_cast<int>(kPrefixes.size()) ? kPrefixes[static_cast<std::size_t>(v)] : "";
}

std::string HomeClickEvent(GameType type) {
    const std::string_view p = AnalyticsPrefix(type);
    return p.empty() ? std::string() : "Home_Click_" + std::string(p);
}

}  // namespace hub
