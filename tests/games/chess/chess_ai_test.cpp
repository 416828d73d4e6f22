// The computer opponent with scripted draws: the one-move material search and its order of
// preference, the end of a game it cannot go on with, the live position left as it was, the
// random move (a piece first, then a target, after the think time), the search in check, the
// hint for the player and the search's depth check.
#include "games/chess/chess_ai.h"

#include "games/chess/rules/fen.h"
#include "tests/games/chess/chess_world.h"

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

class ChessAITest : public ChessWorld {
protected:
    // Scripts the shuffle of the search's piece list (its n - 1 indices).
    ScriptedRandomDraw& Shuffle(std::vector<int> indices) {
        auto script = std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::move(indices));
        ScriptedRandomDraw& ref = *script;
        ai->SetShuffleDraw(std::move(script));
        return ref;
    }
    int PieceCount() {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) n += At(x, y) != kNoPiece;
        return n;
    }
    // The computer's move played at once: from, to.
    std::string Played() {
        if (host->played.size() != 1) return "played " + std::to_string(host->played.size()) + " moves";
        const RecordingHost::Played& p = host->played[0];
        const Chessman& piece = Piece(p.piece);
        return SquareName({piece.currentX, piece.currentY}) + "-" + SquareName({p.x, p.y});
    }
};

TEST_F(ChessAITest, TheSearchTakesTheMostValuableCaptureEvenWhenRecaptured) {
    // The queen can take the pawn on a5 in safety or the rook on d2, which the king retakes.
    BuildGame("4k3/8/8/P2q4/8/8/3R4/3K4");
    const ChessBoard before = State().Board();
    Shuffle(KeepOrder(PieceCount()));
    ai->NPCMove(false);
    EXPECT_EQ(Played(), "d5-d2");
    EXPECT_EQ(ai->LastSearch().winningValue, (990 - 960) + 50);
    EXPECT_FALSE(Chess().tools.IsAIPlayerWhite);
    EXPECT_TRUE(State().Board() == before);  // the search ran on a copy
    EXPECT_EQ(handle->Selectobj, At(3, 4));
}

TEST_F(ChessAITest, EqualOutcomesGoToTheFirstPieceInShuffledOrderThenTheFirstTarget) {
    struct Case {
        const char* name;
        const char* fen;
        std::vector<int> shuffle;  // empty: keep the order
        const char* move;
    };
    // Pieces are listed x-major: a1 N, a8 r, e1 K, e8 k, h1 N, h8 r in the first two positions.
    const Case cases[] = {
        {"two equal captures, listed order", "r3k2r/8/8/8/8/8/8/N3K2N", {}, "a8-a1"},
        {"two equal captures, the h8 rook shuffled first", "r3k2r/8/8/8/8/8/8/N3K2N", {1, 4, 3, 2, 1}, "h8-h1"},
        {"no capture: the knight's first target, x then y", "1n2k3/8/8/8/8/8/8/4K3", {}, "b8-a6"},
        {"no capture: the king shuffled first", "1n2k3/8/8/8/8/8/8/4K3", {0, 1}, "e8-d7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildGame(c.fen);
        host->played.clear();
        ScriptedRandomDraw& script = Shuffle(c.shuffle.empty() ? KeepOrder(PieceCount()) : c.shuffle);
        ai->NPCMove(false);
        EXPECT_EQ(Played(), c.move);
        EXPECT_TRUE(script.Exhausted());
    }
}

TEST_F(ChessAITest, MateAndStalemateEndTheGameWithoutAMove) {
    for (const char* fen : {"7k/6Q1/6K1/8/8/8/8/8", "7k/8/6Q1/8/8/8/8/6K1"}) {
        SCOPED_TRACE(fen);
        for (hub::GameDifficulty difficulty : {hub::GameDifficulty::Easy, hub::GameDifficulty::Hard}) {
            BuildGame(fen, difficulty);
            host->played.clear();
            host->fails = 0;
            Shuffle(KeepOrder(PieceCount()));
            ai->OldAIMovePieces();  // in check it searches; without a move it searches as well
            EXPECT_EQ(host->fails, 1);
            EXPECT_TRUE(host->played.empty());
            EXPECT_FALSE(ai->LastSearch().found);
            EXPECT_FALSE(handle->AIFailState);
        }
    }
}

TEST_F(ChessAITest, TheRandomMoveDrawsAPieceThenATargetAndWaitsTheThinkTime) {
    BuildGame("1n2k3/8/8/8/8/8/8/4K3", hub::GameDifficulty::Easy);
    auto draws = std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::vector<int>{1, 2});
    ScriptedRandomDraw& script = *draws;
    ai->SetRandomDraw(std::move(draws));
    handle->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{0.0f}, std::vector<int>{}));
    const float start = engine::Time::TimeSinceStart();
    ai->OldAIMovePieces();
    // The candidates in View_Items order: the knight, then the king; the king's five targets.
    EXPECT_EQ(script.Calls(), (std::vector<std::string>{"Range(0,2)", "Range(0,5)"}));
    EXPECT_TRUE(host->played.empty());
    Step(1.0f);
    EXPECT_EQ(Played(), "e8-e7");
    EXPECT_NEAR(host->played[0].time - start, 0.5f, 2 * kFrame + 1e-4f);
}

TEST_F(ChessAITest, InCheckTheRandomMoveSearchesAndPlaysAtOnce) {
    // The e1 rook checks; the a8 rook cannot help, so the king's first target (x, then y) is taken.
    BuildGame("r3k3/8/8/8/8/8/8/4R1K1", hub::GameDifficulty::Easy);
    ai->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::vector<int>{}));
    Shuffle(KeepOrder(PieceCount()));
    ai->OldAIMovePieces();
    EXPECT_EQ(Played(), "e8-d7");
}

TEST_F(ChessAITest, AHintIsSearchedForThePlayerAndMarked) {
    BuildGame("4k3/8/8/3q4/8/8/8/3RK3");
    Shuffle(KeepOrder(PieceCount()));
    ai->NPCMove(true);
    EXPECT_TRUE(Chess().tools.IsAIPlayerWhite);
    EXPECT_TRUE(handle->AITipsState);
    EXPECT_TRUE(host->played.empty());
    EXPECT_EQ(Cell(3, 0).GetBoardState(), BoardItemType::Hint);
    EXPECT_EQ(Cell(3, 4).GetBoardState(), BoardItemType::Hint);

    // A player without a move gets no hint.
    BuildGame("8/8/8/8/8/1q6/2k5/K7");
    Shuffle(KeepOrder(PieceCount()));
    ai->NPCMove(true);
    EXPECT_FALSE(handle->AITipsState);
    for (const auto& cell : Chess().BoardViewItemList) EXPECT_NE(cell->GetBoardState(), BoardItemType::Hint);
}

TEST_F(ChessAITest, AnUndoAtTheWrongDepthIsLoggedAndTakesNothingBack) {
    ChessSearch search;
    ScriptedRandomDraw keep({}, KeepOrder(3));
    search.Begin(*BoardFromFen("4k3/8/8/8/8/8/8/R3K3"), keep);
    const PieceId rook = search.Board().At(0, 0);
    search.Move(rook, 0, 7, 1);
    search.Undo(2);
    EXPECT_TRUE(m_Capture.Contains("Depth not matched!!!"));
    EXPECT_EQ(search.Board().At(0, 7), rook);
    search.Move(rook, 0, 6, 1);
    search.Undo(1);
    EXPECT_EQ(search.Board().At(0, 7), rook);
    EXPECT_EQ(search.Board().At(0, 6), kNoPiece);
}

}  // namespace
}  // namespace games::chess::test
