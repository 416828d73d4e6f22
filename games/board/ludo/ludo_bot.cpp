/*
 * Picks the piece the computer moves by running an ordered chain of rules over the game's movable
 * pieces. The four candidate queries share one filter, which hands each rule a piece's present
 * index and its target under the current dice. Choose tries the rules in turn, and the first with
 * a candidate settles the choice. Nothing is stored here: the piece to move again travels out in
 * the returned choice and comes back in as nextMove.
 */
#include "games/board/ludo/ludo_bot.h"

#include <algorithm>

#include "framework/util/log.h"

namespace games::ludo {
namespace {

bool OnSafeIndex(int index, bool red) {
    const std::vector<int> safe = SafeRoadIndices(red);
    return std::find(safe.begin(), safe.end(), index) != safe.end();
}

// Calls keep(index, target) for each movable piece and preserves the order of Movable, so a given
// draw picks the same piece for the same position.
template <class Keep>
std::vector<int> Filter(const LudoGame& game, Keep keep) {
    std::vector<int> out;
    for (const int piece : game.Movable()) {
        if (keep(game.Index({game.IsRedTurn(), piece}), game.TargetOf(piece))) out.push_back(piece);
    }
    return out;
}

// The list must not be empty, as the clamp's upper bound would then be -1; Choose tests each list
// before calling. The clamp keeps a draw outside the range, such as 4 for a list of four, on the
// last entry.
int Pick(const std::vector<int>& list, RandomDraw& random) {
    const int at = random.Range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(list.size()) - 1))];
}

BotChoice Chosen(int piece, BotRule rule, const char* tag) {
    fw::Log::i(tag);
    return BotChoice{piece, rule, std::nullopt};
}

}  // namespace

std::vector<int> LudoBot::GetBotNotMoveChess(const LudoGame& game) {
    return Filter(game, [](int index, int) { return index == kHomeIndex; });
}

std::vector<int> LudoBot::GetBotCanMoveSafePointChess(const LudoGame& game) {
    const bool red = game.IsRedTurn();
    return Filter(game, [red](int index, int target) { return index != kHomeIndex && OnSafeIndex(target, red); });
}

std::vector<int> LudoBot::GetBotInSafePointChess(const LudoGame& game) {
    const bool red = game.IsRedTurn();
    return Filter(game, [red](int index, int) { return index != kHomeIndex && OnSafeIndex(index, red); });
}

std::vector<int> LudoBot::GetBotCanEatChess(const LudoGame& game) {
    const bool red = game.IsRedTurn();
    return Filter(game, [&game, red](int index, int target) {
        // Pieces at home are left to the bring-out rule. Targets from kLastIndex up are dropped
        // before the cell lookup below.
        if (index == kHomeIndex || target >= kLastIndex) return false;
        const Cell cell = RoadCells(red)[static_cast<std::size_t>(target)];
        if (IsSafeCell(cell)) return false;
        const std::vector<PieceRef> there = game.PiecesOn(cell);
        return std::any_of(there.begin(), there.end(), [red](const PieceRef& p) { return p.red != red; });
    });
}

BotChoice LudoBot::Choose(const LudoGame& game, hub::GameDifficulty difficulty, std::optional<int> nextMove, RandomDraw& random) {
    const std::vector<int>& movable = game.Movable();
    if (movable.empty()) return BotChoice{};
    if (difficulty == hub::GameDifficulty::Easy) {
        fw::Log::i("[DoBotMoveChess] Use Easy Mode");
        return BotChoice{Pick(movable, random), BotRule::Easy, std::nullopt};
    }
    fw::Log::i("[DoBotMoveChess] Use Hard Medium Mode");
    const bool six = game.Dice() == 6;
    // The remembered piece is checked against the new roll, since it may have become stuck: at
    // index 52 a six would need 58, past the end of the road. The chain then goes on with the
    // ordinary rules.
    if (nextMove && game.CanMove(*nextMove)) {
        BotChoice choice = Chosen(*nextMove, BotRule::MoveAgain, "[DoBotMoveChess] Move Rule -3 -3");
        // Passed on again so that the same piece is preferred on a further roll too.
        choice.nextMove = nextMove;
        return choice;
    }
    if (const std::vector<int> home = GetBotNotMoveChess(game); six && !home.empty()) {
        return Chosen(Pick(home, random), BotRule::BringOut, "[DoBotMoveChess] Move Rule -1");
    }
    if (const std::vector<int> safe = GetBotCanMoveSafePointChess(game); !safe.empty()) {
        return Chosen(Pick(safe, random), BotRule::ReachSafe, "[DoBotMoveChess] Move Rule -2");
    }
    // Leaving a safe cell is considered only on a six, when another roll follows and the piece may
    // move on; its number is returned as nextMove for that purpose.
    if (const std::vector<int> onSafe = GetBotInSafePointChess(game); six && !onSafe.empty()) {
        BotChoice choice = Chosen(Pick(onSafe, random), BotRule::LeaveSafe, "[DoBotMoveChess] Move Rule -3");
        choice.nextMove = choice.piece;
        return choice;
    }
    // Captures come after the safe-cell rules, so even on Hard a piece that can reach a safe cell
    // is preferred to one that can capture.
    if (difficulty == hub::GameDifficulty::Hard) {
        fw::Log::i("[DoBotMoveChess] Move Hard Rule -4");
        if (const std::vector<int> eat = GetBotCanEatChess(game); !eat.empty()) {
            return BotChoice{Pick(eat, random), BotRule::Capture, std::nullopt};
        }
    }
    return Chosen(Pick(movable, random), BotRule::Random, "[DoBotMoveChess] Move Random Rule");
}

}  // namespace games::ludo
