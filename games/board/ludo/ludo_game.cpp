/*
 * Applies the ludo rules as pure steps: Roll and Play leave the current game untouched and return
 * a changed copy with what happened, or nullopt when the phase or argument doesn't allow the step.
 * The phase drives the order: Roll leads to Choose when some piece can move, and Play leads back
 * to Roll or to Over. The list of movable pieces is filled by Roll and holds only until the next
 * Play. ToCache and FromCache turn a position into a stored record and back, checking it on the
 * way in.
 */
#include "games/board/ludo/ludo_game.h"

#include <algorithm>

namespace games::ludo {

LudoGame LudoGame::New(NotSixCounts counts) {
    LudoGame game;
    game.m_Counts = counts;
    return game;
}

LudoGame LudoGame::At(const Pieces& red, const Pieces& blue, bool redTurn, NotSixCounts counts) {
    LudoGame game = New(counts);
    game.m_Red = red;
    game.m_Blue = blue;
    game.m_RedTurn = redTurn;
    // A position with a finished side starts as Over, so Roll refuses it; FromCache relies on this
    // to reject finished games.
    if (game.Score(true) == kPiecesPerSide || game.Score(false) == kPiecesPerSide) game.m_Phase = Phase::Over;
    return game;
}

bool LudoGame::CanMove(int piece) const {
    return m_Phase == Phase::Choose && std::find(m_Movable.begin(), m_Movable.end(), piece) != m_Movable.end();
}

int LudoGame::Score(bool red) const {
    const Pieces& pieces = GetPieces(red);
    return static_cast<int>(std::count(pieces.begin(), pieces.end(), kLastIndex));
}

bool LudoGame::IsPlayed() const {
    const auto out = [](const Pieces& p) { return std::any_of(p.begin(), p.end(), [](int i) { return i != kHomeIndex; }); };
    return out(m_Red) || out(m_Blue);
}

std::optional<Cell> LudoGame::CellOf(PieceRef p) const {
    const int index = Index(p);
    if (index < 0 || index > kLastIndex) return std::nullopt;
    return RoadCells(p.red)[static_cast<std::size_t>(index)];
}

std::vector<PieceRef> LudoGame::PiecesOn(Cell cell) const {
    std::vector<PieceRef> out;
    for (const bool red : {true, false}) {
        for (int k = 0; k < kPiecesPerSide; ++k) {
            // CellOf gives nullopt for a piece at home, which equals no cell, so home pieces are
            // never reported.
            if (CellOf({red, k}) == cell) out.push_back({red, k});
        }
    }
    return out;
}

int LudoGame::TargetOf(int piece) const {
    const int index = Index({m_RedTurn, piece});
    return index == kHomeIndex ? 0 : index + m_Dice;
}

// The run of sixes belongs to one side's turn, so it is cleared here along with the choices before
// the other side rolls.
void LudoGame::PassTurn() {
    m_RedTurn = !m_RedTurn;
    m_Sixes = 0;
    m_Movable.clear();
    m_Phase = Phase::Roll;
}

std::optional<LudoGame::Rolled> LudoGame::Roll(int value) const {
    if (m_Phase != Phase::Roll || value < 1 || value > 6) return std::nullopt;
    LudoGame next = *this;
    next.m_Dice = value;
    // A reference into the copy, so the updates below change the new game's count for the roller
    // and not this one's.
    int& notSix = m_RedTurn ? next.m_Counts.red : next.m_Counts.blue;
    if (value == 6) {
        next.m_Sixes += 1;
        notSix = 0;
    } else {
        next.m_Sixes = 0;
        notSix += 1;
    }
    // Checked before the movable pieces are worked out, so the third six moves nothing. It has
    // still reset the roller's count of rolls without a six.
    if (next.m_Sixes > 2) {
        next.PassTurn();
        return Rolled{std::move(next), RollOutcome::ThirdSix};
    }
    next.m_Movable.clear();
    const Pieces& pieces = GetPieces(m_RedTurn);
    for (int k = 0; k < kPiecesPerSide; ++k) {
        const int index = pieces[static_cast<std::size_t>(k)];
        // The finish needs an exact roll: from 50 a six reaches 56 and is allowed, while from 51
        // it would give 57 and is not.
        if (index == kHomeIndex ? value == 6 : index + value < kRoadLength) next.m_Movable.push_back(k);
    }
    if (!next.m_Movable.empty()) {
        next.m_Phase = Phase::Choose;
        return Rolled{std::move(next), RollOutcome::Choose};
    }
    // The phase is still Roll and the run of sixes is kept, so this six counts towards the third.
    if (value == 6) return Rolled{std::move(next), RollOutcome::RollAgain};
    next.PassTurn();
    return Rolled{std::move(next), RollOutcome::PassTurn};
}

std::optional<LudoGame::Played> LudoGame::Play(int piece) const {
    if (!CanMove(piece)) return std::nullopt;
    LudoGame next = *this;
    LudoMove move;
    move.mover = {m_RedTurn, piece};
    move.from = Index(move.mover);
    move.to = TargetOf(piece);
    next.Side(m_RedTurn)[static_cast<std::size_t>(piece)] = move.to;
    next.m_Movable.clear();
    const Cell landing = RoadCells(m_RedTurn)[static_cast<std::size_t>(move.to)];
    // Captures happen only on the shared loop; past kLastLoopIndex the check is skipped. Every
    // opposing piece on the cell is sent home, so a stack of two gives two entries in captured.
    if (move.to <= kLastLoopIndex && !IsSafeCell(landing)) {
        Pieces& others = next.Side(!m_RedTurn);
        for (int k = 0; k < kPiecesPerSide; ++k) {
            if (next.CellOf({!m_RedTurn, k}) != landing) continue;
            others[static_cast<std::size_t>(k)] = kHomeIndex;
            move.captured.push_back({!m_RedTurn, k});
        }
    }
    // The win is tested before the extra roll, so a last piece brought in with a six ends the game
    // and grants no further roll.
    if (next.Score(m_RedTurn) == kPiecesPerSide) {
        move.gameOver = true;
        next.m_Phase = Phase::Over;
    } else if (m_Dice == 6 || !move.captured.empty()) {
        // After a capture without a six the run of sixes is already 0, as Roll cleared it; after a
        // six it carries over into the next roll.
        move.extraRoll = true;
        next.m_Phase = Phase::Roll;
    } else {
        next.PassTurn();
    }
    return Played{std::move(next), std::move(move)};
}

LudoCache LudoGame::ToCache(bool redToRoll) const {
    LudoCache cache;
    cache.isRed = redToRoll;
    // The run of sixes isn't saved, so a restored turn starts counting from zero.
    cache.sixCount = 0;
    cache.red.assign(m_Red.begin(), m_Red.end());
    cache.blue.assign(m_Blue.begin(), m_Blue.end());
    return cache;
}

std::optional<LudoGame> LudoGame::FromCache(const LudoCache& cache, NotSixCounts counts, std::string* fault) {
    const auto fail = [fault](std::string why) -> std::optional<LudoGame> {
        if (fault) *fault = std::move(why);
        return std::nullopt;
    };
    const bool redFits = cache.red.size() == kPiecesPerSide;
    const bool blueFits = cache.blue.size() == kPiecesPerSide;
    if (!redFits && !blueFits) return fail("neither colour has four pieces");
    // Both lists are checked, even one of the wrong length that would be ignored below, so a
    // single bad index rejects the whole record.
    for (const auto* list : {&cache.red, &cache.blue}) {
        for (const int index : *list) {
            if (index < kHomeIndex || index > kLastIndex) return fail("road index " + std::to_string(index) + " outside -1..56");
        }
    }
    Pieces red{kHomeIndex, kHomeIndex, kHomeIndex, kHomeIndex};
    Pieces blue = red;
    if (redFits) std::copy(cache.red.begin(), cache.red.end(), red.begin());
    if (blueFits) std::copy(cache.blue.begin(), cache.blue.end(), blue.begin());
    // The restored game waits for a roll with no dice value and no movable pieces. The counts come
    // from the caller, as the record doesn't hold them.
    LudoGame game = At(red, blue, cache.isRed, counts);
    if (game.GetPhase() == Phase::Over) return fail("a colour has already finished");
    return game;
}

}  // namespace games::ludo
