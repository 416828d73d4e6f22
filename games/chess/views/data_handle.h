#pragma once
// The chess board's images and cell colours. Piece pictures come in two styles: the shaded 3D
// style (puzzles and games against the computer) and the flat 2D style (games between friends);
// besides them the mated kings and the small capture-tray icons. They are PNG sprites of the
// chess bundle, looked up by name (ChessWhiteKing, Chess2DBlackPawn, ChessFailWhite,
// ChessMinBlackQueen ...); a missing one logs an error once and leaves the picture empty.

#include "engine/render/sprite.h"
#include "games/chess/board_item_type.h"
#include "games/chess/rules/chessman.h"

#include <functional>
#include <set>
#include <string>

namespace engine {
class Image;
}

namespace games::chess {

class DataHandle {
public:
    // Where sprites come from: the sprite loader by name unless a test sets another source.
    using SpriteSource = std::function<engine::SpritePtr(const std::string& name)>;
    void SetSpriteSource(SpriteSource source) { m_Source = std::move(source); }

    // The piece picture of that kind in its drawn colour, of the 2D style or the 3D one.
    engine::SpritePtr GetChessTexture(ChessType type, bool isWhite, bool _2D);
    // The capture-tray icon of that kind and colour.
    engine::SpritePtr GetChiQiziTexture(ChessType type, bool isWhite);
    // The mated king of that drawn colour.
    engine::SpritePtr GetFailTexture(bool white);

    // The sprite names (tests and the sprite descriptions use them).
    static std::string ChessTextureName(ChessType type, bool isWhite, bool _2D);
    static std::string ChiQiziTextureName(ChessType type, bool isWhite);
    static std::string FailTextureName(bool white);

    // Shows the face and colours it and the second face by the cell state; CanMove and values
    // outside the table change nothing further. Either image may be missing.
    static void GetItemTexture(BoardItemType type, engine::Image* mainback, engine::Image* downimage);

private:
    engine::SpritePtr Load(const std::string& name);

    SpriteSource m_Source;
    std::set<std::string> m_Missing;  // names already reported
};

}  // namespace games::chess
