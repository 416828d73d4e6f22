/*
 * Deals a board's contents, names the ghosts' pictures and applies taps to a round held as a
 * value. A dealt list goes into the constructor, which fits it to the board, and each accepted tap
 * yields a changed copy while the old state stays intact.
 */
#include "games/levels/hiddenghosts/hidden_ghosts_round.h"

#include <algorithm>

namespace games::hiddenghosts {

std::vector<TupleIntBool> GenerateRandomList(int maxCount, int ghostCount, RandomDraw& random) {
    std::vector<TupleIntBool> list;
    // With 9 cells and 3 ghosts this gives 6 empty entries. With 2 cells and 3 ghosts it gives
    // none, and the list is longer than the board.
    const int empty = std::max(0, maxCount - std::max(0, ghostCount));
    list.reserve(static_cast<std::size_t>(empty + std::max(0, ghostCount)));
    list.insert(list.end(), static_cast<std::size_t>(empty), TupleIntBool{0, false});
    for (int id = 1; id <= ghostCount; ++id) list.push_back({id, true});
    random.Shuffle(list);
    return list;
}

std::string GhostSpriteName(int id, RandomDraw& random) {
    if (id == 0) return {};
    // The upper bound is excluded, which keeps the miss picture, number 6, out of the draw.
    const int picture = id <= 5 ? id : random.Range(1, 6);
    return "img_ghosts" + std::to_string(picture);
}

HiddenGhostsRound::HiddenGhostsRound(const HiddenGhostsConfig& config, std::vector<TupleIntBool> contents)
    : m_Config(config), m_Contents(std::move(contents)) {
    // Clamped before Cells() is used, since a negative product would become a huge size.
    m_Config.row = std::max(0, m_Config.row);
    m_Config.col = std::max(0, m_Config.col);
    m_Contents.resize(static_cast<std::size_t>(m_Config.Cells()));
    m_Tapped.assign(m_Contents.size(), false);
}

std::optional<HiddenGhostsRound> HiddenGhostsRound::Tap(int row, int col) const {
    // OnBoard must come first: IsTapped indexes without a bounds check.
    if (!OnBoard(row, col) || IsTapped(row, col) || IsOver()) return std::nullopt;
    HiddenGhostsRound next = *this;
    next.m_Tapped[Index(row, col)] = true;
    ++next.m_FindTimes;
    if (Content(row, col).boolValue) {
        ++next.m_CorrectTimes;
        next.m_Last = Outcome::Hit;
    } else {
        next.m_Last = Outcome::Miss;
    }
    return next;
}

std::vector<std::pair<int, int>> HiddenGhostsRound::UnfoundGhosts() const {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < m_Config.row; ++r)
        for (int c = 0; c < m_Config.col; ++c)
            if (Content(r, c).boolValue && !IsTapped(r, c)) cells.emplace_back(r, c);
    return cells;
}

}  // namespace games::hiddenghosts
