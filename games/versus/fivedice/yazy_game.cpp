/*
 * Implements the moves as guarded copies: each tests its preconditions, copies the state, edits
 * the copy and returns it, so a refused move leaves the caller's value as it was. The open flag,
 * the lock flag and the roll count together enforce the order Open, Roll, Score, Lock.
 */
#include "games/versus/fivedice/yazy_game.h"

#include <algorithm>

namespace games::fivedice {

std::optional<YazyGame> YazyGame::Open() const {
    if (m_Open || IsOver()) return std::nullopt;
    YazyGame next = *this;
    next.m_Open = true;
    next.m_CanLock = false;
    next.m_RollCount = 0;
    next.m_Dice = {};
    return next;
}

std::optional<YazyGame> YazyGame::Roll(const Dice& values) const {
    if (!CanRoll()) return std::nullopt;
    // Held positions are checked too although their values are ignored below, so all five entries
    // must be 1 to 6; a RollRequest with zeros in it is refused.
    if (std::any_of(values.begin(), values.end(), [](int v) { return v < 1 || v > 6; })) return std::nullopt;
    YazyGame next = *this;
    ++next.m_RollCount;
    next.m_CanLock = false;
    for (std::size_t i = 0; i < next.m_Dice.size(); ++i) {
        YazyDie& die = next.m_Dice[i];
        if (die.held) continue;
        die.value = values[i];
        die.rolled = true;
    }
    return next;
}

std::optional<YazyGame> YazyGame::Score() const {
    if (!m_Open || m_RollCount == 0) return std::nullopt;
    YazyGame next = *this;
    const Dice dice = Values();
    for (int row = 0; row < kRowCount; ++row) {
        YazyCell& cell = next.m_Rows[static_cast<std::size_t>(row)].Side(m_RedTurn);
        // A locked number is a final score, so only free cells take the new candidate.
        if (!cell.locked) cell.number = YazyHelper::RowScore(dice, row);
    }
    next.m_CanLock = true;
    return next;
}

std::optional<YazyGame> YazyGame::Hold(int die) const {
    if (!m_Open || die < 0 || die >= kDiceCount || !m_Dice[static_cast<std::size_t>(die)].rolled) return std::nullopt;
    YazyGame next = *this;
    YazyDie& d = next.m_Dice[static_cast<std::size_t>(die)];
    d.held = !d.held;
    return next;
}

std::optional<YazyGame> YazyGame::Lock(int row) const {
    // Needs no test of m_Open: only Score turns locking on, in an open turn, and Lock clears both
    // flags.
    if (!m_CanLock || row < 0 || row >= kRowCount || Row(row).Side(m_RedTurn).locked) return std::nullopt;
    YazyGame next = *this;
    next.m_Rows[static_cast<std::size_t>(row)].Side(m_RedTurn).locked = true;
    // The next turn begins with clear candidates on both sides.
    for (YazyRow& r : next.m_Rows) {
        for (YazyCell* cell : {&r.red, &r.blue}) {
            if (!cell->locked) cell->number = 0;
        }
    }
    // The dice are left as they are, so Values still gives the last roll until Open clears them.
    next.m_RedTurn = !m_RedTurn;
    next.m_Open = false;
    next.m_CanLock = false;
    next.m_RollCount = 0;
    ++next.m_Turn;
    return next;
}

Dice YazyGame::RollRequest() const {
    Dice request{};
    for (std::size_t i = 0; i < m_Dice.size(); ++i) {
        const YazyDie& die = m_Dice[i];
        // Dice 4, 2, 4, 1, 6 with both fours held give 4, 0, 4, 0, 0.
        request[i] = die.rolled && die.held ? die.value : 0;
    }
    return request;
}

Dice YazyGame::Values() const {
    Dice values{};
    for (std::size_t i = 0; i < m_Dice.size(); ++i) values[i] = m_Dice[i].value;
    return values;
}

bool YazyGame::AllHeld() const {
    return std::all_of(m_Dice.begin(), m_Dice.end(), [](const YazyDie& d) { return d.held; });
}

bool YazyGame::CanRoll() const { return m_Open && m_RollCount < kMaxRolls && !AllHeld(); }

int YazyGame::BestBlueRow() const {
    int best = -1;
    for (int row = 0; row < kRowCount; ++row) {
        const YazyCell& cell = Row(row).blue;
        if (cell.locked) continue;
        // The test for best < 0 comes first because Row(-1) would throw. With 12 in rows 3 and 6,
        // >= moves the choice to row 6.
        if (best < 0 || cell.number >= Row(best).blue.number) best = row;
    }
    return best;
}

bool YazyGame::AllLocked(bool isRed) const {
    return std::all_of(m_Rows.begin(), m_Rows.end(), [isRed](const YazyRow& r) { return r.Side(isRed).locked; });
}

int YazyGame::Total(bool isRed) const {
    int total = 0;
    for (const YazyRow& r : m_Rows) {
        // Free rows hold mere candidates, so they must not count: 9 locked and 12 free total 9.
        if (r.Side(isRed).locked) total += r.Side(isRed).number;
    }
    return total;
}

hub::GameResult YazyGame::Result() const {
    if (!IsOver()) return hub::GameResult::None;
    const int red = Total(true), blue = Total(false);
    if (red > blue) return hub::GameResult::Win;
    if (red < blue) return hub::GameResult::Lost;
    return hub::GameResult::Draw;
}

}  // namespace games::fivedice
