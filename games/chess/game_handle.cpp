/*
 * Takes back recorded moves on the live board, tests castling and en passant for the white side,
 * and times the computer's random moves. Everything works on the one shared chess context: its
 * grid, piece views and record list, while the panel's controller is reached through Host(), which
 * may be null. An undo runs as a routine that calls CancelBoardState for each record and holds
 * _CancelIng false meanwhile, so a second one can't start. For a random move, Aistate_Start comes
 * first, then SetObject and AiState_Handle; the move is played by whichever finishes last, the
 * timer or the handler.
 */
#include "games/chess/game_handle.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "games/chess/chess_context.h"
#include "games/chess/rules/chess_rules.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"
#include "games/common/engine_random_draw.h"

namespace games::chess {
namespace {

ChessContext& Chess() { return ChessContext::S(); }
ChessBoard& Live() { return ChessContext::S().userData.Board(); }

void Mark(int x, int y, BoardItemType type) {
    if (BoardViewItem* cell = Chess().CellView(x, y)) cell->SetBoardViewItemTexture(type);
}

// Sets the live piece and its view on (x, y), grid included.
void Place(PiecesViewItem* view, PieceId id, int x, int y) {
    // A missing id changes nothing, while a missing view only skips the drawing: the grid and the
    // piece's own coordinates are still set together, so they can't disagree.
    if (id == kNoPiece) return;
    Live().SetChessman(id, x, y);
    Chessman& piece = Live().Piece(id);
    piece.currentX = x;
    piece.currentY = y;
    if (view) view->Move(x, y);
}

// Guards the ids that come from records and views before they index the live board's pieces, as
// the board may hold fewer pieces than the id suggests.
bool IsPiece(PieceId id) { return id != kNoPiece && id < Live().PieceCount(); }

}  // namespace

const engine::TypeInfo& GameHandle::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<GameHandle>("GameHandle", &engine::Behaviour::StaticType());
    return info;
}

GameHandle::GameHandle() : engine::Behaviour(engine::kHookNone), m_Random(std::make_unique<EngineRandomDraw>()) {}

GameHandle::~GameHandle() = default;

void GameHandle::SetBoard(ChessBoardHost& host, engine::Object& hostObject) {
    m_Host = &host;
    m_HostLife = &hostObject;
}

void GameHandle::SetRandomDraw(std::unique_ptr<RandomDraw> random) {
    // A null source is ignored, so m_Random keeps the one made in the constructor and AiState_Time
    // can use it without a check.
    if (random) m_Random = std::move(random);
}

void GameHandle::AddHistoricalRecord(const ChessHistoricalRecord& record) {
    Chess()._HistoricalRecords.push_back(record);
}

void GameHandle::ClearHistoricalRecord() { Chess()._HistoricalRecords.clear(); }

void GameHandle::CancelBoardHandle(std::function<void()> action) {
    // _CancelIng reads the opposite of its name: true means idle, false means an undo is running.
    if (Chess()._HistoricalRecords.empty() || !_CancelIng) return;
    engine::StartRoutine(*this, CancelBoardStateIE(std::move(action)), "CancelBoardStateIE");
}

void GameHandle::StopAll() {
    engine::StopAllRoutines(*this);
    // A stopped undo never reaches the line that sets this flag back, so it is set here; otherwise
    // every later undo would be refused.
    _CancelIng = true;
    // Drops a move still waiting for the timer, so it can't be played on the next game's board.
    AiState_End = nullptr;
    AiState_Ending = false;
    AIFailState = false;
    AITipsState = false;
}

engine::Routine GameHandle::CancelBoardStateIE(std::function<void()> action) {
    Chess().dispatcher.DispatchMessage(ECustomMessageType::ResertBoardState);
    if (ChessBoardHost* host = Host()) host->GiveBackMove();
    _CancelIng = false;
    CancelBoardState();
    co_await engine::Wait::Seconds(kCancelTime);
    // Looked up again because the controller may have ended during the wait.
    ChessBoardHost* host = Host();
    // After a stalemate only the one record is taken back, and the flag is cleared so that the
    // next undo takes two again.
    if (host && host->IsStalemate()) {
        host->ClearStalemate();
    } else {
        CancelBoardState();
        co_await engine::Wait::Seconds(kCancelTime);
    }
    // Released before the callback, so the callback itself may start another undo.
    _CancelIng = true;
    if (action) action();
    co_await engine::Wait::Frame();
    CheckBornAndPiecesState();
}

