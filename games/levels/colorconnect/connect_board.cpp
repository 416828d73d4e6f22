/*
 * Plays a level as links between neighbouring cells. Pointer steps and the hint both draw through
 * UpdateInput, which cuts what is in the way and then links. A link is kept on both cells, so a
 * cut takes it out of both lists and then erases a piece left without an end dot. Press sets
 * m_Start, Drag moves it and does nothing without it, and Release clears it. Pulses and the blink
 * gather in m_Effects until TakeEffects hands them over.
 */
#include "games/levels/colorconnect/connect_board.h"

#include <algorithm>
#include <utility>

namespace games::colorconnect {
namespace {

constexpr float kLinkPulse = 0.01f;   // a link made or removed
constexpr float kPressPulse = 0.05f;  // a press on an end dot

void Erase(std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

std::vector<RoboticFlowEdge> EdgesOf(const RoboticData& data) {
    std::vector<RoboticFlowEdge> edges;
    edges.reserve(data.roboticConfigDatas.size());
    for (const RoboticConfigData& pair : data.roboticConfigDatas) {
        // The position in this list becomes the colour id (GetColorId returns it), so no pair may
        // be skipped or reordered.
        edges.push_back({{pair.Head(), pair.Tail()}, pair.TipPath()});
    }
    return edges;
}

ConnectBoard::ConnectBoard(int n, std::vector<RoboticFlowEdge> edges)
    : m_N(std::clamp(n, 0, kMaxRowCols)), m_Edges(std::move(edges)) {
    m_Cells.resize(static_cast<std::size_t>(CellCount()));
    // Top row first: this order fills m_Order and decides the order of the colours in m_HeadMap,
    // and with it which colour TipPath looks at first.
    for (int r = m_N - 1; r >= 0; --r) {
        for (int c = 0; c < m_N; ++c) {
            const int i = IndexOf({r, c});
            m_Order.push_back(i);
            const int k = GetColorId({r, c});
            if (k == -1) continue;
            Cell& cell = Mut(i);
            cell.isHead = true;
            cell.colorId = k;
            if (std::vector<int>* heads = m_HeadMap.Find(k)) {
                heads->push_back(i);
            } else {
                m_HeadMap.Add(k, {i});
            }
        }
    }
}

int ConnectBoard::GetColorId(CellPoint p) const {
    for (std::size_t k = 0; k < m_Edges.size(); ++k) {
        if (m_Edges[k].StartPoint() == p || m_Edges[k].EndPoint() == p) return static_cast<int>(k);
    }
    return -1;
}

bool ConnectBoard::IsWin(int i) const { return At(i).links.size() == (At(i).isHead ? 1u : 2u); }

bool ConnectBoard::IsHeadWin(int i) const { return !At(i).isHead || At(i).links.size() == 1; }

bool ConnectBoard::Linked(int a, int b) const {
    const std::vector<int>& links = At(a).links;
    return std::find(links.begin(), links.end(), b) != links.end();
}

// x is the row, and up is row + 1. Diagonals, jumps and the cell itself give none, which is how
// UpdateInput and Drag test for neighbours. On a board 5 wide, 7 is (1, 2): 12 is its Top, 13
// gives none.
std::optional<ConnectBoard::Side> ConnectBoard::SideToward(int from, int to) const {
    const CellPoint a = PointOf(from), b = PointOf(to);
    if (b.x == a.x && b.y == a.y + 1) return Right;
    if (b.x == a.x && b.y == a.y - 1) return Left;
    if (b.x == a.x + 1 && b.y == a.y) return Top;
    if (b.x == a.x - 1 && b.y == a.y) return Bottom;
    return std::nullopt;
}

ConnectBoard::Effects ConnectBoard::TakeEffects() { return std::exchange(m_Effects, {}); }

// ---- Cell operations ----

void ConnectBoard::AddEdge(int a, int b) {
    // b takes a's colour whatever it had before. The new link goes last in both lists, and
    // DeleteNodeNextConnect relies on that to find the tip side.
    Mut(b).colorId = At(a).colorId;
    Mut(b).links.push_back(a);
    Mut(a).links.push_back(b);
    if (const std::optional<Side> side = SideToward(a, b)) Mut(a).segments[*side] = true;
}

void ConnectBoard::RemoveEdge(int x, int y) {
    // Either cell may have made the link, so both segments are hidden. Callers take the link out
    // of both lists first, else TryClearBg would still find it and keep the background.
    if (const std::optional<Side> side = SideToward(x, y)) Mut(x).segments[*side] = false;
    if (const std::optional<Side> side = SideToward(y, x)) Mut(y).segments[*side] = false;
    Mut(x).highlight = -1;
    Vibrate(kLinkPulse);
    TryClearBg(y);
    TryClearBg(x);
}

void ConnectBoard::TryClearBg(int i) {
    if (At(i).links.empty()) Mut(i).highlight = -1;
}

// Only y's piece is tested for erasing; x keeps its other link. Both indices come by value because
// callers pass an element of the very list that Erase changes.
void ConnectBoard::Cut(int x, int y) {
    Erase(Mut(x).links, y);
    Erase(Mut(y).links, x);
    RemoveEdge(x, y);
    DeleteNode(y);
}

bool ConnectBoard::ReachesEndDot(int from, int away) const {
    // A chain has no fork: follow it from `from`, never back to the cell just left.
    int prev = away;
    for (int cur = from, steps = 0; steps <= CellCount(); ++steps) {
        if (At(cur).isHead) return true;
        int next = -1;
        for (int link : At(cur).links) {
            // Leaving out `away` as well ends the walk on a closed ring, where the last cell leads
            // back to the neighbour the walk began beside.
            if (link != prev && link != away) {
                next = link;
                break;
            }
        }
        if (next == -1) return false;
        prev = std::exchange(cur, next);
    }
    return false;
}

bool ConnectBoard::IsConnectedToEndNode(int i) const {
    if (At(i).isHead) return true;
    for (int link : At(i).links) {
        if (ReachesEndDot(link, i)) return true;
    }
    return false;
}

// The walk follows one link per cell, so i must be an end of its piece; callers unlink it first.
// With 7-8-9 cut loose and i = 7, 7 drops 8, 8 drops 9, and 9 has no links left, which ends the
// loop. The cells keep their colour ids.
void ConnectBoard::DeleteNode(int i) {
    if (IsConnectedToEndNode(i)) return;
    for (int cur = i; !At(cur).links.empty();) {
        const std::vector<int> links = std::exchange(Mut(cur).links, {});
        for (int n : links) {
            Erase(Mut(n).links, cur);
            RemoveEdge(cur, n);
        }
        cur = links.front();
    }
}

void ConnectBoard::DeleteConnect(int i) {
    if (!At(i).links.empty()) Cut(i, At(i).links.front());
}

// On a path drawn from its dot this shortens the path to i. A cell with one link is already the
// tip and is left alone, so a press there goes on drawing.
void ConnectBoard::DeleteNodeNextConnect(int i) {
    if (At(i).links.size() == 2) Cut(i, At(i).links[1]);
}

void ConnectBoard::TryFixConnect(int i) {
    if (!At(i).isHead) {
        DeleteNodeNextConnect(i);
        return;
    }
    // Both dots are cut in turn. On a complete path the first cut leaves a piece that still hangs
    // on the second dot; the second cut frees it and DeleteNode erases it.
    if (const std::vector<int>* heads = HeadsOf(At(i).colorId)) {
        for (int head : *heads) DeleteConnect(head);
    }
}

void ConnectBoard::UpdateInput(int a, int b, bool vib) {
    if (!SideToward(a, b)) return;
    // A step back. With dot 0 linked to 1 and 1 to 2, a = 2 and b = 1 lose their link: 2 ends bare
    // and 1 is the tip again. The link goes before DeleteNode, so each side is judged alone.
    if (Linked(a, b)) {
        Erase(Mut(a).links, b);
        Erase(Mut(b).links, a);
        RemoveEdge(a, b);
        DeleteNode(a);
        DeleteNode(b);
        return;
    }
    // The cuts from here to AddEdge leave a and b with at most one link each, and none on an end
    // dot, so the new link cannot be a third one. b may keep its link only as a tip of a's own
    // colour.
    if (At(a).links.size() == 2) {
        const std::vector<int> links = At(a).links;
        // Keeps the side of the first link when that side reaches an end dot.
        Cut(a, ReachesEndDot(links[0], a) ? links[1] : links[0]);
    }
    if (At(b).links.size() == 2) {
        Cut(b, At(b).links.front());
        if (!At(b).links.empty()) Cut(b, At(b).links.front());
    }
    if (At(b).links.size() == 1 && At(b).colorId != At(a).colorId) Cut(b, At(b).links.front());
    if (At(a).links.size() == 1 && At(a).isHead) Cut(a, At(a).links.front());
    if (At(b).links.size() == 1 && At(b).isHead) Cut(b, At(b).links.front());
    AddEdge(a, b);
    Mut(b).highlight = At(a).colorId;
    Mut(a).highlight = At(a).colorId;
    // vib governs the pulse of the new link only; the cuts above have added theirs through
    // RemoveEdge.
    if (vib) Vibrate(kLinkPulse);
}

// ---- Pointer steps ----

void ConnectBoard::Press(int p) {
    if (p < 0 || p >= CellCount() || !IsClickable(p)) return;
    // Must come before the highlight is set, since a cut resets the highlight of the pressed cell.
    TryFixConnect(p);
    m_Start = p;
    Mut(p).highlight = At(p).colorId;
    if (At(p).isHead) {
        m_Effects.blinkColor = At(p).colorId;
        Vibrate(kPressPulse);
    }
}

bool ConnectBoard::HeadIsComplete(int colorId) const {
    const std::vector<int>* heads = HeadsOf(colorId);
    if (!heads) return true;
    return std::all_of(heads->begin(), heads->end(), [this](int head) { return IsWin(head); });
}

void ConnectBoard::Drag(int n) {
    const int s = m_Start;
    if (n < 0 || n >= CellCount() || s < 0 || n == s) return;
    const Cell& to = At(n);
    const Cell& from = At(s);
    if (to.isHead && to.colorId != from.colorId) return;
    // True for a cell to link to or step back onto. False when the pointer meets an inner cell of
    // its own path further back.
    const bool backOrAcross = from.colorId != to.colorId || to.links.size() < 2 ||
                              (!from.links.empty() && from.links.front() == n);
    if (backOrAcross) {
        if (HeadIsComplete(from.colorId) || !SideToward(s, n)) return;
        UpdateInput(s, n, true);
    } else {
        // The path is shortened to n and nothing is linked, so no neighbour test is needed. On a 3
        // × 3 board with dot 0 and path 0-1-2-5-4, moving from 4 to 1 cuts 1 from 2, erases 2, 5
        // and 4, and goes on from 1.
        if (HeadIsComplete(from.colorId)) return;
        DeleteNodeNextConnect(n);
    }
    // A refused cell returns earlier and keeps the old start, so the pointer can come back beside
    // it and go on.
    m_Start = n;
}

ConnectBoard::Result ConnectBoard::Release() {
    // A dot pressed but not drawn from is highlighted without a link; it would otherwise keep that
    // background.
    if (m_Start >= 0) TryClearBg(m_Start);
    m_Start = -1;
    return CheckWin();
}

// ---- Win test and hint ----

bool ConnectBoard::Joined(int colorId) const {
    const std::vector<int>* heads = HeadsOf(colorId);
    if (!heads || heads->size() != 2) return false;
    const int from = heads->front(), to = heads->back();
    if (At(from).links.size() != 1) return false;
    int prev = from, cur = At(from).links.front();
    for (int steps = 0; steps <= CellCount(); ++steps) {
        if (cur == to) return true;
        // An inner cell needs both links; a tip, or a dot other than `to`, means the chain stops
        // short.
        if (At(cur).isHead || At(cur).links.size() != 2) return false;
        const int next = At(cur).links[0] == prev ? At(cur).links[1] : At(cur).links[0];
        prev = std::exchange(cur, next);
    }
    return false;
}

ConnectBoard::Result ConnectBoard::CheckWin() const {
    // The order of the tests sets the answer: Uncovered is given only once every dot has its one
    // link, so a board with an unlinked dot answers None.
    for (int i = 0; i < CellCount(); ++i)
        if (!IsHeadWin(i)) return Result::None;
    for (int i = 0; i < CellCount(); ++i)
        if (At(i).links.empty()) return Result::Uncovered;
    // Each colour must be one chain from dot to dot: two pieces, one from each dot, are not.
    for (const auto& [colorId, heads] : m_HeadMap)
        if (!Joined(colorId)) return Result::None;
    return Result::Won;
}

int ConnectBoard::GetPathCount(int e) const {
    if (At(e).links.empty()) return 0;
    // Walks away from the cell it came from, so a path counts the same whichever end it was
    // drawn from.
    int prev = e, cur = At(e).links.front(), k = 0;
    // Two dots side by side give 2 at once, with k = 0. Dot, cell, dot gives k = 1 and so 3, the
    // size of such a solution path. Dot, cell, tip also ends at k = 1 but gives 2.
    for (int steps = 0; steps <= CellCount(); ++steps) {
        if (At(cur).isHead) return k + 2;
        if (At(cur).links.size() < 2) return k + 1;
        const int next = At(cur).links[0] == prev ? At(cur).links[1] : At(cur).links[0];
        prev = std::exchange(cur, next);
        ++k;
    }
    return k + 1;
}

ConnectBoard::Result ConnectBoard::TipPath() {
    const RoboticFlowEdge* chosen = nullptr;
    for (const auto& [colorId, heads] : m_HeadMap) {
        // A solution runs from its pair's start, and the first dot in build order may be the tail,
        // so the second dot is tried when no pair starts at the first.
        int e = heads.front();
        const RoboticFlowEdge* edge = nullptr;
        for (const RoboticFlowEdge& candidate : m_Edges) {
            if (candidate.StartPoint() == PointOf(e)) {
                edge = &candidate;
                break;
            }
        }
        if (!edge && heads.size() > 1) {
            e = heads[1];
            for (const RoboticFlowEdge& candidate : m_Edges) {
                if (candidate.StartPoint() == PointOf(e)) {
                    edge = &candidate;
                    break;
                }
            }
        }
        if (!edge) continue;
        chosen = edge;
        if (static_cast<int>(edge->tipPath.size()) != GetPathCount(e)) break;
    }
    if (chosen && !chosen->tipPath.empty() && OnBoard(chosen->tipPath.front())) {
        int s = IndexOf(chosen->tipPath.front());
        // From an end dot this clears the whole colour before the redraw. Paths of other colours
        // in the way are cut by UpdateInput as it reaches them.
        TryFixConnect(s);
        for (std::size_t k = 1; k < chosen->tipPath.size(); ++k) {
            const int next = IndexOf(chosen->tipPath[k]);
            // A cell off the board has index -1, which At and Mut do not check.
            if (next < 0) break;
            UpdateInput(s, next, false);
            s = next;
        }
    }
    // Ends a drag in progress, whose start cell the redraw may have cut; Drag then ignores moves
    // until the next press.
    m_Start = -1;
    return CheckWin();
}

void ConnectBoard::ResetConnect() {
    // An earlier cut may already have erased this cell's links; DeleteConnect then does nothing.
    for (int i : m_Order) DeleteConnect(i);
}

}  // namespace games::colorconnect
