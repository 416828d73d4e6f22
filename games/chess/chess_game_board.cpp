/*
 * Runs the board of a chess panel: it builds cells and pieces from a level or a saved game, turns
 * taps into moves, and passes the turn between the player, a friend and the computer. Init ties
 * the board to the move history and comes before CreateGame. Taps and computer moves meet in
 * StartMove, whose routine updates the live board, the views and the history together. The state
 * Moving then blocks taps until MoveState returns it to Gaming. The flag m_Ending marks a decided
 * game whose result may still be waiting, and ResetData stops the routines of the last game.
 */
#include "games/chess/chess_game_board.h"

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/event_trigger_listener.h"
#include "games/chess/chess_ai.h"
#include "games/chess/chess_context.h"
#include "games/chess/game_handle.h"
#include "games/chess/rules/chess_rules.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"
#include "hub/audio_helper.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/game_event.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace games::chess {
namespace {

ChessContext& Chess() { return ChessContext::S(); }
ChessBoard& Live() { return ChessContext::S().userData.Board(); }

void Dispatch(ECustomMessageType type, const MsgParams& params = {}) { Chess().dispatcher.DispatchMessage(type, params); }

// The tap reset: every mark but check and hint marks goes.
void ResetMarksKeepTips() { Dispatch(ECustomMessageType::ResertBoardState, {static_cast<int>(BoardItemType::Hint)}); }
void ResetMarks() { Dispatch(ECustomMessageType::ResertBoardState); }

// Null when the object carries a plain transform, so callers test the result before they size or
// place it.
engine::RectTransform* RectOf(engine::SceneObject& object) {
    return dynamic_cast<engine::RectTransform*>(&object.GetTransform());
}

// A range check on the id and no more: a captured piece still passes, so code that needs a piece
// in play also asks OnBoard.
bool Valid(PieceId id) { return id != kNoPiece && id < Live().PieceCount(); }

}  // namespace

const engine::TypeInfo& ChessGameBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ChessGameBoard>("ChessGameBoard", &engine::Behaviour::StaticType())
                                             .Field("m_GameHandle", &ChessGameBoard::m_GameHandle)
                                             .Field("m_ChessAI", &ChessGameBoard::m_ChessAI)
                                             .Field("Item", &ChessGameBoard::Item)
                                             .Field("Panel", &ChessGameBoard::Panel)
                                             .Field("ChessPiece", &ChessGameBoard::ChessPiece)
                                             .Field("ChessPanel", &ChessGameBoard::ChessPanel)
                                             .Field("Sum", &ChessGameBoard::Sum)
                                             .Field("white_View", &ChessGameBoard::white_View)
                                             .Field("black_View", &ChessGameBoard::black_View);
    return info;
}

void ChessGameBoard::OnDestroy() {
    // The chess context outlives the panel: it keeps no handle of this game's views.
    ChessContext& chess = Chess();
    chess.ClearPieceViews();
    chess.BoardViewItemList.clear();
    chess._HistoricalRecords.clear();
}

// ---- Set-up -------------------------------------------------------------------------------------

void ChessGameBoard::Init(hub::SubGameBasePanel& panel) {
    _panel = panel;
    Init(panel.GetGameType(), panel.gameModel, panel.difficulty);
}

void ChessGameBoard::Init(hub::GameType type, hub::GameModel model, hub::GameDifficulty difficulty) {
    m_GameType = type;
    UserData& state = State();
    // The type is tested before the model, so a puzzle ignores the model it was given. A full game
    // whose model is not Bot becomes a two-player game.
    if (type == hub::GameType::ChessPuzzle) state.PlayGame(difficulty);
    else if (model == hub::GameModel::Bot) state.PlayMachineBattleGame(difficulty);
    else state.PlayTwoPlayerGame();
    if (GameHandle* handle = Handle()) handle->SetBoard(*this, *this);
    if (ChessAI* ai = AI()) ai->_GameHandle = m_GameHandle;
}

UserData& ChessGameBoard::State() const { return Chess().userData; }
bool ChessGameBoard::IsPuzzle() const { return State().CheckGameType(ChessGameType::Endgame); }
// A puzzle counts as neither a friend nor a bot game whatever GameModel holds, so at most one of
// the three tests is true.
bool ChessGameBoard::IsFriend() const { return State().GameModel == hub::GameModel::Friend && !IsPuzzle(); }
bool ChessGameBoard::IsBot() const { return State().GameModel == hub::GameModel::Bot && !IsPuzzle(); }
// Here the shared flag flips after a move between friends, while the level's flag stays as loaded.
// Equal flags mean internal white moves next: with a level flag of true, the first flip to false
// hands the turn to internal black.
bool ChessGameBoard::IsSideToMoveWhite() const { return Chess().tools.IsPlayerWhite == jsonData.IsPlayerWhite; }

ChessAI* ChessGameBoard::AI() const {
    // The panel's own opponent comes first; the one in the shared context serves a panel that has
    // none assigned.
    if (ChessAI* ai = m_ChessAI.Get()) return ai;
    return Chess().chessAI.Get();
}

bool ChessGameBoard::IsIdle() const {
    // Undo raises _undo without changing the game state itself, so testing the state for Gaming
    // would not be enough.
    return State().CheckChessGameState(ChessGameState::Gaming) && !_undo && !_playingChessAi;
}

void ChessGameBoard::CreateGame(const ChessGameData& level) {
    jsonData = level;
    m_HasLevel = true;
    SetUp(true);
}

void ChessGameBoard::RestData() {
    if (!m_HasLevel) return;
    SetUp(false);
}

void ChessGameBoard::SetUp(bool create) {
    // The order matters. ResetData sets the cell size BuildBoard uses and drops old save data
    // before CheckGameLevelData is asked. The cells must stand before the pieces, because CellPos
    // reads a piece's place from its cell, and restored marks need cells to go on. The trays are
    // emptied before saved icons are added.
    ResetData();
    ResetLayout();
    BuildBoard();
    ChessContext& chess = Chess();
    const bool restore = IsBot() && chess.gameEvent.CheckGameLevelData();
    if (restore) RestorePieces();
    else CreatePieces();
    ClearTrays();
    if (!IsPuzzle()) {
        for (const engine::Ref<engine::RectTransform>& tray : {white_View, black_View}) {
            if (tray) tray->Owner().SetActive(true);
        }
        if (restore) {
            const CapturePiece& captured = chess.gameEvent.SaveChessData->CapturePieceData;
            // AddTrayIcon puts its icon in front, so the last entry of a saved list becomes the
            // first child, the place where an undo looks for the newest capture.
            for (int type : captured.white) AddTrayIcon(static_cast<ChessType>(type), true);
            for (int type : captured.black) AddTrayIcon(static_cast<ChessType>(type), false);
        }
        fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateTurn, chess.tools.IsPlayerWhite);
    } else {
        for (const engine::Ref<engine::RectTransform>& tray : {white_View, black_View}) {
            if (tray) tray->Owner().SetActive(false);
        }
    }
    fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateMoveCount, _MoveCount);
    // A save is used up once. A new game that restored it announces HasCache and deletes it, a new
    // game that did not restore leaves it alone, and a restart deletes it without the
    // announcement.
    if (create) {
        if (restore) {
            fw::EnumEventSystem::S().Send(hub::GameEvent::HasCache);
            chess.gameEvent.DeleteLevelData();
        }
    } else {
        chess.gameEvent.DeleteLevelData();
    }
}