// Only animates the piece's `bottom`; the grid and the view's cell are set by Place. Where a
// transform is missing the slide is skipped and the undo still holds. The slide lasts kCancelTime,
// the same time the routine waits before the next record.
void GameHandle::SlideTo(PiecesViewItem& piece, int x, int y) const {
    const BoardViewItem* cell = Chess().CellView(x, y);
    if (!piece.bottom || !cell) return;
    const engine::RectTransform* cellRect = cell->m_RectTransform ? cell->m_RectTransform.Get()
                                                                  : dynamic_cast<engine::RectTransform*>(&cell->Owner().GetTransform());
    if (!cellRect) return;
    const engine::Vector2 to = cellRect->AnchoredPosition();
    engine::DoLocalMove(*piece.bottom, {to.x, to.y, 0}, kCancelTime);
}

void GameHandle::CancelBoardState() {
    ChessContext& chess = Chess();
    std::vector<ChessHistoricalRecord>& history = chess._HistoricalRecords;
    if (history.empty()) {
        _CancelIng = false;
        return;
    }
    // Must run before the record is popped, as it reads the last record itself.
    CancelPircesView();
    // A copy, because pop_back destroys the element and the record is used to the end of the
    // method.
    const ChessHistoricalRecord record = history.back();
    history.pop_back();
    chess.userData.CancelMovePiece();
    ChessBoard& board = Live();
    const ChessStateMode& mode = record.ChessState;
    PiecesViewItem* moved = chess.PieceView(record.OldiItem);

    if (moved) SlideTo(*moved, record.StartPos.x, record.StartPos.y);
    if (IsPiece(record.OldiItem)) board.Piece(record.OldiItem).isMoved = mode.MoveState;

    // The promoted piece's view leaves the context before its object is destroyed, so the context
    // doesn't keep a view that is going away. The pawn's hidden view is then shown and registered
    // again.
    if (mode.Promotion && IsPiece(record.PromotionItem)) {
        if (PiecesViewItem* promoted = chess.PieceView(record.PromotionItem)) {
            chess.RemoveViewItem(*promoted);
            engine::Destroy(&promoted->Owner());
        }
        if (moved) {
            moved->Owner().SetActive(true);
            chess.AddViewItem(*moved);
        }
    }

    // Here NewItem is the rook and EndPos the king's target. With the king on column 6 the rook
    // goes from 5 back to 7; with the king on 2 it goes from 3 back to 0. The row is fixed at 0
    // because only white castles.
    if (mode.KingAndRook && IsPiece(record.NewItem)) {
        const bool kingSide = record.EndPos.x >= 4;
        const int rookFrom = kingSide ? record.EndPos.x - 1 : record.EndPos.x + 1;
        const int rookHome = kingSide ? 7 : 0;
        board.SetChessman(kNoPiece, rookFrom, 0);
        PiecesViewItem* rook = chess.PieceView(record.NewItem);
        Place(rook, record.NewItem, rookHome, 0);
        if (rook) SlideTo(*rook, rookHome, 0);
        // Castling needs both pieces unmoved, so taking it back makes both unmoved again.
        board.Piece(record.NewItem).isMoved = false;
        if (IsPiece(record.OldiItem)) board.Piece(record.OldiItem).isMoved = false;
        board.SetChessman(kNoPiece, record.EndPos.x, record.EndPos.y);
    }

    if (mode.MoveBoard) {
        board.SetChessman(kNoPiece, record.EndPos.x, record.EndPos.y);
    } else if (IsPiece(record.NewItem)) {
        // A captured piece keeps the coordinates it was taken on, so it returns there rather than
        // to EndPos. The two differ for en passant.
        Chessman& captured = board.Piece(record.NewItem);
        if (PiecesViewItem* view = chess.PieceView(record.NewItem)) {
            view->Owner().SetActive(true);
            chess.AddViewItem(*view);
        }
        board.SetChessman(record.NewItem, captured.currentX, captured.currentY);
        captured.isMovedTwoSteps = false;
    }

    // En passant: the taken pawn stood beside the capturer, not on the target. If a pawn from (4,
    // 4) took the one on (3, 4) by moving to (3, 5), the branch above has put the pawn back on (3,
    // 4), and here (3, 5) is emptied. Its double-step flag is set again so the same capture is
    // possible once more.
    if (mode.IsMoveTwo && IsPiece(record.NewItem)) {
        board.Piece(record.NewItem).isMovedTwoSteps = true;
        board.SetChessman(kNoPiece, record.EndPos.x, record.EndPos.y);
    }

    // Comes after the target cell has been emptied or refilled, and runs without a view too, so
    // the grid is restored either way.
    Place(moved, record.OldiItem, record.StartPos.x, record.StartPos.y);

    // The trace now belongs to the record that has become the newest, or to none at the start of
    // the game.
    if (history.empty()) {
        Moeve_Event();
    } else {
        const ChessHistoricalRecord& last = history.back();
        Moeve_Event(last.StartPos.x, last.StartPos.y, last.EndPos.x, last.EndPos.y);
    }
}

