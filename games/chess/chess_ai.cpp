/*
 * Turns a search result or a random draw into calls on GameHandle, which carries the decision out.
 * Both entry points read the live board through the chess context, and the random one falls back
 * to the search when the king is in check or no piece can move. SetObject names the piece and
 * target before the handler that uses them is called.
 */
#include "games/chess/chess_ai.h"

#include "games/chess/chess_context.h"
#include "games/chess/game_handle.h"
#include "games/chess/rules/chess_rules.h"
#include "games/chess/views/pieces_view_item.h"
#include "games/common/engine_random_draw.h"
#include "games/common/process_random_draw.h"

namespace games::chess {

const engine::TypeInfo& ChessAI::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ChessAI>("ChessAI", &engine::Behaviour::StaticType())
                                             .Field("_GameHandle", &ChessAI::_GameHandle);
    return info;
}

ChessAI::ChessAI()
    : engine::Behaviour(engine::kHookNone),
      m_Shuffle(std::make_unique<ProcessRandomDraw>()),
      m_Random(std::make_unique<EngineRandomDraw>()) {}

ChessAI::~ChessAI() = default;

// The component that wakes last becomes the current opponent.
void ChessAI::Awake() { ChessContext::S().chessAI = this; }

void ChessAI::SetShuffleDraw(std::unique_ptr<RandomDraw> random) {
    // Null is ignored, so the source stays valid; NPCMove uses it without a test.
    if (random) m_Shuffle = std::move(random);
}

void ChessAI::SetRandomDraw(std::unique_ptr<RandomDraw> random) {
    if (random) m_Random = std::move(random);
}

void ChessAI::NPCMove(bool tips) {
    ChessContext& chess = ChessContext::S();
    chess.tools.IsAIPlayerWhite = tips;
    TipsState = tips;
    m_Search.Begin(chess.userData.Board(), *m_Shuffle);
    // Stored before the handle is tested, so LastSearch is up to date even without a companion.
    m_Last = m_Search.Search(tips);
    GameHandle* handle = _GameHandle.Get();
    if (!handle) return;
    if (tips) {
        // The handler below runs whether or not a move was found; this flag tells it which, and
        // SetObject is skipped when there is nothing to mark.
        handle->AITipsState = m_Last.found;
        if (m_Last.found) handle->SetObject(m_Last.piece, m_Last.moveX, m_Last.moveY);
        handle->UserTips_Handle();
        return;
    }
    if (m_Last.found) {
        handle->SetObject(m_Last.piece, m_Last.moveX, m_Last.moveY);
        handle->AiState_Handle(m_Last.piece, m_Last.moveX, m_Last.moveY);
        return;
    }
    // Raised only around FailState, which must read it during the call to know that the computer
    // is the side that cannot go on.
    handle->AIFailState = true;
    handle->FailState();
    handle->AIFailState = false;
}

void ChessAI::OldAIMovePieces() {
    ChessContext& chess = ChessContext::S();
    const ChessBoard& board = chess.userData.Board();
    const PieceId king = board.BlackKing();
    // A board without a black king skips the check test and goes on to the random move.
    if (king != kNoPiece && InDanger(board, king)) {
        NPCMove(false);
        return;
    }
    std::vector<PieceId> candidates;
    for (const engine::Ref<PiecesViewItem>& view : chess.View_Items) {
        if (!view || view->_isWhite) continue;
        const PieceId id = view->m_Chessman;
        if (id == kNoPiece || !board.OnBoard(id)) continue;
        // Only pieces with a move get in, so targets below is never empty and both index draws
        // have a valid range.
        if (PossibleMoves(board, id).Any()) candidates.push_back(id);
    }
    if (candidates.empty()) {
        NPCMove(false);
        return;
    }
    // With two candidates, one having 1 move and the other 10, uniform draws give that single move
    // 1/2 and each of the ten 1/20.
    const PieceId piece = candidates[static_cast<std::size_t>(m_Random->Range(0, static_cast<int>(candidates.size())))];
    std::vector<std::pair<int, int>> targets;
    PossibleMoves(board, piece).ForEach([&](int x, int y) { targets.emplace_back(x, y); });
    const auto [x, y] = targets[static_cast<std::size_t>(m_Random->Range(0, static_cast<int>(targets.size())))];
    GameHandle* handle = _GameHandle.Get();
    if (!handle) return;
    // The think time starts first; the handler without arguments then works with the move
    // SetObject has just stored.
    handle->Aistate_Start(false);
    handle->SetObject(piece, x, y);
    handle->AiState_Handle();
}

}  // namespace games::chess
