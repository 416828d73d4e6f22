/*
 * Links live chess pieces and squares to their views and resets the state the parts of a game
 * share. View_Items lists the pieces in play, while m_PieceViews finds a view by piece id even
 * after capture, so taking a piece off the first leaves the second intact. ClearPieceViews empties
 * both together, so no old view answers for an id of the next board.
 */
#include "games/chess/chess_context.h"

#include "games/chess/chess_ai.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"

#include <algorithm>

namespace games::chess {

void ChessContext::Reset() {
    tools = Tools{};
    userData.Reset();
    gameEvent.SaveChessData.reset();
    dispatcher.Clear();
    dataHandle = DataHandle{};
    _HistoricalRecords.clear();
    View_Items.clear();
    BoardViewItemList.clear();
    m_PieceViews.clear();
    chessAI.Reset();
}

void ChessContext::ClearPieceViews() {
    View_Items.clear();
    m_PieceViews.clear();
}

PiecesViewItem* ChessContext::PieceView(PieceId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_PieceViews.size()) return nullptr;
    return m_PieceViews[static_cast<std::size_t>(id)].Get();
}

void ChessContext::SetPieceView(PieceId id, PiecesViewItem& view) {
    if (id < 0) return;
    // Ids index the vector directly, so it grows to reach a new one: with 3 entries, id 5 makes it
    // 6 long and leaves 3 and 4 null.
    if (static_cast<std::size_t>(id) >= m_PieceViews.size()) m_PieceViews.resize(static_cast<std::size_t>(id) + 1);
    m_PieceViews[static_cast<std::size_t>(id)] = &view;
}

BoardViewItem* ChessContext::CellView(int x, int y) const {
    for (const engine::Ref<BoardViewItem>& cell : BoardViewItemList) {
        if (cell && cell->BoardX() == x && cell->BoardY() == y) return cell.Get();
    }
    return nullptr;
}

bool ChessContext::InViewItems(const PiecesViewItem& view) const {
    return std::any_of(View_Items.begin(), View_Items.end(),
                       [&](const engine::Ref<PiecesViewItem>& v) { return v.Get() == &view; });
}

void ChessContext::AddViewItem(PiecesViewItem& view) {
    if (!InViewItems(view)) View_Items.emplace_back(&view);
}

void ChessContext::RemoveViewItem(const PiecesViewItem& view) {
    std::erase_if(View_Items, [&](const engine::Ref<PiecesViewItem>& v) { return v.Get() == &view; });
}

}  // namespace games::chess