void GameHandle::CancelPircesView() {
    ChessContext& chess = Chess();
    if (chess._HistoricalRecords.empty() || chess.userData.CheckGameType(ChessGameType::Endgame)) return;
    const ChessHistoricalRecord& record = chess._HistoricalRecords.back();
    // A move onto an empty cell added no icon, so there is none to remove.
    if (record.ChessState.MoveBoard || !IsPiece(record.NewItem)) return;
    ChessBoardHost* host = Host();
    engine::Transform* tray = host ? host->CaptureTray(Live().Piece(record.NewItem).isWhite) : nullptr;
    if (tray && tray->ChildCount() > 0) engine::Destroy(&tray->GetChild(0)->Owner());
}

void GameHandle::Moeve_Event(int oldX, int oldY, int newX, int newY) {
    Chess().dispatcher.DispatchMessage(ECustomMessageType::MoveTrace, {oldX, oldY, newX, newY});
}

void GameHandle::Moeve_Event() { Chess().dispatcher.DispatchMessage(ECustomMessageType::MoveTrace); }

void GameHandle::CheckBornAndPiecesState() {
    const ChessBoard& board = Live();
    for (bool white : {false, true}) {
        const PieceId king = board.King(white);
        if (king == kNoPiece || !InDanger(board, king)) continue;
        Mark(board.Piece(king).currentX, board.Piece(king).currentY, BoardItemType::Checkmate);
    }
}

bool GameHandle::CheckRookAndKing_State(const PiecesViewItem& one, const PiecesViewItem& two, int& rookX) const {
    // Also 0 when the test fails, which is a real rook column; callers must go by the return
    // value.
    rookX = 0;
    const ChessBoard& board = Live();
    if (!IsPiece(one.m_Chessman) || !IsPiece(two.m_Chessman)) return false;
    if (board.Piece(one.m_Chessman).isMoved || board.Piece(two.m_Chessman).isMoved) return false;
    if (one._ChessType == ChessType::King && two._ChessType == ChessType::Rook) {
        rookX = two.currentX;
        return true;
    }
    if (one._ChessType == ChessType::Rook && two._ChessType == ChessType::King) {
        rookX = one.currentX;
        return true;
    }
    return false;
}

