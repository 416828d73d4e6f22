#pragma once
// ConnectBoard: the colour-connect board as a value, free of the engine: its cells, the links
// that the player's paths make between orthogonal neighbours, the cut and erase rules, the press,
// drag and release steps, the hint redraw and the win test. The board component keeps one and
// draws it; the level generator and solver (tools/) play on it directly.
//
// Cells are indexed row × cols + column, row 0 at the bottom. Every cell has a colour id (an end
// dot's own; on another cell the colour of the last path that entered it) and at most two links,
// kept in the order they were made: a path drawn from an end dot leaves each inner cell linked
// toward the start first and toward the tip second. A link is drawn by the segment of the cell it
// was made from. Paths never share a cell: drawing into another colour's path cuts it, and every
// piece of a path that no longer reaches an end dot is erased.
//
// A level is won when every end dot carries exactly one link, every cell carries a link, and one
// chain of links runs between the two end dots of each colour.

#include <array>
#include <optional>
#include <vector>

#include "framework/util/insertion_ordered_map.h"
#include "games/levels/colorconnect/robotic_data.h"

namespace games::colorconnect {

// One pair of end dots and its solution path, in the order of the level's pairs.
struct RoboticFlowEdge {
    std::vector<CellPoint> Points;   // the head, then the tail
    std::vector<CellPoint> tipPath;  // the solution, head to tail

    CellPoint StartPoint() const { return Points.empty() ? kNoPoint : Points.front(); }
    CellPoint EndPoint() const { return Points.empty() ? kNoPoint : Points.back(); }
};

// The level's pairs as the board takes them.
std::vector<RoboticFlowEdge> EdgesOf(const RoboticData& data);

class ConnectBoard {
public:
    // The four segments of a cell: toward row + 1, row - 1, column - 1, column + 1.
    enum Side { Top, Bottom, Left, Right };

    struct Cell {
        int colorId = 0;
        bool isHead = false;             // holds an end dot
        std::vector<int> links;          // linked neighbours, in the order the links were made
        std::array<bool, 4> segments{};  // the segments this cell shows (it made those links)
        int highlight = -1;              // the colour its background takes, or -1 for its own
    };

    // What a step asks the board component to play besides drawing the cells.
    struct Effects {
        std::vector<float> vibrations;  // seconds of each pulse, in order
        int blinkColor = -1;            // the colour whose end dots blink, or -1
    };

    enum class Result { None, Uncovered, Won };

    ConnectBoard() = default;
    // An empty board of n × n cells with the pairs' end dots; a cell named by two pairs belongs to
    // the earlier one.
    ConnectBoard(int n, std::vector<RoboticFlowEdge> edges);

    int Size() const { return m_N; }
    int CellCount() const { return m_N * m_N; }
    int IndexOf(CellPoint p) const { return OnBoard(p) ? p.x * m_N + p.y : -1; }
    CellPoint PointOf(int index) const { return {index / m_N, index % m_N}; }
    bool OnBoard(CellPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < m_N && p.y < m_N; }
    const Cell& At(int index) const { return m_Cells[static_cast<std::size_t>(index)]; }
    const Cell& At(CellPoint p) const { return At(IndexOf(p)); }
    const std::vector<RoboticFlowEdge>& Edges() const { return m_Edges; }
    // The end dots of each colour, in the order the build meets them (top row first, columns left
    // to right); colours in the order of their first dot.
    const fw::InsertionOrderedMap<int, std::vector<int>>& HeadMap() const { return m_HeadMap; }
    // The cells in build order.
    const std::vector<int>& BuildOrder() const { return m_Order; }
    // The index of the first pair with an end dot at p, or -1.
    int GetColorId(CellPoint p) const;

    bool IsWin(int i) const;      // an end dot with one link, another cell with two
    bool IsHeadWin(int i) const;  // not an end dot, or one link
    bool IsClickable(int i) const { return At(i).isHead || !At(i).links.empty(); }
    // The cell shows the small dot of a path's tip: no end dot and one link.
    bool ShowsTip(int i) const { return !At(i).isHead && At(i).links.size() == 1; }
    bool Linked(int a, int b) const;

    // The press, drag and release steps of a pointer, on a cell (or none: off the board). The
    // steps after a press move its start cell; release ends it and runs the win test.
    void Press(int cell);
    void Drag(int cell);
    Result Release();
    // The cell a press or drag stands on, or -1.
    int StartCell() const { return m_Start; }

    // The win test of release.
    Result CheckWin() const;
    // The hint: the first colour (in HeadMap order) whose drawn length differs from its solution's
    // (the last colour when none differs) is cleared and drawn along its solution; then the win
    // test.
    Result TipPath();
    // The drawn length from an end dot: 0 without a link; else the cells walked along the chain,
    // both end dots counted when it reaches the other one, the start not counted when it stops
    // at a tip.
    int GetPathCount(int endDot) const;
    // Each cell, in build order, loses its first link.
    void ResetConnect();
    // True when every end dot of the colour carries exactly one link.
    bool HeadIsComplete(int colorId) const;
    // True when one chain of links runs between the colour's two end dots.
    bool Joined(int colorId) const;

    // The effects of the steps since the last call, which empties them.
    Effects TakeEffects();

    // The cell operations of the steps.
    void UpdateInput(int a, int b, bool vib);
    void TryFixConnect(int i);
    void DeleteConnect(int i);
    void DeleteNodeNextConnect(int i);
    // The chain through the cell reaches an end dot (or the cell is one).
    bool IsConnectedToEndNode(int i) const;

private:
    Cell& Mut(int i) { return m_Cells[static_cast<std::size_t>(i)]; }
    std::optional<Side> SideToward(int from, int to) const;
    // The chain from `from`, going away from its neighbour `away`, reaches an end dot.
    bool ReachesEndDot(int from, int away) const;
    const std::vector<int>* HeadsOf(int colorId) const { return m_HeadMap.Find(colorId); }
    void AddEdge(int a, int b);
    void RemoveEdge(int x, int y);
    // x and y unlinked, x's segments toward y and y's toward x hidden; then the piece of y that no
    // longer reaches an end dot is erased.
    void Cut(int x, int y);
    void DeleteNode(int i);
    void TryClearBg(int i);
    void Vibrate(float seconds) { m_Effects.vibrations.push_back(seconds); }

    int m_N = 0;
    std::vector<Cell> m_Cells;
    std::vector<RoboticFlowEdge> m_Edges;
    fw::InsertionOrderedMap<int, std::vector<int>> m_HeadMap;
    std::vector<int> m_Order;
    int m_Start = -1;
    Effects m_Effects;
};

}  // namespace games::colorconnect
