#pragma once
// YazyHelper: the rule book of the five-dice game, stateless and free of the engine. It scores
// five dice in each of the eleven rows of the score card, draws the computer's dice for a whole
// turn, and, against the computer, may steer the person's second and third rolls towards a full
// house, a straight or five of a kind when the computer is far ahead.
//
// Rows 0 to 10 are numbered rules 1 to 11 in the names and log lines below (rule = row + 1):
// rows 0 to 5 count one face (face = row + 1), 6 three of a kind and 7 four of a kind (the sum of
// all five dice), 8 full house (25), 9 straight (40: 1-2-3-4-5 or 2-3-4-5-6), 10 five of a kind
// (50). There is no bonus and no short straight; five of a kind is not a full house.
//
// A roll request holds the five dice in die order: 0 for a die about to be rolled, 1 to 6 for a
// held die. The operations that answer a roll fill a copy of the request and return it. Every
// draw goes through the RandomDraw passed in: a face is Range(1, 7), a chance is Value().

#include <array>
#include <span>

#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::fivedice {

inline constexpr int kDiceCount = 5;
inline constexpr int kRowCount = 11;
inline constexpr int kMaxRolls = 3;

using Dice = std::array<int, kDiceCount>;

class YazyHelper {
public:
    // The score of `dice` in row `row` (0 to 10); 0 for a row off the card.
    static int RowScore(std::span<const int> dice, int row);

    // face times the dice that show it.
    static int GetDicesOnlyNumberValue(std::span<const int> dice, int face);
    // The sum of the dice when some face shows at least `count` times, else 0.
    static int GetDicesOfKind(std::span<const int> dice, int count);
    static int GetDicesValueSum(std::span<const int> dice);
    // 25 when exactly two faces show, three times and twice, else 0.
    static int GetRule9DicesValue(std::span<const int> dice);
    // 40 when the dice, sorted, rise by exactly 1 at every step, else 0. Sorts a copy.
    static int GetRule10DicesValue(std::span<const int> dice);
    // 50 when all five show one face, else 0.
    static int GetRule11DicesValue(std::span<const int> dice);

    // A face drawn into every position, held ones included (the board applies the values only to
    // the dice that are not held).
    static Dice GetRollNumbers(Dice request, RandomDraw& random);
    // The computer's five values for its whole turn: r = Range(1, 101) chooses five of a kind (1),
    // a straight (2-4), a full house (5-9), four of a kind (10-14), three of a kind with two other
    // faces (15-39) or five free faces (40-100). Patterned results but five of a kind are shuffled.
    static Dice GetBotRollNumbers(RandomDraw& random);
    // The person's roll against the computer: plain on roll 1, with at most two dice held, or
    // while the computer's lead (blue - red) is below 31, 41 or 51 on Easy, Medium or Hard; else
    // steered by GetRandomRule (logged as "use rule = n").
    static Dice GetPlayerRollNumbers(hub::GameDifficulty difficulty, Dice request, int rollNumber, int redScore,
                                     int blueScore, RandomDraw& random);

    // 9, 10, 11 or 0: the completion chosen for the held dice on roll 2 or 3 (one Value() at most;
    // the tests and the draw are logged).
    static int GetRandomRule(const Dice& request, int rollNumber, RandomDraw& random);
    // Whether the held dice (non-zero entries) can still become a full house, a straight, five of a kind.
    static bool CheckCanGroupRule9(const Dice& request);
    static bool CheckCanGroupRule10(const Dice& request);
    static bool CheckCanGroupRule11(const Dice& request);
    // The request completed into that category: the missing values, shuffled, fill the free
    // entries from position 0 up; held entries stay (five of a kind sets every entry).
    static Dice GetRandomRule9Values(Dice request, RandomDraw& random);
    static Dice GetRandomRule10Values(Dice request, RandomDraw& random);
    static Dice GetRandomRule11Values(Dice request);

    // The lead the computer needs before the person's rolls are steered; 0 for no threshold.
    static int SteerLead(hub::GameDifficulty difficulty);
};

}  // namespace games::fivedice