void ChessGameBoard::ResetData() {
    // The last game's steps end here: a move, reply or result still due belongs to it.
    engine::StopAllRoutines(*this);
    if (GameHandle* handle = Handle()) handle->StopAll();
    ChessContext& chess = Chess();
    UserData& state = State();
    _playingChessAi = false;
    _usedHint = false;
    _undo = false;
    m_Ending = false;
    m_AIPromotion = false;
    SelectItemData = nullptr;
    _selectItem = nullptr;
    allowedMoves = MoveGrid{};
    chess.gameEvent.SaveChessData.reset();
    state.SetChessGameState(ChessGameState::Gaming);
    state.InitData(jsonData);
    _MoveCount = jsonData.MoveCount;
    _ItemSize = IsPuzzle() ? kPuzzleCell : kGameCell;
    state._ItemSizeX = _ItemSize.x;
    state._ItemSizeY = _ItemSize.y;
    TipsNumber = 0;
    Stalemate = false;
    chess.ClearPieceViews();
    // BuildBoard fills only the squares the next level lists, so without this a square missing
    // there would still answer with a cell of the last board.
    _rects = {};
    // The history component empties the shared list itself; a board without one clears the list
    // directly, so that no record of the last game can be undone in this one.
    if (GameHandle* handle = Handle()) handle->ClearHistoricalRecord();
    else chess._HistoricalRecords.clear();
    TipsState = false;
    state.ResetGame();
}

void ChessGameBoard::ResetLayout() {
    for (const engine::Ref<engine::RectTransform>& parent : {Panel, ChessPanel}) {
        engine::RectTransform* rect = parent.Get();
        if (!rect) continue;
        // Running tweens go first, or they would write over the scale and position set below.
        engine::Tweens::KillTweensOf(static_cast<engine::Transform*>(rect));
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchoredPosition({0, 0});
    }
}

engine::Vector2 ChessGameBoard::CellPos(int x, int y) const {
    // The built cell is asked first because BuildBoard shifts the cells to centre the board. On a
    // full 8 by 8 board the cell (0, 0) ends 3.5 cells left of the centre, while the plain grid
    // formula below would put it at 0. That formula serves only squares without a cell.
    if (engine::SceneObject* cell = Rect(x, y)) {
        if (engine::RectTransform* rect = RectOf(*cell)) return rect->AnchoredPosition();
    }
    return {x * _ItemSize.x, y * _ItemSize.y};
}

engine::SceneObject* ChessGameBoard::Rect(int x, int y) const {
    // Null both outside the 8 by 8 grid and for a square the level leaves out, which lets callers
    // skip holes in a puzzle board.
    if (x < 0 || x >= 8 || y < 0 || y >= 8) return nullptr;
    return _rects[x][y].Get();
}

