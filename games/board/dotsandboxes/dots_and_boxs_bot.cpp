#include "games/board/dotsandboxes/dots_and_boxs_bot.h"

#include <algorithm>
#include <vector>

namespace games::dotsandboxes {
namespace {

// One line of `lines`, which is not empty; a faulty draw is clamped into the list.
int Pick(const std::vector<int>& lines, RandomDraw& random) {
    const int count = static_cast<int>(lines.size());
    return lines[static_cast<std::size_t>(std::clamp(random.Range(0, count), 0, count - 1))];
}

// A line of `lines` when there are any and the chance holds.
std::optional<int> PickWithChance(const std::vector<int>& lines, float chance, RandomDraw& random) {
    if (lines.empty() || random.Value() >= chance) return std::nullopt;
    return Pick(lines, random);
}

}  // namespace

std::optional<int> DotsAndBoxsBot::ChooseLine(const DotsAndBoxsGame& game, hub::GameDifficulty difficulty, RandomDraw& random) {
    const std::vector<int> all = game.EmptyLines();
    if (all.empty()) return std::nullopt;
    switch (difficulty) {
    case hub::GameDifficulty::Hard:
        for (int count : {3, 0, 1}) {
            const std::vector<int> lines = game.CardLinesWithCount(count);
            if (!lines.empty()) return Pick(lines, random);
        }
        break;
    case hub::GameDifficulty::Medium:
        if (auto line = PickWithChance(game.CardLinesWithCount(3), kMediumThreeLineChance, random)) return line;
        if (auto line = PickWithChance(game.CardLinesWithCount(2), kMediumTwoLineChance, random)) return line;
        break;
    default:
        if (auto line = PickWithChance(game.CardLinesWithCount(2), kEasyTwoLineChance, random)) return line;
        break;
    }
    return Pick(all, random);
}

}  // namespace games::dotsandboxes
