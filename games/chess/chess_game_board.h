#pragma once
// ChessGameBoard: the board controller of both chess panels (games against the computer or a
// friend, and the puzzles). It lays the board out from a level or from the save file, turns taps
// on pieces and cells into selections and moves, plays the moves with their slide, castling, en
// passant and promotion, decides the end of a game, drives the computer's turns and offers undo,
// hints and saving to its panel.
//
// Cells are copies of the `Item` template named "{x}_{y}" under the cells' parent, moved into a
// copy of the `Sum` frame; pieces are copies of the `ChessPiece` template under the pieces'
// parent. Cells and pieces take taps through their EventTriggerListener. The live position is the
// chess state's (ChessContext); the move history and its undo belong to the companion GameHandle.
//
// The side to move is internal white while the side flag (Tools::IsPlayerWhite) equals the
// level's IsPlayerWhite; only friend games flip the flag, once per completed move. The timed
// steps (the move's first frame, the turn after a move, the computer's turn, the delayed results)
// are routines of this component, so they end with it; a new game stops the old game's. Main
// thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "engine/ui/rect_transform.h"
#include "games/chess/board_item_type.h"
#include "games/chess/chess_board_host.h"
#include "games/chess/chess_game_data.h"
#include "games/chess/rules/move_grid.h"
#include "games/chess/user_data.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

#include <array>

namespace hub {
class SubGameBasePanel;
}

namespace games::chess {

class ChessAI;
class GameHandle;
class PiecesViewItem;

class ChessGameBoard : public engine::Behaviour, public ChessBoardHost {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kMoveSeconds = 0.5f;     // a piece's slide
    static constexpr float kTurnDelay = 0.5f;       // a move -> the next turn (and the computer's)
    static constexpr float kResultDelay = 0.5f;     // a finished game -> its published result
    static constexpr float kBoardHight = 50.0f;     // the cells sit this far above the frame's centre
    static constexpr float kTrayGap = 47.0f;        // the trays' distance from the board
    static constexpr float kTrayGap3D = 33.0f;      // the lower tray's extra drop in the 3D style
    static constexpr float kTrayIcon = 47.0f;       // a captured piece's icon
    static constexpr engine::Vector2 kPuzzleCell{178, 161};
    static constexpr engine::Vector2 kGameCell{128, 128};

    ChessGameBoard() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the panel's layout, not owned.
    engine::Ref<GameHandle> m_GameHandle;
    engine::Ref<ChessAI> m_ChessAI;                  // the chess context's opponent when unset
    engine::Ref<engine::SceneObject> Item;           // the cell template (a BoardViewItem)
    engine::Ref<engine::RectTransform> Panel;        // the cells' parent
    engine::Ref<engine::SceneObject> ChessPiece;     // the piece template (a PiecesViewItem)
    engine::Ref<engine::RectTransform> ChessPanel;   // the pieces' parent
    engine::Ref<engine::SceneObject> Sum;            // the board frame template
    engine::Ref<engine::RectTransform> white_View;   // tray of captured internal-white pieces
    engine::Ref<engine::RectTransform> black_View;   // tray of captured internal-black pieces

    // Keeps the panel and sets the chess state up for its game kind: a puzzle for game type
    // ChessPuzzle, against the computer for model Bot, between friends otherwise.
    void Init(hub::SubGameBasePanel& panel);
    // The same without a panel (tests): the game kind from the type and model.
    void Init(hub::GameType type, hub::GameModel model, hub::GameDifficulty difficulty);

    // A new game from the level; a saved game against the computer at this difficulty is restored
    // instead, its file deleted and HasCache sent.
    void CreateGame(const ChessGameData& level);
    // The same level again (restart, play again, try again): deletes any save, sends no HasCache.
    void RestData();

    // Writes the save file of this game against the computer; false when it could not be written
    // (logged, the old file stays).
    bool SaveGame();
    bool CanUndo() const;
    // Takes back the last move and the computer's reply (one record after a stalemate).
    void Undo();
    bool CanHint() const;
    void Hint();
    // The player's choice for the pawn waiting on its last row.
    void Promotion(ChessType type);

    // Taps (the listeners of cells and pieces call them); the computer selects with AI true.
    void SelectItem(engine::SceneObject& object, bool AI);
    void SelectBoardItem(engine::SceneObject& cell);
    // The first piece view on (x, y), or null.
    PiecesViewItem* PosisItem(int x, int y) const;