void ChessGameBoard::BuildBoard() {
    ChessContext& chess = Chess();
    // The cells are children of the frame, so destroying the frame removes the whole last board.
    if (engine::SceneObject* old = NewSum.Get()) engine::Destroy(old);
    NewSum = nullptr;
    chess.BoardViewItemList.clear();
    engine::SceneObject* cellTemplate = Item.Get();
    engine::RectTransform* parent = Panel.Get();
    if (!cellTemplate || !parent || jsonData.Board.empty()) {
        engine::log::Error("ChessGameBoard: no cell template, cell parent or cells: the board stays empty");
        return;
    }
    // Each column's bottom cell: its lowest row, the first listed winning ties.
    std::array<int, 8> bottom;
    // 8 lies above the highest row, 7, so the first valid cell of a column replaces it, and a
    // column without cells keeps it.
    bottom.fill(8);
    for (const BoardItem& cell : jsonData.Board) {
        if (cell.x >= 0 && cell.x < 8 && cell.y < bottom[cell.x]) bottom[cell.x] = cell.y;
    }
    // The bounds start inside out, so the first cell built sets both ends. If no cell is valid,
    // built stays empty and the code leaves before it uses them.
    int minX = 8, minY = 8, maxX = -1, maxY = -1;
    std::vector<engine::SceneObject*> built;
    // Built from the end of the list, so BoardViewItemList runs in the reverse of the level's
    // order.
    for (auto it = jsonData.Board.rbegin(); it != jsonData.Board.rend(); ++it) {
        const int x = it->x, y = it->y;
        if (x < 0 || x >= 8 || y < 0 || y >= 8) continue;
        engine::SceneObject& cell = engine::Instantiate(*cellTemplate, &parent->Owner());
        cell.SetName(std::to_string(x) + "_" + std::to_string(y));
        cell.SetActive(true);
        if (engine::RectTransform* rect = RectOf(cell)) {
            rect->SetSizeDelta(_ItemSize);
            rect->SetAnchoredPosition({x * _ItemSize.x, y * _ItemSize.y});
        }
        _rects[x][y] = &cell;
        if (BoardViewItem* view = cell.GetComponent<BoardViewItem>()) {
            view->InitView(x, y, bottom[x] == y);
            chess.BoardViewItemList.emplace_back(view);
        }
        built.push_back(&cell);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (built.empty()) return;
    // Dividing by 2.0f keeps the half cell: columns 2 to 5 give 2 + 3 / 2 = 3.5 cell widths as the
    // centre and 5 - 2 + 1 = 4 cell widths as the size.
    const engine::Vector2 centre{(minX + (maxX - minX) / 2.0f) * _ItemSize.x, (minY + (maxY - minY) / 2.0f) * _ItemSize.y};
    const engine::Vector2 size{(maxX - minX + 1) * _ItemSize.x, (maxY - minY + 1) * _ItemSize.y};
    engine::SceneObject* frame = nullptr;
    if (engine::SceneObject* frameTemplate = Sum.Get()) {
        frame = &engine::Instantiate(*frameTemplate, &parent->Owner());
    } else {
        frame = &engine::SceneObject::CreateWith<engine::RectTransform>("Sum", &parent->Owner());
    }
    frame->SetName("Frame");
    frame->SetActive(true);
    frame->GetTransform().SetAsFirstSibling();
    NewSum = frame;
    engine::RectTransform* frameRect = RectOf(*frame);
    if (frameRect) {
        frameRect->SetAnchoredPosition(centre);
        frameRect->SetSizeDelta(size);
    }
    // The tap handlers hold a handle and not a bare pointer, so a tap that comes after the board
    // is gone finds null and does nothing.
    const engine::Ref<ChessGameBoard> self(this);
    for (engine::SceneObject* cell : built) {
        // Into the frame at the same place on screen, raised by BoardHight; the frame then goes to
        // the centre, and the board with it.
        engine::RectTransform* rect = RectOf(*cell);
        // Read before the parent changes, as the new place is worked out from it. With columns 2
        // to 5 the cell of column 2 goes from 2 cell widths to 2 - 3.5 = -1.5 within the frame.
        const engine::Vector2 at = rect ? rect->AnchoredPosition() : engine::Vector2{};
        cell->SetParent(frame, false);
        if (rect) rect->SetAnchoredPosition({at.x - centre.x, at.y - centre.y + kBoardHight});
        fw::EventTriggerListener::Get(*cell, false, false).onClick = [self](engine::SceneObject& o) {
            if (ChessGameBoard* board = self.Get()) board->SelectBoardItem(o);
        };
    }
    if (frameRect) frameRect->SetAnchoredPosition({0, 0});
    // The trays beside the board (full games).
    if (!IsPuzzle()) {
        const float w = size.x, h = size.y;
        // The cells are raised by kBoardHight, so the board's lower edge lies at kBoardHight - h /
        // 2 and its upper edge at kBoardHight + h / 2. The black tray hangs below the left corner,
        // further down in the 3D view, and the white one sits above the right corner.
        if (engine::RectTransform* tray = black_View.Get()) {
            const float drop = State().ViewType == ChessViewType::ChessView3D ? kTrayGap3D : 0.0f;
            tray->SetAnchoredPosition({-w / 2, kBoardHight - h / 2 - kTrayGap - drop});
        }
        if (engine::RectTransform* tray = white_View.Get()) tray->SetAnchoredPosition({w / 2, h / 2 + kBoardHight + kTrayGap});
    }
}

PiecesViewItem* ChessGameBoard::NewPiece(const PiecesItem& item, int sideMode) {
    engine::SceneObject* pieceTemplate = ChessPiece.Get();
    engine::RectTransform* parent = ChessPanel.Get();
    if (!pieceTemplate || !parent) return nullptr;
    engine::SceneObject& object = engine::Instantiate(*pieceTemplate, &parent->Owner());
    object.SetActive(true);
    PiecesViewItem* view = object.GetComponent<PiecesViewItem>();
    if (!view) {
        engine::Destroy(&object);
        return nullptr;
    }
    // Init gives the view its piece id, and kNoPiece afterwards means no piece was made, so the
    // object goes again. A view joins View_Items only past that test, which keeps failed pieces
    // out of move searches and saves. Level pieces come with sideMode -1 and the level's colour,
    // restored ones with 1 and the internal side.
    view->Init(item, CellPos(item.Pos.x, item.Pos.y), sideMode);
    if (view->m_Chessman == kNoPiece) {
        engine::Destroy(&object);
        return nullptr;
    }
    const engine::Ref<ChessGameBoard> self(this);
    fw::EventTriggerListener::Get(object, false, false).onClick = [self](engine::SceneObject& o) {
        if (ChessGameBoard* board = self.Get()) board->SelectItem(o, false);
    };
    Chess().View_Items.emplace_back(view);
    return view;
}

void ChessGameBoard::CreatePieces() {
    if (engine::RectTransform* parent = ChessPanel.Get()) {
        // Walks from the last child down, so a child that leaves the list does not shift those
        // still to visit. The template may sit among the pieces and is spared, because NewPiece
        // copies it.
        for (int i = parent->ChildCount() - 1; i >= 0; --i) {
            engine::SceneObject& child = parent->GetChild(i)->Owner();
            if (&child != ChessPiece.Get()) engine::Destroy(&child);
        }
    }
    if (ChessPiece) ChessPiece->SetActive(true);
    for (const PiecesItem& item : jsonData.Pieces) NewPiece(item, -1);
    if (ChessPiece) ChessPiece->SetActive(false);
}

void ChessGameBoard::RestorePieces() {
    ChessContext& chess = Chess();
    // SaveChessData must hold a value here; SetUp calls this only after CheckGameLevelData has
    // answered true.
    const SaveChessData& save = *chess.gameEvent.SaveChessData;
    // Set before the tray icons are added, because AddTrayIcon compares a piece's side with it to
    // choose the image.
    chess.userData.UserSelectPrcesWhite = save.IsPlayerWhite;
    // A restored game keeps the hint it used: the next save says so again.
    _usedHint = save.hint;
    if (engine::RectTransform* parent = ChessPanel.Get()) {
        for (int i = parent->ChildCount() - 1; i >= 0; --i) {
            engine::SceneObject& child = parent->GetChild(i)->Owner();
            if (&child != ChessPiece.Get()) engine::Destroy(&child);
        }
    }
    for (const ChessPiecesData& saved : save.ChessPiecesData) {
        PiecesItem item;
        item.Pos = saved.PiecesPos;
        item.Type = saved.ChessType;
        item.IsWhite = saved.IsWhite;  // the internal side
        PiecesViewItem* view = NewPiece(item, 1);
        if (!view) continue;
        Chessman& piece = Live().Piece(view->m_Chessman);
        // A piece set up from its type and place does not know its past. Without these two flags a
        // restored king or rook that had moved could castle again, and a pawn's double step just
        // before the save would not count for en passant.
        piece.isMoved = saved.IsMove;
        piece.isMovedTwoSteps = saved.ChessPiecesState.bingMoveTawo;
    }
    if (ChessPiece) ChessPiece->SetActive(false);
    for (const ChessBoardData& cell : save.ChessBoardDatas) {
        MarkCell(cell.BoardPos.x, cell.BoardPos.y, static_cast<BoardItemType>(cell.m_BoardItemType));
    }
    if (const std::optional<MovePos>& last = save.CapturePieceData.m_MovePos) {
        Dispatch(ECustomMessageType::MoveTrace, {last->Old_x, last->Old_y, last->Pos_x, last->Pos_y});
    }
}

void ChessGameBoard::ClearTrays() {
    // Icons are detached at once because SetUp adds the restored ones in the same frame, and an
    // old icon still in the tray would stand among them.
    for (const engine::Ref<engine::RectTransform>& ref : {white_View, black_View}) {
        engine::RectTransform* tray = ref.Get();
        if (!tray) continue;
        for (int i = tray->ChildCount() - 1; i >= 0; --i) {
            engine::Transform* child = tray->GetChild(i);
            child->SetParent(nullptr, false);  // gone from the tray at once; freed at the frame's end
            engine::Destroy(&child->Owner());
        }
    }
}

void ChessGameBoard::AddTrayIcon(ChessType type, bool white) {
    engine::RectTransform* tray = (white ? white_View : black_View).Get();
    if (!tray) return;
    engine::SceneObject& icon = engine::SceneObject::CreateWith<engine::RectTransform>("RawImage", &tray->Owner());
    auto& image = icon.AddComponent<engine::Image>();
    // The icon is for show and must not catch taps.
    image.raycastTarget = false;
    // The second argument asks whether the piece's side equals the player's chosen colour flag.
    // With UserSelectPrcesWhite false, an internal white piece asks for false and an internal
    // black one for true, so the images swap with the choice.
    image.SetSprite(Chess().dataHandle.GetChiQiziTexture(type, white == State().UserSelectPrcesWhite));
    if (engine::RectTransform* rect = RectOf(icon)) {
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({kTrayIcon, kTrayIcon});
    }
    icon.GetTransform().SetLocalScale({1, 1, 1});
    icon.GetTransform().SetAsFirstSibling();
}

engine::Transform* ChessGameBoard::CaptureTray(bool white) {
    engine::RectTransform* tray = (white ? white_View : black_View).Get();
    return tray;
}

void ChessGameBoard::MarkCell(int x, int y, BoardItemType type) const {
    // A square without a cell is passed over, so callers may mark one the level leaves out.
    if (BoardViewItem* cell = Chess().CellView(x, y)) cell->SetBoardViewItemTexture(type);
}

// ---- Taps ---------------------------------------------------------------------------------------

PiecesViewItem* ChessGameBoard::Selected() const { return _selectItem.Get(); }

PiecesViewItem* ChessGameBoard::PosisItem(int x, int y) const {
    // Captured pieces have left View_Items, so this finds the piece now in play on the square, or
    // null for an empty one.
    for (const engine::Ref<PiecesViewItem>& ref : Chess().View_Items) {
        PiecesViewItem* view = ref.Get();
        if (view && view->currentX == x && view->currentY == y) return view;
    }
    return nullptr;
}

void ChessGameBoard::Deselect(bool keepTips) {
    // allowedMoves keeps the old grid. Taps read it only while a piece is selected, and
    // HighlightMoves replaces it when the next one is picked.
    _selectItem = nullptr;
    if (keepTips) ResetMarksKeepTips();
    else ResetMarks();
}

void ChessGameBoard::HighlightMoves(PiecesViewItem& item) {
    const ChessBoard& board = Live();
    // The basic moves come first, since the history then gets the same grid and may change it for
    // en passant. The marks are drawn last, from the finished grid. A puzzle skips the castling
    // and en passant steps.
    allowedMoves = Valid(item.m_Chessman) ? PossibleMoves(board, item.m_Chessman) : MoveGrid{};
    MarkCell(item.currentX, item.currentY, BoardItemType::Selected);
    if (!IsPuzzle()) {
        if (GameHandle* handle = Handle()) {
            handle->Slect_Check_RookAndKing_State(item);
            handle->CheckCapturePawn_State(item, allowedMoves);
        }
    }
    allowedMoves.ForEach([&](int x, int y) {
        if (!board.Inside(x, y) || !Rect(x, y)) return;
        const PieceId there = board.At(x, y);
        // A square counts as a capture only if an enemy stands on it. An en passant target is
        // empty, so this loop marks it as a plain move.
        const bool enemy = there != kNoPiece && board.Piece(there).isWhite != item._isWhite;
        MarkCell(x, y, enemy ? BoardItemType::CanEat : BoardItemType::CanMove);
    });
}

void ChessGameBoard::SelectItem(engine::SceneObject& object, bool AI) {
    PiecesViewItem* item = object.GetComponent<PiecesViewItem>();
    if (!item) return;
    // The computer is let through because its turn runs while the state is still Moving, which is
    // what keeps the player's taps out.
    if (!AI && (!State().CheckChessGameState(ChessGameState::Gaming) || _undo)) return;
    PiecesViewItem* selected = _selectItem.Get();
    if (!selected) {
        if (!AI) {
            // The first tap must pick a piece of the side to move; a tap on the other side's piece
            // is ignored.
            if (item->_isWhite != IsSideToMoveWhite()) return;
            HighlightMoves(*item);
        }
        _selectItem = item;
        return;
    }
    if (selected == item) {
        Deselect(true);
        return;
    }
    if (item->_isWhite == selected->_isWhite) {
        if (IsPuzzle()) {
            Deselect(true);
            return;
        }
        int rookX = 0;
        GameHandle* handle = Handle();
        // Castling is internal white's, with its king and a rook unmoved on its own corner.
        if (handle && selected->_isWhite && handle->CheckRookAndKing_State(*selected, *item, rookX)) {
            // King and rook may be tapped in either order, so they are told apart by type here.
            PiecesViewItem& rook = selected->_ChessType == ChessType::Rook ? *selected : *item;
            PiecesViewItem& king = selected->_ChessType == ChessType::Rook ? *item : *selected;
            // A rook on column 0 goes to column 3 and one on column 7 to column 5. allowedMoves
            // belongs to the piece tapped first, so that piece must itself be able to reach the
            // rook's target square.
            const int target = rookX < 4 ? 3 : 5;
            const bool corner = rook.currentY == 0 && (rookX == 0 || rookX == 7);
            if (corner && handle->Check_RookAndKing_State(rookX < 4) && allowedMoves.Get(target, 0)) {
                // Castling does not pass through MovItemEnumerator, which sets this flag for other
                // moves, so it is set here. Otherwise the pair would still count as unmoved.
                Live().Piece(rook.m_Chessman).isMoved = true;
                Live().Piece(king.m_Chessman).isMoved = true;
                KingMoveItem(target, rook, king, &rook == selected);
                ResetMarks();
                return;
            }
        }
        // Another piece of the same side was tapped and no castling came of it, so the selection
        // moves over to that piece.
        Deselect(true);
        if (item->_isWhite != IsSideToMoveWhite()) return;
        HighlightMoves(*item);
        _selectItem = item;
        return;
    }
    if (allowedMoves.Get(item->currentX, item->currentY)) {
        StartMove(item->currentX, item->currentY, AI, item);
    } else {
        Deselect(true);
    }
}

void ChessGameBoard::SelectBoardItem(engine::SceneObject& cell) {
    if (!State().CheckChessGameState(ChessGameState::Gaming) || _undo || !_selectItem) return;
    const BoardViewItem* view = cell.GetComponent<BoardViewItem>();
    if (!view) return;
    const int x = view->BoardX(), y = view->BoardY();
    if (allowedMoves.Get(x, y)) {
        // Tapping a cell works like tapping the piece on it: whatever stands there goes along as
        // the captured piece, and null means an empty square.
        StartMove(x, y, false, PosisItem(x, y));
    } else {
        Deselect(true);
    }
}

// ---- Moves --------------------------------------------------------------------------------------

void ChessGameBoard::StartMove(int x, int y, bool isAI, PiecesViewItem* captured) {
    // The captured view travels as a handle because the routine waits a frame before it uses it.
    engine::StartRoutine(*this, MovItemEnumerator(x, y, isAI, engine::Ref<PiecesViewItem>(captured)), "MovItemEnumerator");
}

void ChessGameBoard::SlideTo(PiecesViewItem& piece, int x, int y) {
    if (!piece.bottom) return;
    const engine::Vector2 to = CellPos(x, y);
    // The slide moves the picture only; the piece's cell changes in SetCell and the board's
    // squares in SetChessman.
    engine::DoLocalMove(*piece.bottom, {to.x, to.y, 0}, kMoveSeconds);
}

void ChessGameBoard::SetCell(PiecesViewItem& piece, int x, int y) {
    // The view and the live piece each hold a cell, and both must change together: taps read the
    // view's, while check marks read the live piece's. The board's own squares are not touched
    // here.
    piece.Move(x, y);
    if (!Valid(piece.m_Chessman)) return;
    Chessman& man = Live().Piece(piece.m_Chessman);
    man.currentX = x;
    man.currentY = y;
}

void ChessGameBoard::Capture(PiecesViewItem& piece) {
    // Hidden and not destroyed, because an undo brings the view back. Leaving View_Items takes it
    // out of HasMove, PosisItem and the save.
    piece.Owner().SetActive(false);
    Chess().RemoveViewItem(piece);
}

void ChessGameBoard::ClearTwoSteps(bool white) {
    ChessBoard& board = Live();
    for (PieceId id = 0; id < board.PieceCount(); ++id) {
        if (board.Piece(id).isWhite == white) board.Piece(id).isMovedTwoSteps = false;
    }
}

engine::Routine ChessGameBoard::MovItemEnumerator(int X, int Y, bool IsAI, engine::Ref<PiecesViewItem> SelectChess) {
    // The one wait of the routine. What follows runs through in a single frame, so no tap sees a
    // half-made move. The selection is read after the wait, so it has to stay in place until then.
    co_await engine::Wait::Frame();
    PiecesViewItem* mover = _selectItem.Get();
    if (!mover || !Valid(mover->m_Chessman)) {
        // The move is dropped, and the flag must fall with it, or hints would stay blocked as if
        // the computer were still thinking.
        _playingChessAi = false;
        co_return;
    }
    UserData& state = State();
    ChessBoard& board = Live();
    GameHandle* handle = Handle();
    state.SetChessGameState(ChessGameState::Moving);
    SlideTo(*mover, X, Y);
    const PieceId id = mover->m_Chessman;
    Chessman& piece = board.Piece(id);
    const BoardItem start{mover->currentX, mover->currentY};
    const BoardItem end{X, Y};
    // The old square is emptied and the mover written over whatever stood on the target. An
    // ordinary capture therefore needs no further change to the squares.
    board.SetChessman(kNoPiece, start.x, start.y);
    board.SetChessman(id, X, Y);
    ResetMarks();
    // Kept for the history record, since the flag is about to be set and an undo has to know its
    // earlier value.
    const bool wasMoved = piece.isMoved;
    // Asked before the moved and two-step flags change below, because en passant depends on the
    // double step of the move just before.
    const bool enPassant = GameHandle::UserCheckCapturePawn_State(*mover, SelectChess.Get(), start, end, IsAI);
    piece.isMoved = true;
    ClearTwoSteps(IsAI);  // the other side's than the mover's
    // Set after the clearing above, which could otherwise wipe it. The row difference shows the
    // double step in both directions: 1 to 3 and 6 to 4 both give 2.
    if (piece.type == ChessType::Pawn && std::abs(Y - start.y) == 2) piece.isMovedTwoSteps = true;

    PiecesViewItem* captured = SelectChess.Get();
    if (enPassant && handle) {
        // The pawn taken en passant stands beside the mover's start and not on the target square,
        // so the history looks it up. Its own square must be emptied too, or the live board would
        // still count it for blocking and attacks.
        captured = handle->GetCapturePawnItem(start, end);
        if (captured) board.SetChessman(kNoPiece, captured->currentX, captured->currentY);
    }
    bool ended = false;
    if (IsAI) {
        SetCell(*mover, X, Y);  // the end tests read the moved piece's cell
        captured = nullptr;
        // PlayComputerMove gives no captured piece, so it is searched by cell. The mover already
        // stands on that cell and has to be skipped. The capture comes before the end tests,
        // because HasMove walks View_Items.
        for (const engine::Ref<PiecesViewItem>& ref : Chess().View_Items) {
            PiecesViewItem* view = ref.Get();
            if (view && view != mover && view->currentX == X && view->currentY == Y) captured = view;
        }
        if (captured) Capture(*captured);
        if (IsPuzzle()) {
            if (_MoveCount <= 0 || !HasMove(true)) {
                // Out of moves, or left without a legal one while moves remain.
                Fail();
                ended = true;
            }
        } else {
            // A pawn on row 0 is queened only if the game goes on; a finished game needs no queen.
            ended = isCheckmate();
            if (!ended && piece.type == ChessType::Pawn && Y == 0) {
                // Queened by the turn routine, before input returns.
                SelectItemData = mover;
                m_AIPromotion = true;
            }
        }
    }

    // Written before any promotion, because Center_PromoteItem adds the new piece to the last
    // record. MoveBoard is true when nothing was taken. For a capture it is false and NewItem
    // holds the taken piece's id; IsMoveTwo is set as well if that piece fell en passant.
    ChessHistoricalRecord record;
    record.ChessState.MoveBoard = captured == nullptr;
    record.ChessState.IsAiMove = IsAI;
    record.ChessState.MoveState = wasMoved;
    record.ChessState.IsMoveTwo = enPassant && captured != nullptr;
    record.OldiItem = id;
    record.NewItem = captured ? captured->m_Chessman : kNoPiece;
    record.StartPos = start;
    record.EndPos = end;
    if (handle) handle->AddHistoricalRecord(record);
    else Chess()._HistoricalRecords.push_back(record);
    if (captured && !IsPuzzle()) AddTrayIcon(captured->_ChessType, captured->_isWhite);
    SetCell(*mover, X, Y);

    if (!IsAI) {
        if (captured) Capture(*captured);
        if (IsPuzzle()) {
            // The computer still answers the last move. With two moves left, the first leaves 1
            // and the reply goes on; the second leaves 0, and then a computer without a legal move
            // ends the puzzle through FailState, while a reply makes the player fail.
            --_MoveCount;
            fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateMoveCount, _MoveCount);
        }
        if (IsFriend()) {
            // The end is tested while the turn flag still names the mover. If a pawn waits for its
            // new type, the flag stays as it is and DoPromotion hands over the turn later.
            if (!CheckTwoSuccess()) {
                const bool promoting = IsSideToMoveWhite() ? Ascending() : TwoAscending();
                if (!promoting) {
                    Chess().tools.IsPlayerWhite = !Chess().tools.IsPlayerWhite;
                    RestartTurn();
                }
            }
        } else if (!Ascending()) {
            fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateTurn, !Chess().tools.IsPlayerWhite);
            PlayChessAI();
        }
        CheckAIInDanger();
    }
    // Cleared only now, because Ascending and TwoAscending read the mover from it.
    _selectItem = nullptr;
    TipsState = false;
    if (IsAI) {
        RestartTurn();
        _playingChessAi = false;
        hub::AudioHelper::S().PlaySoundShoot("chess_ai_move");
    } else {
        hub::AudioHelper::S().PlaySoundShoot("chess_player_move");
    }
    state.UserMovePiece();
    if (handle) handle->Moeve_Event(start.x, start.y, end.x, end.y);
}

