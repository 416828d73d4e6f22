#pragma once
// ChessAI: the computer opponent of the chess panels. It plays internal black against the player
// and in puzzles, and finds the move a hint suggests to the player in games. NPCMove searches one
// move deep (chess_search.h) on a copy of the live board and hands the outcome to the move
// history companion (GameHandle): the move to play at once, the hint cells to mark, or the end of
// a game the computer cannot go on with. OldAIMovePieces plays a random legal move after a think
// time instead: a piece first, then one of its targets, so a piece with one move is as likely to
// move as one with ten; in check, or without a legal move, it searches.
//
// The search runs synchronously inside the caller's frame. The list shuffle draws from the
// process-wide generator, the random move's piece and target from the engine's source; tests
// script both. The chess context names the current opponent. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "games/chess/chess_search.h"
#include "games/common/random_draw.h"

#include <memory>
#include <utility>
#include <vector>

namespace games::chess {

class GameHandle;

class ChessAI : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    ChessAI();
    ~ChessAI() override;

    // The move history companion the decisions go to; part of the panel, not owned.
    engine::Ref<GameHandle> _GameHandle;

    // tips false: the computer's own move; true: a hint for the player (the search plays white).
    void NPCMove(bool tips);
    // The random move of the computer's turn.
    void OldAIMovePieces();

    // The draws of the list shuffle and of the random move (tests script them).
    void SetShuffleDraw(std::unique_ptr<RandomDraw> random);
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    // The last search's outcome.
    const SearchResult& LastSearch() const { return m_Last; }
    bool TipsState = false;

protected:
    void Awake() override;

private:
    ChessSearch m_Search;
    SearchResult m_Last;
    std::unique_ptr<RandomDraw> m_Shuffle;
    std::unique_ptr<RandomDraw> m_Random;
};

}  // namespace games::chess