bool GameHandle::Check_RookAndKing_State(bool left) const {
    const ChessBoard& board = Live();
    const PieceId king = board.WhiteKing();
    if (king == kNoPiece) return false;
    const Chessman& k = board.Piece(king);
    // The piece's coordinates and the grid must both put the king on (4, 0).
    if (k.isMoved || k.currentX != 4 || k.currentY != 0 || board.At(4, 0) != king || InDanger(board, king)) return false;
    const PieceId rook = board.At(left ? 0 : 7, 0);
    if (rook == kNoPiece) return false;
    const Chessman& r = board.Piece(rook);
    if (r.type != ChessType::Rook || !r.isWhite || r.isMoved) return false;
    // On the left all of columns 1 to 3 must be empty, but only 2 and 3 must be free of attack:
    // the king crosses 3 and stops on 2, and only the rook passes 1.
    const std::vector<int> between = left ? std::vector<int>{1, 2, 3} : std::vector<int>{5, 6};
    for (int x : between) {
        if (board.At(x, 0) != kNoPiece) return false;
    }
    for (int x : left ? std::vector<int>{2, 3} : std::vector<int>{5, 6}) {
        if (InDangerAt(board, x, 0, true)) return false;
    }
    return true;
}

void GameHandle::Slect_Check_RookAndKing_State(const PiecesViewItem& select) const {
    const ChessBoard& board = Live();
    if (!IsPiece(select.m_Chessman) || board.Piece(select.m_Chessman).isMoved || !select._isWhite) return;
    if (select._ChessType == ChessType::Rook) {
        // Column 0 means the left side; a rook anywhere else is tested as the right one, and the
        // check itself confirms that an unmoved rook stands in that corner.
        if (Check_RookAndKing_State(select.currentX == 0)) Mark(4, 0, BoardItemType::Castling);
    } else if (select._ChessType == ChessType::King) {
        if (Check_RookAndKing_State(true)) Mark(0, 0, BoardItemType::Castling);
        if (Check_RookAndKing_State(false)) Mark(7, 0, BoardItemType::Castling);
    }
}

void GameHandle::CheckCapturePawn_State(const PiecesViewItem& selectItem, MoveGrid& allowedMoves) const {
    const ChessBoard& board = Live();
    if (selectItem._ChessType != ChessType::Pawn || selectItem.ISAIPieces || selectItem.currentY != 4) return;
    const PieceId pawn = selectItem.m_Chessman;
    if (!IsPiece(pawn)) return;
    for (int x : {selectItem.currentX + 1, selectItem.currentX - 1}) {
        // A pawn on an edge column has a neighbour on one side only; for column 7, x = 8 is
        // skipped.
        if (!board.Inside(x, 5)) continue;
        const PieceId passed = board.At(x, 4);
        if (passed == kNoPiece) continue;
        const Chessman& other = board.Piece(passed);
        if (other.type != ChessType::Pawn || other.isWhite || !other.isMovedTwoSteps) continue;
        if (board.At(x, 5) != kNoPiece || !board.CheckBordState(x, 5)) continue;
        // The test runs on a copy without the passed pawn, since it isn't on the target cell and
        // moving there wouldn't remove it. Both pawns leave row 4 at once, which can open that row
        // to a rook attacking the king.
        ChessBoard taken = board;
        taken.SetChessman(kNoPiece, x, 4);
        if (!KingInDanger(taken, pawn, x, 5)) allowedMoves.Set(x, 5);
    }
}

bool GameHandle::UserCheckCapturePawn_State(const PiecesViewItem& olditem, const PiecesViewItem* slect,
                                            BoardItem start, BoardItem end, bool isAI) {
    // A pawn changes column only when it captures, so a column change with no piece on the target
    // can only be en passant.
    return olditem._ChessType == ChessType::Pawn && !isAI && slect == nullptr && start.x != end.x;
}

PiecesViewItem* GameHandle::GetCapturePawnItem(BoardItem, BoardItem end) const {
    // White pawns move towards higher rows, so a capture landing on (3, 5) takes the pawn on (3,
    // 4).
    const PieceId id = Live().At(end.x, end.y - 1);
    return id == kNoPiece ? nullptr : Chess().PieceView(id);
}