    // The cell object of (x, y), or null when the level has no such cell.
    engine::SceneObject* Rect(int x, int y) const;
    engine::SceneObject* Frame() const { return NewSum.Get(); }
    PiecesViewItem* Selected() const;
    const MoveGrid& AllowedMoves() const { return allowedMoves; }
    const ChessGameData& Level() const { return jsonData; }
    bool IsSideToMoveWhite() const;
    bool IsUndoing() const { return _undo; }
    // A pawn of the player waits on its last row for the promotion choice.
    bool IsPromoting() const { return SelectItemData && !m_AIPromotion; }
    bool IsPlayingAI() const { return _playingChessAi; }
    bool UsedHint() const { return _usedHint; }
    bool TipsShowing() const { return TipsState; }
    int MoveCount() const { return _MoveCount; }
    int TipsShown() const { return TipsNumber; }
    // No move, reply, undo or result of this board is under way: the chess state is Gaming.
    bool IsIdle() const;

    // ChessBoardHost.
    void GiveBackMove() override;
    bool IsStalemate() const override { return Stalemate; }
    void ClearStalemate() override { Stalemate = false; }
    engine::Transform* CaptureTray(bool white) override;
    void PlayComputerMove(PieceId piece, int x, int y) override;
    void FailState() override;

protected:
    void OnDestroy() override;

private:
    void SetUp(bool create);
    void ResetData();
    void ResetLayout();
    void BuildBoard();
    void CreatePieces();
    void RestorePieces();
    PiecesViewItem* NewPiece(const PiecesItem& item, int sideMode);
    void AddTrayIcon(ChessType type, bool white);
    void ClearTrays();

    bool IsPuzzle() const;
    bool IsFriend() const;
    bool IsBot() const;
    UserData& State() const;
    engine::Vector2 CellPos(int x, int y) const;
    void Deselect(bool keepTips);
    void HighlightMoves(PiecesViewItem& item);
    void StartMove(int x, int y, bool isAI, PiecesViewItem* captured);
    engine::Routine MovItemEnumerator(int X, int Y, bool IsAI, engine::Ref<PiecesViewItem> SelectChess);
    void KingMoveItem(int rookTargetX, PiecesViewItem& rook, PiecesViewItem& king, bool rookSelected);
    void SlideTo(PiecesViewItem& piece, int x, int y);
    void SetCell(PiecesViewItem& piece, int x, int y);
    void Capture(PiecesViewItem& piece);
    void ClearTwoSteps(bool white);

    void RestartTurn();
    engine::Routine MoveState();
    void PlayChessAI();
    engine::Routine PlayChessAIRoutine();

    bool Ascending();
    bool TwoAscending();
    void DoPromotion(ChessType type);
    void Center_PromoteItem(const PiecesItem& item, int colour);
    void CheckAIInDanger();

    bool HasMove(bool white) const;
    bool isCheckmate();
    bool CheckTwoSuccess();
    void Success();
    void AI_Success();
    void AI_Fail(bool fail);
    void Fail();
    void UpdateBattleResult(ChessGameState state);
    engine::Routine Later(float seconds, ChessGameState state);
    engine::Routine HideTraysLater();

    bool TipsProperty();
    void TipsHnadle(int index);
    void TakeBackPass(int pass);
    void AITipsHandle();
    void MarkCell(int x, int y, BoardItemType type) const;

    GameHandle* Handle() const { return m_GameHandle.Get(); }
    ChessAI* AI() const;

    std::array<std::array<engine::Ref<engine::SceneObject>, 8>, 8> _rects;
    MoveGrid allowedMoves;
    ChessGameData jsonData;
    bool m_HasLevel = false;
    int TipsNumber = 0;
    engine::Vector2 _ItemSize = kGameCell;
    int _MoveCount = 0;
    bool _undo = false;  // an undo, or a hint's take-back, runs
    bool _usedHint = false;
    engine::Ref<hub::SubGameBasePanel> _panel;
    hub::GameType m_GameType = hub::GameType::Chess;
    engine::Ref<engine::SceneObject> NewSum;
    engine::Ref<PiecesViewItem> _selectItem;
    engine::RoutineHandle m_Turn;
    engine::RoutineHandle m_ChessAITurn;
    bool _playingChessAi = false;
    bool Stalemate = false;
    engine::Ref<PiecesViewItem> SelectItemData;  // the pawn waiting for its promotion
    bool m_AIPromotion = false;                  // ... the computer's, placed by the turn routine
    bool TipsState = false;
    bool m_Ending = false;  // a result is due: the turn routine no longer returns to Gaming
};

}  // namespace games::chess