void ChessGameBoard::KingMoveItem(int rookTargetX, PiecesViewItem& rook, PiecesViewItem& king, bool rookSelected) {
    State().SetChessGameState(ChessGameState::Moving);
    // The king lands on the outer side of the rook: rook on 3 puts the king on 2, rook on 5 puts
    // it on 6.
    const int kingTargetX = rookTargetX < 5 ? rookTargetX - 1 : rookTargetX + 1;
    GameHandle* handle = Handle();
    const BoardItem kingFrom{king.currentX, king.currentY};
    const BoardItem rookFrom{rook.currentX, rook.currentY};
    if (handle) {
        if (rookSelected) handle->Moeve_Event(rookFrom.x, rookFrom.y, rookTargetX, 0);
        else handle->Moeve_Event(kingFrom.x, kingFrom.y, kingTargetX, 0);
    }
    SlideTo(king, kingTargetX, 0);
    SlideTo(rook, rookTargetX, 0);
    ChessBoard& board = Live();
    // Both old squares are emptied before either piece is placed, so a target that is also one of
    // the old squares is not wiped again.
    board.SetChessman(kNoPiece, kingFrom.x, kingFrom.y);
    board.SetChessman(kNoPiece, rookFrom.x, rookFrom.y);
    board.SetChessman(king.m_Chessman, kingTargetX, 0);
    board.SetChessman(rook.m_Chessman, rookTargetX, 0);
    ResetMarks();
    // One record covers both pieces, so an undo takes castling back as a single move. The king is
    // OldiItem and owns the start and end cells; the rook sits in NewItem, where KingAndRook tells
    // it from a captured piece.
    ChessHistoricalRecord record;
    record.ChessState.MoveBoard = true;
    record.ChessState.KingAndRook = true;
    record.OldiItem = king.m_Chessman;
    record.NewItem = rook.m_Chessman;
    record.StartPos = kingFrom;
    record.EndPos = {kingTargetX, 0};
    if (handle) handle->AddHistoricalRecord(record);
    SetCell(king, kingTargetX, 0);
    SetCell(rook, rookTargetX, 0);
    _selectItem = nullptr;
    TipsState = false;
    if (IsFriend()) {
        if (!CheckTwoSuccess()) {
            Chess().tools.IsPlayerWhite = !Chess().tools.IsPlayerWhite;
            RestartTurn();
        }
    } else {
        PlayChessAI();
    }
    State().UserMovePiece();
    // Internal white has castled, so black's right to be taken en passant for an earlier double
    // step lapses.
    ClearTwoSteps(false);
}

