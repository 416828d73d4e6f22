#pragma once
// One sea battle as a value, free of the engine: each side's fleet (the cells of its five ships),
// the cells shot on each side's board, the ships sunk, the scores, the side to fire, the shots each
// side fired since the panel opened and the computer's last hit. A state is never changed in
// place: Fire returns the next state, so the controller keeps one value and plays its timed steps.
//
// Red always fires first. A hit scores 1 and the same side fires again; the hit that sinks a ship
// scores 1 more; a miss passes the turn. The game ends when one fleet is wholly sunk; red wins
// when its score is higher than blue's.

#include <optional>
#include <vector>

#include "games/versus/seabattle/sea_battle_geometry.h"

namespace games::seabattle {

// One side's board in the battle: its ships' cells, their hits, the cells shot on it.
class SeaBattleSide {
public:
    SeaBattleSide() = default;
    explicit SeaBattleSide(std::vector<std::vector<GridCell>> ships);

    struct Shot {
        bool hit = false;
        std::vector<int> sunk;  // the ships this shot sank (by index; each reported once)
    };
    // Opens `cell` (already checked: on the board and not shot before): every ship covering it
    // takes the hit, and each ship whose every cell is hit and that was not sunk before is sunk.
    Shot Open(GridCell cell);

    bool IsOpened(GridCell cell) const;
    bool IsSunk(int ship) const { return m_Sunk.at(static_cast<std::size_t>(ship)); }
    bool AllSunk() const;
    int ShipCount() const { return static_cast<int>(m_Ships.size()); }
    const std::vector<GridCell>& ShipCells(int ship) const { return m_Ships.at(static_cast<std::size_t>(ship)); }
    const std::vector<GridCell>& Opened() const { return m_Opened; }
    // -1 shot, 1 an unshot ship cell, 0 unshot water.
    BoardMap Map() const;

private:
    std::vector<std::vector<GridCell>> m_Ships;
    std::vector<std::vector<GridCell>> m_Hits;
    std::vector<bool> m_Sunk;
    std::vector<GridCell> m_Opened;
};

// The shots each side fired since the panel opened.
struct SideCounts {
    int red = 0;
    int blue = 0;
};

class SeaBattleGame {
public:
    using Counts = SideCounts;

    SeaBattleGame() = default;
    // A new battle between the two fleets, red to fire; the shot counts go on from `counts`.
    SeaBattleGame(SeaBattleSide red, SeaBattleSide blue, bool botMode, Counts counts = {});

    struct Fired;
    // The state after the side to fire shoots at `cell` of the other side's board. Refused
    // (nullopt) for a cell off the board or shot before, and once the game is over.
    std::optional<Fired> Fire(GridCell cell) const;

    bool IsRedTurn() const { return m_RedTurn; }
    int RedScore() const { return m_RedScore; }
    int BlueScore() const { return m_BlueScore; }
    Counts ShotCounts() const { return m_Counts; }
    // The computer's last hit on red's board (Bot only); kNoCell until its first hit.
    GridCell LastPoint() const { return m_LastPoint; }
    bool IsOver() const { return m_Red.AllSunk() || m_Blue.AllSunk(); }
    bool RedWins() const { return m_RedScore > m_BlueScore; }
    const SeaBattleSide& Red() const { return m_Red; }
    const SeaBattleSide& Blue() const { return m_Blue; }
    // The board the side to fire shoots at.
    const SeaBattleSide& Target() const { return m_RedTurn ? m_Blue : m_Red; }

private:
    SeaBattleSide m_Red, m_Blue;
    bool m_Bot = false;
    bool m_RedTurn = true;
    int m_RedScore = 0, m_BlueScore = 0;
    Counts m_Counts;
    GridCell m_LastPoint = kNoCell;
};

struct SeaBattleGame::Fired {
    SeaBattleGame next;
    bool redFired = true;
    SeaBattleSide::Shot shot;
};

}  // namespace games::seabattle
