/*
 * Applies the battle's rules to plain cell lists: whether a shot hits, what it sinks, what it
 * scores and who fires next. SeaBattleGame::Fire checks the cell, copies the whole game and has
 * the copy's target side record the shot through SeaBattleSide::Open; the result then drives the
 * score and the turn. Open does no checking of its own, so it relies on Fire having done it.
 */
#include "games/versus/seabattle/sea_battle_game.h"

#include <algorithm>

namespace games::seabattle {
namespace {

bool Has(const std::vector<GridCell>& cells, GridCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

SeaBattleSide::SeaBattleSide(std::vector<std::vector<GridCell>> ships)
    : m_Ships(std::move(ships)), m_Hits(m_Ships.size()), m_Sunk(m_Ships.size(), false) {}

SeaBattleSide::Shot SeaBattleSide::Open(GridCell cell) {
    Shot shot;
    m_Opened.push_back(cell);
    for (std::size_t k = 0; k < m_Ships.size(); ++k) {
        if (Has(m_Ships[k], cell)) {
            m_Hits[k].push_back(cell);
            shot.hit = true;
        }
    }
    for (std::size_t k = 0; k < m_Ships.size(); ++k) {
        // The size test is a cheap early out: with two hits on a three-cell ship the loop moves
        // on, and the third hit reaches the cell-by-cell check.
        if (m_Sunk[k] || m_Hits[k].size() < m_Ships[k].size()) continue;
        const bool all = std::all_of(m_Ships[k].begin(), m_Ships[k].end(), [&](GridCell c) { return Has(m_Hits[k], c); });
        if (!all) continue;
        m_Sunk[k] = true;
        shot.sunk.push_back(static_cast<int>(k));
    }
    return shot;
}

bool SeaBattleSide::IsOpened(GridCell cell) const { return Has(m_Opened, cell); }

bool SeaBattleSide::AllSunk() const {
    // all_of is true for an empty list, so without the first test a game that has no fleets yet
    // would count as over.
    return !m_Sunk.empty() && std::all_of(m_Sunk.begin(), m_Sunk.end(), [](bool s) { return s; });
}

BoardMap SeaBattleSide::Map() const {
    BoardMap map = EmptyMap();
    for (int x = 0; x < kRows; ++x) {
        for (int y = 0; y < kCols; ++y) {
            const GridCell c{x, y};
            int& v = map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (IsOpened(c)) {
                v = -1;
            } else if (std::any_of(m_Ships.begin(), m_Ships.end(), [&](const auto& s) { return Has(s, c); })) {
                v = 1;
            }
        }
    }
    return map;
}

SeaBattleGame::SeaBattleGame(SeaBattleSide red, SeaBattleSide blue, bool botMode, Counts counts)
    : m_Red(std::move(red)), m_Blue(std::move(blue)), m_Bot(botMode), m_Counts(counts) {}

std::optional<SeaBattleGame::Fired> SeaBattleGame::Fire(GridCell cell) const {
    if (IsOver() || !OnBoard(cell) || Target().IsOpened(cell)) return std::nullopt;
    // The references below point into this copy, so the current game keeps its board, scores and
    // turn.
    Fired fired{*this, m_RedTurn, {}};
    SeaBattleGame& next = fired.next;
    SeaBattleSide& target = m_RedTurn ? next.m_Blue : next.m_Red;
    int& score = m_RedTurn ? next.m_RedScore : next.m_BlueScore;
    ++(m_RedTurn ? next.m_Counts.red : next.m_Counts.blue);
    fired.shot = target.Open(cell);
    // A hit that sinks one ship adds 1 here and 1 below, 2 in all.
    score += static_cast<int>(fired.shot.sunk.size());
    if (fired.shot.hit) {
        ++score;
        if (m_Bot && !m_RedTurn) next.m_LastPoint = cell;
    } else {
        next.m_RedTurn = !m_RedTurn;
    }
    return fired;
}

}  // namespace games::seabattle