void ChessGameBoard::RestartTurn() {
    // A turn still waiting is dropped, so that only one MoveState is due at a time.
    engine::StopRoutine(m_Turn);
    m_Turn = engine::StartRoutine(*this, MoveState(), "MoveState");
}

engine::Routine ChessGameBoard::MoveState() {
    co_await engine::Wait::Seconds(kTurnDelay);
    if (m_AIPromotion) {
        // Lowered before the queen is made. While it is up, DoPromotion refuses a chosen type, as
        // SelectItemData then holds the computer's pawn.
        m_AIPromotion = false;
        PiecesViewItem* pawn = SelectItemData.Get();
        if (pawn) {
            PiecesItem queen;
            queen.Pos = {pawn->currentX, 0};
            queen.Type = static_cast<int>(ChessType::Queen);
            queen.IsWhite = !jsonData.IsPlayerWhite;  // level colour black: the computer's
            Center_PromoteItem(queen, -1);
        }
    }
    fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateTurn, Chess().tools.IsPlayerWhite);
    UserData& state = State();
    const bool over = state.CheckChessGameState(ChessGameState::Finished) || state.CheckChessGameState(ChessGameState::Failed) ||
                      state.CheckChessGameState(ChessGameState::Draw);
    // Input opens again here unless the game is over. m_Ending covers the time in which a result
    // is decided but Later has not yet set its state; without it this line could give the player
    // another turn.
    if (!over && !m_Ending) state.SetChessGameState(ChessGameState::Gaming);
}

