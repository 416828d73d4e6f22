#pragma once
// The computer's line in dots and boxes. Every pick is one Range(0, count) over a candidate list
// of DotsAndBoxsGame (boxes in number order, lines in line order); a chance is one Value() drawn
// only when the list it guards is not empty, and holds when the value is below it.
//
//   Easy (and any difficulty but Medium and Hard): a line of a box with two drawn lines at 0.7,
//   else any undrawn line.
//   Medium: a line of a box with three drawn lines at 0.5, else of a box with two at 0.5, else any.
//   Hard: the first list that is not empty of boxes with three, none and one drawn line, else any.
//   Hard never looks at the box on the other side of a line, so it gives boxes away.

#include <optional>

#include "games/board/dotsandboxes/dots_and_boxs_game.h"
#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::dotsandboxes {

struct DotsAndBoxsBot {
    static constexpr float kEasyTwoLineChance = 0.7f;
    static constexpr float kMediumThreeLineChance = 0.5f;
    static constexpr float kMediumTwoLineChance = 0.5f;

    // The line the computer draws; nullopt when every line is drawn.
    static std::optional<int> ChooseLine(const DotsAndBoxsGame& game, hub::GameDifficulty difficulty, RandomDraw& random);
};

}  // namespace games::dotsandboxes
