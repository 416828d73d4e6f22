/*
 * Solves a square grid puzzle by depth-first search: each pair of dots is to be joined by a path
 * of side-by-side cells, with no cell shared between paths and none left over. The entry function
 * turns away a size or solution cap below one, then has Search lay out the board and recurse. At
 * each position a pruning pass labels the free regions, the end with the fewest ways on is picked
 * by those labels, and its ways are tried in turn on one shared board, each undone on return.
 * Running out of ways, reaching the cap or passing the step limit ends it.
 */
#include "tools/colorconnect/connect_solver.h"

#include <algorithm>
#include <array>

namespace tools {
namespace {

using games::colorconnect::CellPoint;

class Search {
public:
    Search(int n, const std::vector<std::pair<CellPoint, CellPoint>>& pairs, int upTo, std::size_t limit)
        : m_N(n), m_Cells(n * n), m_UpTo(upTo), m_Limit(limit) {
        m_Color.assign(static_cast<std::size_t>(m_Cells), kFree);
        m_EndOf.assign(static_cast<std::size_t>(m_Cells), kFree);
        m_Comp.assign(static_cast<std::size_t>(m_Cells), -1);
        m_Neighbours.resize(static_cast<std::size_t>(m_Cells));
        // Cell (x, y) has index x * n + y. On a 3 by 3 board cell 4 is (1, 1) and gets 7, 1, 3, 5;
        // this order is also the order in which ways are tried, so it affects which solution is
        // found first.
        for (int i = 0; i < m_Cells; ++i) {
            const int x = i / n, y = i % n;
            auto& list = m_Neighbours[static_cast<std::size_t>(i)];
            if (x + 1 < n) list.push_back(i + n);
            if (x > 0) list.push_back(i - n);
            if (y > 0) list.push_back(i - 1);
            if (y + 1 < n) list.push_back(i + 1);
        }
        m_Pairs.resize(pairs.size());
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const std::array<CellPoint, 2> dots{pairs[p].first, pairs[p].second};
            for (int s = 0; s < 2; ++s) {
                const CellPoint d = dots[static_cast<std::size_t>(s)];
                // The range is tested before the index is used. A dot off the board or on a cell
                // already holding a dot marks the puzzle bad, and Run then never starts the search
                // on the half-built state.
                if (d.x < 0 || d.y < 0 || d.x >= n || d.y >= n || m_Color[static_cast<std::size_t>(d.x * n + d.y)] != kFree) {
                    m_Bad = true;
                    return;
                }
                const int cell = d.x * n + d.y;
                m_Color[static_cast<std::size_t>(cell)] = static_cast<int>(p);
                m_EndOf[static_cast<std::size_t>(cell)] = static_cast<int>(p);
                m_Pairs[p].dot[static_cast<std::size_t>(s)] = cell;
                m_Pairs[p].end[static_cast<std::size_t>(s)] = cell;
            }
            m_Free -= 2;
        }
        // The count is negative until here: 4 pairs on a 5 by 5 board give -8, then 17 free cells.
        m_Free += m_Cells;
        m_Open = static_cast<int>(m_Pairs.size());
    }

    // Meant for one call per object, since the result is moved out. A bad puzzle or an empty list
    // of pairs reports no solutions and no giving up.
    ConnectSolveResult Run() {
        if (!m_Bad && !m_Pairs.empty()) Step();
        m_Result.gaveUp = m_GaveUp;
        return std::move(m_Result);
    }

private:
    static constexpr int kFree = -1;

    struct Pair {
        std::array<int, 2> dot{};                // the end dots: the head, the tail
        std::array<int, 2> end{};                // the cells each end of the path has reached
        std::array<std::vector<int>, 2> grown;   // the cells added from each end, in order
        bool done = false;
    };

    bool Adjacent(int a, int b) const {
        const auto& list = m_Neighbours[static_cast<std::size_t>(a)];
        return std::find(list.begin(), list.end(), b) != list.end();
    }
    bool IsFree(int c) const { return m_Color[static_cast<std::size_t>(c)] == kFree; }