void ChessGameBoard::PlayChessAI() {
    // Raised before the delay and not after it, so hints are already refused while the computer
    // waits to start.
    _playingChessAi = true;
    engine::StopRoutine(m_ChessAITurn);
    m_ChessAITurn = engine::StartRoutine(*this, PlayChessAIRoutine(), "PlayChessAI");
}

engine::Routine ChessGameBoard::PlayChessAIRoutine() {
    co_await engine::Wait::Seconds(kTurnDelay);
    ChessAI* ai = AI();
    GameHandle* handle = Handle();
    if (!ai || !handle) {
        engine::log::Error("ChessGameBoard: no computer opponent for its turn");
        _playingChessAi = false;
        co_return;
    }
    // The history decides which of the two move finders plays. NPCMove takes false for a move to
    // be played and true for a hint.
    if (handle->CheckUseAI()) ai->NPCMove(false);
    else ai->OldAIMovePieces();
}

void ChessGameBoard::PlayComputerMove(PieceId piece, int x, int y) {
    PiecesViewItem* view = Chess().PieceView(piece);
    if (!view) {
        _playingChessAi = false;
        return;
    }
    // A selection left in place would make SelectItem treat the piece as a second tap and deselect
    // or capture, so it is cleared first. StartMove's routine then finds the mover in _selectItem.
    _selectItem = nullptr;
    SelectItem(view->Owner(), true);
    StartMove(x, y, true, nullptr);
}

// ---- Promotion ----------------------------------------------------------------------------------

bool ChessGameBoard::Ascending() {
    PiecesViewItem* pawn = _selectItem.Get();
    // Row 7 is the far row for internal white. True means that the turn is on hold until Promotion
    // brings the chosen type.
    if (IsPuzzle() || !pawn || pawn->_ChessType != ChessType::Pawn || pawn->currentY != 7) return false;
    SelectItemData = pawn;
    fw::EnumEventSystem::S().Send(hub::GameEvent::ChessPromotion, State().UserSelectPrcesWhite);
    return true;
}

bool ChessGameBoard::TwoAscending() {
    PiecesViewItem* pawn = _selectItem.Get();
    // The same for the friend who plays internal black, whose far row is 0.
    if (IsPuzzle() || !pawn || pawn->_ChessType != ChessType::Pawn || pawn->currentY != 0) return false;
    SelectItemData = pawn;
    fw::EnumEventSystem::S().Send(hub::GameEvent::ChessPromotion, false);
    return true;
}