bool GameHandle::CheckMove_Handle(const std::vector<HintMovesItem>& hintMoves) const {
    std::size_t n = 0;
    for (const ChessHistoricalRecord& record : Chess()._HistoricalRecords) {
        // Only the player's records use up a hint: with player, computer, player in the history,
        // hints 0 and 1 are compared. Fewer moves than hints still counts as on the path.
        if (record.ChessState.IsAiMove) continue;
        if (n >= hintMoves.size()) return true;
        const HintMovesItem& hint = hintMoves[n++];
        if (record.StartPos.x != hint.Start.x || record.StartPos.y != hint.Start.y || record.EndPos.x != hint.End.x ||
            record.EndPos.y != hint.End.y) {
            return true;
        }
    }
    return false;
}

bool GameHandle::CheckUseAI() const {
    const UserData& state = Chess().userData;
    switch (state.Difficulty) {
        // Easy searches only while the computer's own king is attacked.
        case hub::GameDifficulty::Easy: {
            const PieceId king = state.Board().BlackKing();
            return king != kNoPiece && InDanger(state.Board(), king);
        }
        // True for counts 0, 3, 6 and so on, so one count in three gets a search.
        case hub::GameDifficulty::Medium: return state.UserMoveItemNumber % 3 == 0;
        case hub::GameDifficulty::Hard: return true;
        default: return false;
    }
}

void GameHandle::GetDiffDailTime(float& startTime, float& endTime) const {
    const UserData& state = Chess().userData;
    if (state.CheckGameType(ChessGameType::Endgame)) return;
    startTime = 0.5f;
    switch (state.Difficulty) {
        case hub::GameDifficulty::Easy: endTime = 1.5f; break;
        case hub::GameDifficulty::Medium: endTime = 1.75f; break;
        case hub::GameDifficulty::Hard: endTime = 2.0f; break;
        default: endTime = 1.0f; break;
    }
}

void GameHandle::Aistate_Start(bool tips) {
    if (tips) return;
    AiState_End = nullptr;
    AiState_Ending = false;
    AIFailState = false;
    // The earlier timer is stopped first, so it can't end the new wait too soon.
    engine::StopRoutine(_AiState_Time);
    _AiState_Time = engine::StartRoutine(*this, AiState_Time(), "AiState_Time");
}

engine::Routine GameHandle::AiState_Time() {
    float startTime = 0.0f;
    float endTime = 0.0f;
    GetDiffDailTime(startTime, endTime);
    co_await engine::Wait::Seconds(m_Random->Range(startTime, endTime));
    // If the move was handed over during the wait, it is played now. If not, AiState_Ending tells
    // AiState_Handle to play it at once when it arrives.
    if (AiState_End) {
        // Moved to a local and the member cleared before the call, so a callback stored while this
        // one runs isn't wiped afterwards.
        const std::function<void()> end = std::move(AiState_End);
        AiState_End = nullptr;
        end();
    }
    AiState_Ending = true;
}

void GameHandle::SetObject(PieceId selectobj, int x, int y) {
    Selectobj = selectobj;
    moveX = x;
    moveY = y;
}

void GameHandle::PlayPending() {
    if (ChessBoardHost* host = Host()) host->PlayComputerMove(Selectobj, moveX, moveY);
}

void GameHandle::AiState_Handle() {
    // Resigning comes before the timer is looked at, so the game ends without waiting and no
    // pending move is played.
    if (AIFailState) {
        FailState();
        AIFailState = false;
        return;
    }
    if (AiState_Ending) PlayPending();
    else AiState_End = [this] { PlayPending(); };
}

void GameHandle::AiState_Handle(PieceId selectobj, int x, int y) {
    if (ChessBoardHost* host = Host()) host->PlayComputerMove(selectobj, x, y);
}

void GameHandle::UserTips_Handle() {
    // Hints share Selectobj and the target with the computer's pending move, so the flag must say
    // that a hint was found before they are marked.
    if (!AITipsState || !IsPiece(Selectobj)) return;
    const Chessman& piece = Live().Piece(Selectobj);
    Mark(piece.currentX, piece.currentY, BoardItemType::Hint);
    Mark(moveX, moveY, BoardItemType::Hint);
}

void GameHandle::FailState() {
    if (ChessBoardHost* host = Host()) host->FailState();
}

}  // namespace games::chess
