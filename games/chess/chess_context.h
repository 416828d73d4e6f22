#pragma once
// The chess statics: one context for the whole process that every part of a chess game shares
// (the chess state, the side flags, the save file service, the board's message dispatcher and
// images, the move history and the view lists). Everything in it keeps its value from game to
// game, as the games expect; each game set-up resets what belongs to one game, and tests call
// Reset between cases. Views are held as handles, so a closed panel's views read as gone, never
// as dangling. Main thread only.

#include "engine/core/ref.h"
#include "framework/runtime/singleton.h"
#include "games/chess/chess_historical_record.h"
#include "games/chess/chess_save_file.h"
#include "games/chess/tools.h"
#include "games/chess/user_data.h"
#include "games/chess/views/data_handle.h"
#include "games/chess/views/murn_msg_dispatcher.h"

#include <vector>

namespace games::chess {

class BoardViewItem;
class ChessAI;
class PiecesViewItem;

class ChessContext : public fw::TSingleton<ChessContext> {
public:
    Tools tools;
    UserData userData{tools};
    Game_Event gameEvent{userData};
    MurnMsgDispatcher dispatcher;
    DataHandle dataHandle;
    // The move history of the running game, oldest first (emptied at every set-up).
    std::vector<ChessHistoricalRecord> _HistoricalRecords;
    // Every piece on the board in creation order: captured pieces leave, promoted ones join.
    std::vector<engine::Ref<PiecesViewItem>> View_Items;
    // The cells in the order the board built them.
    std::vector<engine::Ref<BoardViewItem>> BoardViewItemList;
    // The current computer opponent (set when it wakes).
    engine::Ref<ChessAI> chessAI;

    // Every member back to its start value (stored counters and files stay).
    void Reset();

    // The view of a live board piece, captured ones included (set by the view's Init); null when
    // none was made or it is gone.
    PiecesViewItem* PieceView(PieceId id) const;
    void SetPieceView(PieceId id, PiecesViewItem& view);
    // The first cell view of (x, y) in BoardViewItemList, or null.
    BoardViewItem* CellView(int x, int y) const;
    // Whether the view is in View_Items; adds it when not (undo brings pieces back).
    bool InViewItems(const PiecesViewItem& view) const;
    void AddViewItem(PiecesViewItem& view);
    void RemoveViewItem(const PiecesViewItem& view);
    // A new board: no piece views (View_Items and the views by id).
    void ClearPieceViews();

private:
    std::vector<engine::Ref<PiecesViewItem>> m_PieceViews;  // by PieceId
};

}  // namespace games::chess