void ChessGameBoard::Promotion(ChessType type) { DoPromotion(type); }

void ChessGameBoard::DoPromotion(ChessType type) {
    PiecesViewItem* pawn = SelectItemData.Get();
    if (!pawn || m_AIPromotion) return;
    PiecesItem item;
    item.Pos = {pawn->currentX, pawn->currentY};
    item.Type = static_cast<int>(type);
    item.IsWhite = jsonData.IsPlayerWhite;  // level colour white: the player's
    // Runs before the turn flag flips, since it reads the flag to give the new piece the mover's
    // side. It also clears the marks, so the check marks are drawn after it. The rest hands over
    // the turn that the move routine left on hold.
    Center_PromoteItem(item, -1);
    CheckAIInDanger();
    if (IsFriend()) {
        if (!CheckTwoSuccess()) {
            Chess().tools.IsPlayerWhite = !Chess().tools.IsPlayerWhite;
            RestartTurn();
        }
    } else {
        fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateTurn, !Chess().tools.IsPlayerWhite);
        PlayChessAI();
    }
}

void ChessGameBoard::Center_PromoteItem(const PiecesItem& item, int colour) {
    PiecesViewItem* pawn = SelectItemData.Get();
    if (!pawn) return;
    ChessContext& chess = Chess();
    // The pawn leaves the list and is hidden but not destroyed, so an undo can bring it back in
    // place of the new piece.
    chess.RemoveViewItem(*pawn);
    PiecesItem made = item;
    int sideMode = colour;
    if (IsFriend()) {
        // Between friends the piece takes the mover's side.
        made.IsWhite = true;
        sideMode = chess.tools.IsPlayerWhite == jsonData.IsPlayerWhite ? 1 : 0;
    }
    if (ChessPiece) ChessPiece->SetActive(true);
    PiecesViewItem* piece = NewPiece(made, sideMode);
    if (ChessPiece) ChessPiece->SetActive(false);
    pawn->Owner().SetActive(false);
    ResetMarks();
    // The pawn's move is still the last record, as no other move can come in between. Noting the
    // new piece there lets an undo take back the step and the promotion together.
    if (piece && !chess._HistoricalRecords.empty()) {
        ChessHistoricalRecord& last = chess._HistoricalRecords.back();
        last.ChessState.Promotion = true;
        last.PromotionItem = piece->m_Chessman;
    }
    SelectItemData = nullptr;
    // The earlier end test saw a pawn on the last row. A queen made for the computer can give
    // check or mate from there, so the test is made again.
    isCheckmate();
}

void ChessGameBoard::CheckAIInDanger() {
    const ChessBoard& board = Live();
    for (bool white : {false, true}) {
        // A side without a king on the board is skipped. This only draws marks and decides nothing
        // about the game.
        const PieceId king = board.King(white);
        if (king != kNoPiece && board.OnBoard(king) && InDanger(board, king)) {
            MarkCell(board.Piece(king).currentX, board.Piece(king).currentY, BoardItemType::Checkmate);
        }
    }
}

// ---- Ends ---------------------------------------------------------------------------------------

bool ChessGameBoard::HasMove(bool white) const {
    const ChessBoard& board = Live();
    for (const engine::Ref<PiecesViewItem>& ref : Chess().View_Items) {
        const PiecesViewItem* view = ref.Get();
        // Views whose piece is off the board are passed over, and the search stops at the first
        // piece that can move. A side without pieces has no move.
        if (!view || view->_isWhite != white || !Valid(view->m_Chessman) || !board.OnBoard(view->m_Chessman)) continue;
        if (PossibleMoves(board, view->m_Chessman).Any()) return true;
    }
    return false;
}

bool ChessGameBoard::isCheckmate() {
    if (IsPuzzle()) return false;
    const ChessBoard& board = Live();
    const PieceId king = board.WhiteKing();
    const bool kingThere = king != kNoPiece && board.OnBoard(king);
    // True means the game has ended, by mate or by stalemate. A plain check gets its mark below
    // and answers false, so the move routine goes on.
    if (!HasMove(Chess().tools.IsPlayerWhite)) {
        // Without its king the player's side has lost as well.
        AI_Fail(!kingThere || InDanger(board, king));
        return true;
    }
    if (kingThere && InDanger(board, king)) {
        MarkCell(board.Piece(king).currentX, board.Piece(king).currentY, BoardItemType::Checkmate);
    }
    return false;
}

bool ChessGameBoard::CheckTwoSuccess() {
    if (IsPuzzle()) return false;
    const bool flag = Chess().tools.IsPlayerWhite;
    const bool nextWhite = !flag;
    const ChessBoard& board = Live();
    const PieceId king = board.King(nextWhite);
    // Without a king for the next side no result is given. Otherwise, no move while attacked is
    // mate: Finished if the flag was true for the mover, Failed if it was false. No move without
    // an attack is a Draw for both.
    if (HasMove(nextWhite) || king == kNoPiece || !board.OnBoard(king)) return false;
    const bool attacked = InDanger(board, king);
    if (flag) UpdateBattleResult(attacked ? ChessGameState::Finished : ChessGameState::Draw);
    else UpdateBattleResult(attacked ? ChessGameState::Failed : ChessGameState::Draw);
    return true;
}

void ChessGameBoard::FailState() {
    _playingChessAi = false;
    const ChessBoard& board = Live();
    const PieceId king = board.BlackKing();
    const bool kingThere = king != kNoPiece && board.OnBoard(king);
    const bool attacked = kingThere && InDanger(board, king);
    if (IsPuzzle()) {
        // In a puzzle, leaving the computer without a move but not in check loses. Mate wins, and
        // so does a board where the computer has no king.
        if (kingThere && !attacked) {
            Stalemate = true;
            Fail();
            return;
        }
        if (kingThere) {
            if (State().ViewType == ChessViewType::ChessView3D) {
                if (PiecesViewItem* view = Chess().PieceView(king)) view->FailTexture();
            } else {
                MarkCell(board.Piece(king).currentX, board.Piece(king).currentY, BoardItemType::Checkmate);
            }
        }
        Success();
        return;
    }
    if (!kingThere || attacked) {
        AI_Success();
    } else {
        // In a full game the same position is a draw, which AI_Fail sets when it is given false.
        Stalemate = true;
        AI_Fail(false);
    }
}

void ChessGameBoard::Success() {
    m_Ending = true;
    State().SuccessHandle();
    State().SetChessGameState(ChessGameState::Finished);
}

void ChessGameBoard::AI_Success() {
    m_Ending = true;
    UserData& state = State();
    state.SetChessGameState(ChessGameState::Finished);
    state.SetAIDifficultyNumber(state.GetAIDifficultyNumber(), true);
    // A won game must not be offered again as one to resume.
    Chess().gameEvent.DeleteLevelData();
    engine::StartRoutine(*this, HideTraysLater(), "HideTrays");
}

