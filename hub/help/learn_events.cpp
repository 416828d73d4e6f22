/*
 * Builds an event name from a prefix for the game and a suffix for the event. A game without a
 * prefix gives an empty name, which callers must test before logging.
 */
#include "hub/help/learn_events.h"

namespace hub {

std::optional<std::string_view> LearnEventPrefix(GameType type) {
    // The prefixes can't be derived from the enumeration names: HiddenGhosts maps to "HiddenGhost"
    // and TwoDots to "Dots".
    switch (type) {
    case GameType::ColorConnect: return "Connect";
    case GameType::TwoDots: return "Dots";
    case GameType::NumberPuzzle: return "Number";
    case GameType::WordSearch: return "Search";
    case GameType::WaterSort: return "WaterSort";
    case GameType::HiddenGhosts: return "HiddenGhost";
    case GameType::WordGuess: return "Guess";
    case GameType::DrawOneLine: return "Line";
    default: return std::nullopt;
    }
}

std::string LearnEventName(GameType type, LearnEvent event) {
    const auto prefix = LearnEventPrefix(type);
    if (!prefix) return {};
    std::string_view suffix;
    // TwoDots with Finish gives "Dots_Learn_Finish".
    switch (event) {
    case LearnEvent::PageShow: suffix = "_Learn_Page_Show"; break;
    case LearnEvent::ClickClose: suffix = "_Learn_Click_Close"; break;
    case LearnEvent::ClickAgain: suffix = "_Learn_Click_Again"; break;
    case LearnEvent::Finish: suffix = "_Learn_Finish"; break;
    }
    return std::string(*prefix) + std::string(suffix);
}

}  // namespace hub
