// Piece views: the level colour mapped to the internal side, the picture by drawn colour and
// style, sizes and pivots, the outline in the 3D style only, the second player's pieces turned,
// the mated king's picture and a missing image.
#include "games/chess/views/pieces_view_item.h"

#include "tests/games/chess/chess_world.h"

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

class PiecesViewItemTest : public ChessWorld {
protected:
    static PiecesItem Item(ChessType type, bool isWhite, int x, int y) {
        return {test::Item(x, y), static_cast<int>(type), isWhite};
    }
    static bool Outlined(const PiecesViewItem& view) {
        return view.ChessPiece->Owner().GetComponent<fw::Outline>()->Enabled();
    }
};

TEST_F(PiecesViewItemTest, TheLevelColourBecomesTheInternalSideAndTheDrawnColour) {
    struct Case {
        int mode;
        bool isPlayerWhite;
        bool levelWhite;
        bool internalWhite;
        const char* picture;  // in a puzzle
    };
    const Case cases[] = {
        {-1, true, true, true, "ChessWhiteRook"},    {-1, true, false, false, "ChessBlackRook"},
        {-1, false, false, true, "ChessBlackRook"},  {-1, false, true, false, "ChessWhiteRook"},
        {1, false, false, false, "ChessWhiteRook"},  {0, true, true, false, "ChessBlackRook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.isPlayerWhite ? " player white" : " player black") +
                     (c.levelWhite ? " level white" : " level black"));
        BuildPuzzle("8/8/8/8/8/8/8/8", c.isPlayerWhite);
        PiecesViewItem& view = AddPiece(Item(ChessType::Rook, c.levelWhite, 2, 3), c.mode);
        EXPECT_EQ(view._isWhite, c.internalWhite);
        EXPECT_EQ(view.ISAIPieces, !c.internalWhite);
        ASSERT_NE(view.m_Chessman, kNoPiece);
        EXPECT_EQ(Piece(view.m_Chessman).isWhite, c.internalWhite);
        EXPECT_EQ(At(2, 3), view.m_Chessman);
        EXPECT_EQ(Picture(view), c.picture);
        EXPECT_EQ(view.bottom->AnchoredPosition(), (engine::Vector2{2 * kCell, 3 * kCell}));
    }
}

TEST_F(PiecesViewItemTest, StylesSizeTurnAndOutlineThePicture) {
    // A puzzle: 3D, 124 x 1.55, the raised pivot, outlined.
    BuildPuzzle("8/8/8/8/8/8/8/4K3");
    PiecesViewItem& puzzleKing = ViewAt(4, 0);
    EXPECT_EQ(puzzleKing.rect->SizeDelta(), (engine::Vector2{124 * 1.55f, 124 * 1.55f}));
    EXPECT_EQ(puzzleKing.bottom->SizeDelta(), puzzleKing.rect->SizeDelta());
    EXPECT_EQ(puzzleKing.rect->Pivot(), (engine::Vector2{0.5f, 0.252f}));
    EXPECT_TRUE(Outlined(puzzleKing));

    // Against the computer: 3D at 1.2, drawn in the colour the player chose for internal white.
    BuildGame("4k3/8/8/8/8/8/8/4K3");
    EXPECT_EQ(ViewAt(4, 0).rect->SizeDelta(), (engine::Vector2{124 * 1.2f, 124 * 1.2f}));
    EXPECT_EQ(Picture(ViewAt(4, 0)), "ChessWhiteKing");
    State().UserSelectPrcesWhite = false;
    Chess().dispatcher.DispatchMessage(ECustomMessageType::RefreshPiecesImage);
    EXPECT_EQ(Picture(ViewAt(4, 0)), "ChessBlackKing");
    EXPECT_EQ(Picture(ViewAt(4, 7)), "ChessWhiteKing");

    // Between friends: flat pictures of the cell size, centred, no outline, black turned over.
    State().PlayTwoPlayerGame();
    State()._ItemSizeX = 128;
    State()._ItemSizeY = 120;
    State().UserSelectPrcesWhite = true;
    Build(LevelFromFen("4k3/8/8/8/8/8/8/4K3"));
    PiecesViewItem& white = ViewAt(4, 0);
    PiecesViewItem& black = ViewAt(4, 7);
    EXPECT_EQ(Picture(white), "Chess2DWhiteKing");
    EXPECT_EQ(white.rect->SizeDelta(), (engine::Vector2{128, 120}));
    EXPECT_EQ(white.rect->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(Outlined(white));
    EXPECT_NEAR(white.ChessPiece->Owner().GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(black.ChessPiece->Owner().GetTransform().LocalEulerAngles().z, 180.0f, 1e-3f);
}

TEST_F(PiecesViewItemTest, TheMatedKingAndAMissingImage) {
    BuildPuzzle("4k3/8/8/8/8/8/8/4K3", false);
    // The player holds black: the level's black king is internal white, drawn black.
    ViewAt(4, 7).FailTexture();
    EXPECT_EQ(Picture(ViewAt(4, 7)), "ChessFailBlack");
    ViewAt(4, 0).FailTexture();
    EXPECT_EQ(Picture(ViewAt(4, 0)), "ChessFailWhite");

    missing = {"ChessBlackQueen"};
    PiecesViewItem& queen = AddPiece(Item(ChessType::Queen, false, 0, 0));  // internal white, drawn black
    AddPiece(Item(ChessType::Queen, false, 1, 0));
    EXPECT_EQ(Picture(queen), "");
    EXPECT_EQ(m_Capture.Count("Chess image ChessBlackQueen is missing"), 1);
}

TEST_F(PiecesViewItemTest, APieceOffTheBoardIsLoggedAndLeftWithoutALivePiece) {
    ChessGameData level = LevelFromFen("8/8/8/8/8/8/8/8");
    level.Size = test::Item(3, 3);
    State().PlayGame(hub::GameDifficulty::Easy);
    Build(level);
    PiecesViewItem& view = AddPiece(Item(ChessType::Pawn, true, 6, 6));
    EXPECT_EQ(view.m_Chessman, kNoPiece);
    EXPECT_TRUE(m_Capture.Contains("off the board"));
}

}  // namespace
}  // namespace games::chess::test