engine::Routine ChessGameBoard::HideTraysLater() {
    co_await engine::Wait::Seconds(kResultDelay);
    for (const engine::Ref<engine::RectTransform>& tray : {white_View, black_View}) {
        if (tray) tray->Owner().SetActive(false);
    }
}

void ChessGameBoard::AI_Fail(bool fail) {
    // Set at once, while the state follows after kResultDelay, so that MoveState does not reopen
    // the board in between.
    m_Ending = true;
    engine::StartRoutine(*this, Later(kResultDelay, fail ? ChessGameState::Failed : ChessGameState::Draw), "AI_Fail");
}

void ChessGameBoard::Fail() {
    m_Ending = true;
    State().SetChessGameState(ChessGameState::Failed);
}

void ChessGameBoard::UpdateBattleResult(ChessGameState state) {
    m_Ending = true;
    engine::StartRoutine(*this, Later(kResultDelay, state), "UpdateBattleResult");
}

engine::Routine ChessGameBoard::Later(float seconds, ChessGameState state) {
    co_await engine::Wait::Seconds(seconds);
    State().SetChessGameState(state);
}

// ---- Undo, hints, saving ------------------------------------------------------------------------

void ChessGameBoard::GiveBackMove() {
    ++_MoveCount;
    fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateMoveCount, _MoveCount);
}

bool ChessGameBoard::CanUndo() const { return !Chess()._HistoricalRecords.empty(); }

void ChessGameBoard::Undo() {
    GameHandle* handle = Handle();
    if (!handle || !State().CheckChessGameState(ChessGameState::Gaming) || _undo || !CanUndo()) return;
    // This blocks taps, hints and a second undo until the history reports that it is done. It is
    // raised before the call, so the callback lowers it even if it comes at once.
    _undo = true;
    const engine::Ref<ChessGameBoard> self(this);
    handle->CancelBoardHandle([self] {
        ChessGameBoard* board = self.Get();
        if (!board) return;
        board->_selectItem = nullptr;
        board->_undo = false;
        UserData& state = board->State();
        state.SetChessGameState(ChessGameState::Gaming);
        state.SetUserBackNumber(state.UserBackNumber() + 1);
        // The history took one off the moves-made counter per record, so it counts the moves on
        // the board already.
        fw::EnumEventSystem::S().Send(hub::GameEvent::ChessUpdateUndo);
    });
}

bool ChessGameBoard::CanHint() const {
    // TipsState stays up while a puzzle hint is shown and falls with the next move, so the same
    // step is not asked for twice.
    return !_playingChessAi && !TipsState && !_undo && State().CheckChessGameState(ChessGameState::Gaming);
}

void ChessGameBoard::Hint() {
    if (_playingChessAi) return;
    // Set before a hint is looked for, so the save notes it even if no mark appears.
    _usedHint = true;
    if (m_GameType == hub::GameType::ChessPuzzle) TipsProperty();
    else AITipsHandle();
}

bool ChessGameBoard::TipsProperty() {
    const UserData& state = State();
    if (!state.CheckChessGameState(ChessGameState::Gaming) || TipsNumber >= jsonData.MoveCount || TipsState || _undo) {
        return false;
    }
    GameHandle* handle = Handle();
    // TipsNumber is the last step shown. While CheckMove_Handle answers false the line goes on:
    // after step 1 the next hint is step 2, up to the level's MoveCount. If it answers true, the
    // hints start over at step 1 with the moves taken back.
    if (TipsNumber >= 1 && handle && !handle->CheckMove_Handle(jsonData.HintMoves)) {
        ++TipsNumber;
        TipsHnadle(TipsNumber);
        return true;
    }
    TipsNumber = 1;
    if (!handle || !CanUndo()) {
        TipsHnadle(1);
        return true;
    }
    // Back to the start, then step 1: the marks come once the moves are back, so the resets of
    // the take-back passes do not wipe them.
    _undo = true;
    TakeBackPass(1);
    return true;
}

void ChessGameBoard::TakeBackPass(int pass) {
    GameHandle* handle = Handle();
    if (!handle) return;
    const engine::Ref<ChessGameBoard> self(this);
    handle->CancelBoardHandle([self, pass] {
        ChessGameBoard* board = self.Get();
        if (!board) return;
        board->_selectItem = nullptr;
        // One pass may leave records behind, so the callback starts the next one, up to three in
        // all. After the third, step 1 is marked whatever is left.
        if (board->CanUndo() && pass < 3) {
            board->TakeBackPass(pass + 1);
            return;
        }
        board->_undo = false;
        board->TipsHnadle(1);
    });
}

void ChessGameBoard::TipsHnadle(int index) {
    // Steps count from 1 and the list from 0, so step 1 reads HintMoves[0]. A step past the end
    // marks nothing and leaves TipsState down.
    if (index < 1 || index > static_cast<int>(jsonData.HintMoves.size())) return;
    TipsState = true;
    const HintMovesItem& step = jsonData.HintMoves[static_cast<std::size_t>(index - 1)];
    MarkCell(step.Start.x, step.Start.y, BoardItemType::Hint);
    MarkCell(step.End.x, step.End.y, BoardItemType::Hint);
}

void ChessGameBoard::AITipsHandle() {
    GameHandle* handle = Handle();
    ChessAI* ai = AI();
    if (!handle || !ai) return;
    if (handle->AITipsState) {
        // The marks of an earlier hint go first. This reset takes the check marks with it, so they
        // are drawn again before the new search.
        ResetMarks();
        CheckAIInDanger();
    }
    ai->NPCMove(true);
}

bool ChessGameBoard::SaveGame() {
    ChessContext& chess = Chess();
    std::vector<PieceId> pieces;
    // View_Items holds the pieces in play, so captured pieces and promoted pawns stay out and the
    // new queen goes in. A view that is gone is skipped.
    for (const engine::Ref<PiecesViewItem>& ref : chess.View_Items) {
        if (const PiecesViewItem* view = ref.Get(); view && view->m_Chessman != kNoPiece) pieces.push_back(view->m_Chessman);
    }
    std::vector<ChessBoardData> cells;
    for (const engine::Ref<BoardViewItem>& ref : chess.BoardViewItemList) {
        const BoardViewItem* view = ref.Get();
        if (!view) continue;
        ChessBoardData cell;
        cell.BoardPos = {view->BoardX(), view->BoardY()};
        // The mark of each cell is saved with its place, and RestorePieces paints it back.
        cell.m_BoardItemType = static_cast<int>(view->GetBoardState());
        cell.IsTips = view->IsTips();
        cells.push_back(cell);
    }
    return chess.gameEvent.SaveChessGameData(pieces, cells, chess._HistoricalRecords, _usedHint);
}

}  // namespace games::chess
