/*
 * Turns a piece's kind, colour and style into a sprite name and fetches that sprite, and maps cell
 * states to face colours. The three picture getters all go through Load, which holds the only
 * state: the optional replacement source and the set of names already reported as missing. Cell
 * colouring is static and uses neither.
 */
#include "games/chess/views/data_handle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "framework/resources/sprite_loader.h"
#include "framework/util/log.h"

#include <array>

namespace games::chess {
namespace {

// Indexed by the numeric value of ChessType, so the order must match the enum. An enumerator
// without an entry here would yield a null pointer, and TypeName does no range check.
constexpr std::array<const char*, kChessTypeCount> kTypeNames = {"King", "Pawn", "Knight", "Bishop", "Rook", "Queen"};

const char* TypeName(ChessType type) { return kTypeNames[static_cast<std::size_t>(type)]; }
const char* SideName(bool white) { return white ? "White" : "Black"; }

// The float divisor avoids integer division, which would turn every channel below 255 into 0; 237
// becomes about 0.93.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

// A white knight gives "Chess2DWhiteKnight" in the flat style and "ChessWhiteKnight" in the shaded
// one.
std::string DataHandle::ChessTextureName(ChessType type, bool isWhite, bool _2D) {
    return std::string(_2D ? "Chess2D" : "Chess") + SideName(isWhite) + TypeName(type);
}

std::string DataHandle::ChiQiziTextureName(ChessType type, bool isWhite) {
    return std::string("ChessMin") + SideName(isWhite) + TypeName(type);
}

std::string DataHandle::FailTextureName(bool white) { return std::string("ChessFail") + SideName(white); }

engine::SpritePtr DataHandle::GetChessTexture(ChessType type, bool isWhite, bool _2D) {
    return Load(ChessTextureName(type, isWhite, _2D));
}

engine::SpritePtr DataHandle::GetChiQiziTexture(ChessType type, bool isWhite) {
    return Load(ChiQiziTextureName(type, isWhite));
}

engine::SpritePtr DataHandle::GetFailTexture(bool white) { return Load(FailTextureName(white)); }

engine::SpritePtr DataHandle::Load(const std::string& name) {
    engine::SpritePtr sprite = m_Source ? m_Source(name) : fw::SpriteLoader::S().GetSpriteByName(name);
    // The name is inserted only after a failed lookup, and insert reports true only the first
    // time, so repeated redraws do not flood the log. The lookup itself is still tried on every
    // call, and the caller receives the null sprite.
    if (!sprite && m_Missing.insert(name).second) fw::Log::e("Chess image " + name + " is missing");
    return sprite;
}

void DataHandle::GetItemTexture(BoardItemType type, engine::Image* mainback, engine::Image* downimage) {
    if (mainback) mainback->Owner().SetActive(true);
    engine::Color face, second;
    switch (type) {
        case BoardItemType::OddNumber: face = Rgb(237, 214, 176), second = Rgb(199, 159, 129); break;
        case BoardItemType::Even: face = Rgb(198, 167, 140), second = Rgb(120, 89, 66); break;
        case BoardItemType::Selected: face = Rgb(26, 178, 54), second = Rgb(61, 149, 97); break;
        case BoardItemType::CanEat:
        case BoardItemType::Checkmate: face = Rgb(233, 63, 63), second = Rgb(198, 85, 85); break;
        case BoardItemType::Hint: face = Rgb(43, 155, 203), second = Rgb(87, 140, 203); break;
        case BoardItemType::Castling: face = Rgb(253, 168, 75), second = Rgb(205, 105, 73); break;
        // Returning here skips the colouring below, since face and second were given no colour;
        // the face has already been made visible.
        default: return;  // CanMove: only the dot, which the cell shows itself
    }
    if (mainback) mainback->SetColor(face);
    if (downimage) downimage->SetColor(second);
}

}  // namespace games::chess
