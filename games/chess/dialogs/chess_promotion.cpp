/*
 * Lets the player pick a piece and reports the pick only on confirmation. Init prepares pictures,
 * default choice and entry for each opening; the four choice buttons then only change _chessType
 * and recolour the backgrounds, as often as the player likes. The confirm button passes the
 * current choice to the listeners. Parts missing from the template are skipped.
 */
#include "games/chess/dialogs/chess_promotion.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "framework/ui/outline.h"
#include "games/chess/chess_context.h"

namespace games::chess {

const engine::TypeInfo& ChessPromotion::StaticType() {
    // Built on the first call and shared afterwards, so every caller gets the same object.
    static const engine::TypeInfo info = engine::TypeInfo::Make<ChessPromotion>("ChessPromotion", &engine::Behaviour::StaticType())
                                             .Field("rook", &ChessPromotion::rook)
                                             .Field("knight", &ChessPromotion::knight)
                                             .Field("bishop", &ChessPromotion::bishop)
                                             .Field("queen", &ChessPromotion::queen)
                                             .Field("promotion", &ChessPromotion::promotion)
                                             .Field("rookImage", &ChessPromotion::rookImage)
                                             .Field("knightImage", &ChessPromotion::knightImage)
                                             .Field("bishopImage", &ChessPromotion::bishopImage)
                                             .Field("queenImage", &ChessPromotion::queenImage)
                                             .Field("rookBg", &ChessPromotion::rookBg)
                                             .Field("knightBg", &ChessPromotion::knightBg)
                                             .Field("bishopBg", &ChessPromotion::bishopBg)
                                             .Field("queenBg", &ChessPromotion::queenBg)
                                             .Field("normal", &ChessPromotion::normal)
                                             .Field("selected", &ChessPromotion::selected);
    return info;
}

void ChessPromotion::Awake() {
    // Ties one button to one member function; a button the template lacks is left out, and
    // AddUnique prevents a double registration.
    const auto add = [this](const engine::Ref<fw::MyButton>& button, void (ChessPromotion::*handler)()) {
        if (fw::MyButton* b = button.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, handler));
    };
    add(rook, &ChessPromotion::OnRookClick);
    add(knight, &ChessPromotion::OnKnightClick);
    add(bishop, &ChessPromotion::OnBishopClick);
    add(queen, &ChessPromotion::OnQueenClick);
    add(promotion, &ChessPromotion::OnPromotionClick);
}

void ChessPromotion::Init(bool isWhite, bool bot) {
    DataHandle& images = ChessContext::S().dataHandle;
    const std::pair<engine::Image*, ChessType> pictures[] = {{rookImage.Get(), ChessType::Rook},
                                                             {knightImage.Get(), ChessType::Knight},
                                                             {bishopImage.Get(), ChessType::Bishop},
                                                             {queenImage.Get(), ChessType::Queen}};
    for (const auto& [image, type] : pictures) {
        if (!image) continue;
        // Against the computer isWhite is ignored and the white set is used. Between friends it
        // selects the colour: isWhite false with bot false gives the flat black pictures.
        image->SetSprite(bot ? images.GetChessTexture(type, true, false) : images.GetChessTexture(type, isWhite, true));
        // Set in both directions, so an outline switched on for a game against the computer is
        // switched off again when the same picker opens between friends.
        if (auto* outline = image->Owner().GetComponent<fw::Outline>()) outline->SetEnabled(bot);
    }
    // Resets the choice left from an earlier opening and repaints the backgrounds with it.
    Choose(ChessType::Rook);
    PlayEnter();
}

void ChessPromotion::Choose(ChessType type) {
    // The field must change before UpdateSelect, which compares each background with it.
    _chessType = type;
    UpdateSelect();
}

void ChessPromotion::UpdateSelect() {
    const std::pair<engine::Image*, ChessType> backgrounds[] = {{rookBg.Get(), ChessType::Rook},
                                                                {knightBg.Get(), ChessType::Knight},
                                                                {bishopBg.Get(), ChessType::Bishop},
                                                                {queenBg.Get(), ChessType::Queen}};
    for (const auto& [image, type] : backgrounds) {
        // All four are painted on every change, so the previous choice loses its highlight without
        // being remembered. After a change from Rook to Queen, rookBg gets the normal colour and
        // queenBg the selected one.
        if (image) image->SetColor(type == _chessType ? selected : normal);
    }
}

// The choice stays as it is after confirming, and a further click reports it again while the
// picker is visible.
void ChessPromotion::OnPromotionClick() { OnPromotion.Invoke(_chessType); }

void ChessPromotion::PlayEnter() {
    engine::Transform& t = GetTransform();
    // The scale is set to zero first, since a picker opened before would otherwise already stand
    // at full size and show no growth.
    t.SetLocalScale({0, 0, 1});
    engine::DoScale(t, 1.0f, kEnterSeconds);
}

}  // namespace games::chess