    // Labels the free regions; false when the position cannot be finished (see the header).
    bool Sound() {
        std::fill(m_Comp.begin(), m_Comp.end(), -1);
        int comps = 0;
        for (int c = 0; c < m_Cells; ++c) {
            if (!IsFree(c) || m_Comp[static_cast<std::size_t>(c)] >= 0) continue;
            m_Queue.clear();
            m_Queue.push_back(c);
            m_Comp[static_cast<std::size_t>(c)] = comps;
            for (std::size_t k = 0; k < m_Queue.size(); ++k) {
                int open = 0;
                for (int q : m_Neighbours[static_cast<std::size_t>(m_Queue[k])]) {
                    if (IsFree(q)) {
                        ++open;
                        if (m_Comp[static_cast<std::size_t>(q)] < 0) {
                            m_Comp[static_cast<std::size_t>(q)] = comps;
                            m_Queue.push_back(q);
                        }
                    } else if (m_EndOf[static_cast<std::size_t>(q)] != kFree) {
                        ++open;
                    }
                }
                // A free cell holds no dot, so a path must enter and leave it. That takes two
                // neighbours that are free or the current end of an unfinished path; a free corner
                // with one such neighbour is a dead end.
                if (open < 2) return false;
            }
            ++comps;
        }
        m_Served.assign(static_cast<std::size_t>(comps), 0);
        for (const Pair& pair : m_Pairs) {
            if (pair.done) continue;
            // What is left of a path runs through free cells only, so it stays in one region. The
            // two ends must therefore be adjacent or touch the same region.
            bool shared = Adjacent(pair.end[0], pair.end[1]);
            for (int a : m_Neighbours[static_cast<std::size_t>(pair.end[0])]) {
                if (!IsFree(a)) continue;
                for (int b : m_Neighbours[static_cast<std::size_t>(pair.end[1])]) {
                    if (IsFree(b) && m_Comp[static_cast<std::size_t>(a)] == m_Comp[static_cast<std::size_t>(b)]) {
                        shared = true;
                        m_Served[static_cast<std::size_t>(m_Comp[static_cast<std::size_t>(a)])] = 1;
                    }
                }
            }
            if (!shared) return false;
        }
        // A region that no unfinished pair touches with both ends could never be filled. With no
        // free cells the list is empty and this holds, leaving only joins to make.
        return std::all_of(m_Served.begin(), m_Served.end(), [](char s) { return s != 0; });
    }

    // The ways on from one end: free neighbours in a region the other end touches, and -2 for
    // joining the other end.
    int Options(const Pair& pair, int side, std::array<int, 5>& out) const {
        const int from = pair.end[static_cast<std::size_t>(side)], other = pair.end[static_cast<std::size_t>(1 - side)];
        int count = 0;
        for (int q : m_Neighbours[static_cast<std::size_t>(from)]) {
            if (q == other) {
                out[static_cast<std::size_t>(count++)] = -2;
                continue;
            }
            if (!IsFree(q)) continue;
            // Relies on the labels Sound() made for this very position; after any change to the
            // board they are stale.
            const int comp = m_Comp[static_cast<std::size_t>(q)];
            bool reaches = false;
            for (int b : m_Neighbours[static_cast<std::size_t>(other)]) reaches = reaches || (IsFree(b) && m_Comp[static_cast<std::size_t>(b)] == comp);
            if (reaches) out[static_cast<std::size_t>(count++)] = q;
        }
        return count;
    }

    // Keeps the paths of the first solution only and just counts later ones. The tail's cells were
    // added outwards from its dot, so they are read backwards: with n = 3, head 0 grown by 1, 2
    // and tail 7 grown by 8, 5 give 0, 1, 2, 5, 8, 7.
    void Record() {
        ++m_Result.solutions;
        if (m_Result.solutions > 1) return;
        const auto point = [this](int c) { return CellPoint{c / m_N, c % m_N}; };
        for (const Pair& pair : m_Pairs) {
            ConnectPath path{point(pair.dot[0])};
            for (int c : pair.grown[0]) path.push_back(point(c));
            for (auto it = pair.grown[1].rbegin(); it != pair.grown[1].rend(); ++it) path.push_back(point(*it));
            path.push_back(point(pair.dot[1]));
            m_Result.first.push_back(std::move(path));
        }
    }

