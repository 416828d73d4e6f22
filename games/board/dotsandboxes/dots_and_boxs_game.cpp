/*
 * Applies the rules by copying the state, marking one line in the copy and settling boxes, scores
 * and turn there. The list queries work from the same drawn flags and box owners, so they change
 * nothing.
 */
#include "games/board/dotsandboxes/dots_and_boxs_game.h"

#include <algorithm>

namespace games::dotsandboxes {

std::optional<DotsAndBoxsGame> DotsAndBoxsGame::Draw(int line) const {
    // The range is tested first because IsDrawn indexes without a check.
    if (line < 0 || line >= kLineCount || IsDrawn(line) || IsOver()) return std::nullopt;
    DotsAndBoxsGame next = *this;
    next.m_Drawn[static_cast<std::size_t>(line)] = true;
    next.m_LastLine = line;
    next.m_LastMover = m_RedTurn ? Side::Red : Side::Blue;
    next.m_LastScored.clear();
    for (int box = 0; box < kBoxCount; ++box) {
        // Boxes owned earlier are skipped, so only those completed by this line score. If it is
        // the fourth line of two boxes, a mover at 4 goes to 6 and keeps the turn.
        if (next.IsFull(box) || next.DrawnCount(box) < kLinesPerBox) continue;
        next.m_Owners[static_cast<std::size_t>(box)] = next.m_LastMover;
        next.m_LastScored.push_back(box);
        ++(m_RedTurn ? next.m_RedScore : next.m_BlueScore);
    }
    if (next.m_LastScored.empty()) next.m_RedTurn = !m_RedTurn;
    return next;
}

int DotsAndBoxsGame::DrawnCount(int box) const {
    const BoxLineIndices& lines = BoxLines()[static_cast<std::size_t>(box)];
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [this](int line) { return IsDrawn(line); }));
}

int DotsAndBoxsGame::DrawnLineCount() const { return static_cast<int>(std::count(m_Drawn.begin(), m_Drawn.end(), true)); }

std::vector<int> DotsAndBoxsGame::CardLinesWithCount(int count) const {
    std::vector<int> out;
    for (int box = 0; box < kBoxCount; ++box) {
        if (IsFull(box) || DrawnCount(box) != count) continue;
        for (int line : BoxLines()[static_cast<std::size_t>(box)]) {
            if (!IsDrawn(line) && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
        }
    }
    return out;
}

std::vector<int> DotsAndBoxsGame::EmptyLines() const {
    std::vector<int> out;
    for (int line = 0; line < kLineCount; ++line)
        if (!IsDrawn(line)) out.push_back(line);
    return out;
}

}  // namespace games::dotsandboxes
