// The colour-connect rules without the engine: presses, drags and releases on small boards, the
// cuts they make, the win test, the hint's choice and the reset.
#include "games/levels/colorconnect/connect_board.h"

#include <gtest/gtest.h>

#include <sstream>

namespace games::colorconnect {
namespace {

using Result = ConnectBoard::Result;

RoboticFlowEdge Pair(std::vector<CellPoint> path) { return {{path.front(), path.back()}, path}; }

// Four rows of one colour each: B on top, then C, D and A at the bottom; dots at both ends.
ConnectBoard Rows() {
    auto row = [](int r) { return Pair({{r, 0}, {r, 1}, {r, 2}, {r, 3}}); };
    return ConnectBoard(4, {row(0), row(3), row(2), row(1)});
}

// A in the left two columns and B in the right two, each dot to dot from the top.
ConnectBoard Columns() {
    return ConnectBoard(4, {Pair({{3, 0}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}),
                            Pair({{3, 3}, {3, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 3}})});
}

// One colour from an inner dot at (2, 1) to (0, 3), with room around its dot.
ConnectBoard Open() { return ConnectBoard(4, {{{{2, 1}, {0, 3}}, {}}}); }

std::string Name(const ConnectBoard& b, int i) {
    const CellPoint p = b.PointOf(i);
    return std::to_string(p.x) + std::to_string(p.y);
}

// Each colour's drawn pieces in HeadMap order, as "A:00-01-02", one per end dot with a link (a
// piece that joins both dots once).
std::string Drawn(const ConnectBoard& b) {
    std::ostringstream out;
    for (const auto& [colorId, heads] : b.HeadMap()) {
        std::vector<int> seen;
        for (int head : heads) {
            if (b.At(head).links.empty() || std::find(seen.begin(), seen.end(), head) != seen.end()) continue;
            out << (out.tellp() > 0 ? " " : "") << static_cast<char>('A' + colorId) << ":" << Name(b, head);
            for (int prev = head, cur = b.At(head).links.front();;) {
                out << "-" << Name(b, cur);
                seen.push_back(cur);
                const auto& links = b.At(cur).links;
                if (links.size() < 2) break;
                prev = std::exchange(cur, links[0] == prev ? links[1] : links[0]);
            }
        }
    }
    return out.str();
}

// What must hold after any step: links are mutual, at most two (one at an end dot), each shown
// by one segment, and every linked cell lies on a piece that reaches an end dot.
void ExpectSound(const ConnectBoard& b) {
    int segments = 0, links = 0;
    for (int i = 0; i < b.CellCount(); ++i) {
        const ConnectBoard::Cell& c = b.At(i);
        EXPECT_LE(c.links.size(), c.isHead ? 1u : 2u) << Name(b, i);
        for (int n : c.links) {
            EXPECT_TRUE(b.Linked(n, i)) << Name(b, i) << " and " << Name(b, n);
        }
        if (!c.links.empty()) {
            EXPECT_TRUE(b.IsConnectedToEndNode(i)) << Name(b, i) << " hangs loose";
        }
        segments += static_cast<int>(std::count(c.segments.begin(), c.segments.end(), true));
        links += static_cast<int>(c.links.size());
    }
    EXPECT_EQ(segments * 2, links);
}

// Steps: "P01" press row 0 column 1, "D11" drag, "R" release, "H" hint, "X" reset. The result of
// the last release or hint.
Result Play(ConnectBoard& b, const std::string& steps) {
    std::istringstream in(steps);
    Result result = Result::None;
    for (std::string step; in >> step;) {
        const int cell = step.size() == 3 ? b.IndexOf({step[1] - '0', step[2] - '0'}) : -1;
        switch (step[0]) {
            case 'P': b.Press(cell); break;
            case 'D': b.Drag(cell); break;
            case 'R': result = b.Release(); break;
            case 'H': result = b.TipPath(); break;
            case 'X': b.ResetConnect(); break;
            default: ADD_FAILURE() << "unknown step " << step;
        }
        ExpectSound(b);
    }
    return result;
}

TEST(ConnectBoardTest, PressesDragsCutsAndWins) {
    const std::string rowsSolved = "P30 D31 D32 D33 R P20 D21 D22 D23 R P10 D11 D12 D13 R ";
    struct Case {
        const char* name;
        ConnectBoard (*board)();
        std::string steps;
        std::string drawn;
        Result result = Result::None;
    };
    const Case cases[] = {
        {"a path", Rows, "P00 D01 D02 R", "A:00-01-02"},
        {"drawing into another colour's path keeps the part still attached to a dot",
         Rows, "P30 D31 D21 D11 D12 R P00 D01 D11 R", "B:30-31-21 A:00-01-11"},
        {"drawing through a complete path keeps both its parts, each still attached to a dot",
         Rows, "P30 D31 D32 D33 R P00 D01 D11 D21 D31 R", "B:33-32 A:00-01-11-21-31"},
        {"drawing into the tip of another colour's path cuts its single link",
         Rows, "P30 D31 D21 R P00 D01 D11 D21 R", "B:30-31 A:00-01-11-21"},
        {"another colour's end dot is refused and the drag goes on from where it was",
         Rows, "P00 D01 D11 D10 D12 R", "A:00-01-11-12"},
        {"a cell that is not next to the path is refused", Rows, "P00 D02 D01 R", "A:00-01"},
        {"a complete colour takes no more steps until the next press", Rows, "P00 D01 D02 D03 D02 D13 R", "A:00-01-02-03"},
        {"pressing an end dot clears its colour whichever end it was drawn from", Rows, "P03 D02 D01 D00 R P00", ""},
        {"a press on a plain empty cell starts nothing", Rows, "P11 D12 R", ""},
        {"a press inside a path cuts after it and the drag goes on from there", Rows, "P00 D01 D02 R P01 D11 R", "A:00-01-11"},
        {"dragging back onto the previous cell removes the last link", Rows, "P00 D01 D02 D01 R", "A:00-01"},
        {"moving onto an earlier cell shortens the path back to it", Rows, "P00 D01 D11 D12 D02 D01 D02 R", "A:00-01-02"},
        {"drawing back into the start dot cuts its old link first", Open, "P21 D22 D12 D11 D21 R", "A:21-11"},
        {"a covered board with one link per dot wins", Rows, rowsSolved + "P00 D01 D02 D03 R",
         "B:30-31-32-33 C:20-21-22-23 D:10-11-12-13 A:00-01-02-03", Result::Won},
        {"every dot linked and a cell empty: the cover toast, on every release", Columns,
         "P30 D20 D10 D00 R P33 D23 D13 D03 R P11 R", "A:30-20-10-00 B:33-23-13-03", Result::Uncovered},
        {"two pieces, one from each dot, on a covered board do not win", Columns,
         "P33 D32 D22 D23 D13 D12 D02 D03 R P30 D31 D21 D20 D10 D11 D01 D00 R P10 R",
         "A:30-31-21-20-10 A:00-01-11 B:33-32-22-23-13-12-02-03", Result::None},
        {"the reset removes every path, whichever end it was drawn from", Rows, "P00 D01 D02 R P33 D32 D31 D30 R X", ""},
        {"the hint draws the first colour whose length is wrong", Rows, "H", "B:30-31-32-33"},
        {"a correct path drawn from its second dot is not hinted", Rows,
         "P33 D32 D31 D30 R P20 D21 D22 D23 R P10 D11 D12 D13 R H",
         "B:30-31-32-33 C:20-21-22-23 D:10-11-12-13 A:00-01-02-03", Result::Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectBoard board = c.board();
        EXPECT_EQ(Play(board, c.steps), c.result);
        EXPECT_EQ(Drawn(board), c.drawn);
    }
}

TEST(ConnectBoardTest, ThePathCountIsTheSameFromEitherEnd) {
    ConnectBoard board = Rows();
    const int b30 = board.IndexOf({3, 0});
    EXPECT_EQ(board.GetPathCount(b30), 0);
    Play(board, "P33 D32 D31 D30 R");
    EXPECT_EQ(board.GetPathCount(b30), 4) << "a complete path counts both its dots";
    Play(board, "P00 D01 D02 R");
    EXPECT_EQ(board.GetPathCount(board.IndexOf({0, 0})), 2) << "an unfinished one counts its cells but the start";
}

TEST(ConnectBoardTest, PressesAndLinksAskForTheirPulsesAndBlinks) {
    ConnectBoard board = Rows();
    board.Press(board.IndexOf({0, 0}));
    ConnectBoard::Effects effects = board.TakeEffects();
    EXPECT_EQ(effects.blinkColor, 0);
    EXPECT_EQ(effects.vibrations, std::vector<float>{0.05f});
    board.Drag(board.IndexOf({0, 1}));
    EXPECT_EQ(board.TakeEffects().vibrations, std::vector<float>{0.01f});
    board.Drag(board.IndexOf({0, 0}));  // back: the link goes
    effects = board.TakeEffects();
    EXPECT_EQ(effects.vibrations, std::vector<float>{0.01f});
    EXPECT_EQ(effects.blinkColor, -1);
    EXPECT_TRUE(board.TakeEffects().vibrations.empty());
}

TEST(ConnectBoardTest, TheBuildMeetsDotsFromTheTopRowAndGivesASharedCellToTheEarlierPair) {
    // Pair 1 names (1, 1), which pair 0 holds already.
    const ConnectBoard board(3, {{{{0, 0}, {1, 1}}, {}}, {{{1, 1}, {2, 2}}, {}}});
    EXPECT_EQ(board.GetColorId({1, 1}), 0);
    EXPECT_EQ(board.At(CellPoint{1, 1}).colorId, 0);
    std::vector<std::pair<int, std::vector<int>>> heads(board.HeadMap().begin(), board.HeadMap().end());
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].first, 1) << "pair 1's dot at (2, 2) is met first";
    EXPECT_EQ(heads[0].second, std::vector<int>{board.IndexOf({2, 2})});
    EXPECT_EQ(heads[1].second, (std::vector<int>{board.IndexOf({1, 1}), board.IndexOf({0, 0})}));
    EXPECT_FALSE(board.Joined(1)) << "a colour with one dot can never be joined";
}

}  // namespace
}  // namespace games::colorconnect