    // Any solution continues the chosen end in exactly one way, so the branches do not overlap and
    // no solution is counted twice. Each level takes a free cell or joins a pair, which bounds the
    // recursion depth by the free cells plus the pairs.
    void Step() {
        if (++m_Result.steps > m_Limit) {
            m_GaveUp = true;
            return;
        }
        if (m_Open == 0) {
            // All pairs joined with cells left over is no solution.
            if (m_Free == 0) Record();
            return;
        }
        if (!Sound()) return;
        // A cell has at most four neighbours, so 5 loses to any real count. A count of 0 or 1 ends
        // the choice early: 0 kills the position, 1 is a forced move.
        int bestPair = -1, bestSide = 0, bestCount = 5;
        std::array<int, 5> best{}, options{};
        for (std::size_t p = 0; p < m_Pairs.size() && bestCount > 1; ++p) {
            if (m_Pairs[p].done) continue;
            for (int s = 0; s < 2; ++s) {
                const int count = Options(m_Pairs[p], s, options);
                if (count < bestCount) {
                    // The ways are copied because the deeper calls relabel the regions, and the
                    // loop below must go on with the ways of this position.
                    bestCount = count, bestPair = static_cast<int>(p), bestSide = s, best = options;
                    if (count <= 1) break;
                }
            }
        }
        if (bestCount == 0) return;
        Pair& pair = m_Pairs[static_cast<std::size_t>(bestPair)];
        const std::size_t s = static_cast<std::size_t>(bestSide);
        for (int k = 0; k < bestCount; ++k) {
            const int to = best[static_cast<std::size_t>(k)];
            const int from = pair.end[s];
            if (to == -2) {
                pair.done = true;
                --m_Open;
                // A joined path can take no more cells, so its ends must stop counting as openings
                // for the free cells beside them.
                m_EndOf[static_cast<std::size_t>(pair.end[0])] = kFree;
                m_EndOf[static_cast<std::size_t>(pair.end[1])] = kFree;
                Step();
                m_EndOf[static_cast<std::size_t>(pair.end[0])] = bestPair;
                m_EndOf[static_cast<std::size_t>(pair.end[1])] = bestPair;
                ++m_Open;
                pair.done = false;
            } else {
                m_Color[static_cast<std::size_t>(to)] = bestPair;
                // Only the new cell is an end now; the old one keeps its colour and stays taken.
                m_EndOf[static_cast<std::size_t>(from)] = kFree;
                m_EndOf[static_cast<std::size_t>(to)] = bestPair;
                pair.end[s] = to;
                pair.grown[s].push_back(to);
                --m_Free;
                Step();
                ++m_Free;
                pair.grown[s].pop_back();
                pair.end[s] = from;
                m_EndOf[static_cast<std::size_t>(to)] = kFree;
                m_EndOf[static_cast<std::size_t>(from)] = bestPair;
                m_Color[static_cast<std::size_t>(to)] = kFree;
            }
            // Checked after the undo, so the board is restored even when the search stops early.
            if (m_Result.solutions >= m_UpTo || m_GaveUp) return;
        }
    }

    int m_N, m_Cells, m_UpTo;
    std::size_t m_Limit;
    bool m_Bad = false, m_GaveUp = false;
    int m_Free = 0;
    int m_Open = 0;
    // m_Color marks every taken cell with its pair, m_EndOf only the two current ends of each
    // unfinished pair. Both must change together, as Sound() reads them side by side.
    std::vector<int> m_Color, m_EndOf, m_Comp, m_Queue;
    std::vector<char> m_Served;
    std::vector<std::vector<int>> m_Neighbours;
    std::vector<Pair> m_Pairs;
    ConnectSolveResult m_Result;
};

}  // namespace

// A cap of 2 is enough to tell a single solution from several. If the search gave up, the count
// covers only what was found by then.
ConnectSolveResult SolveColorConnect(int n, const std::vector<std::pair<CellPoint, CellPoint>>& pairs, int upTo, std::size_t stepLimit) {
    if (n < 1 || upTo < 1) return {};
    return Search(n, pairs, upTo, stepLimit).Run();
}

}  // namespace tools
