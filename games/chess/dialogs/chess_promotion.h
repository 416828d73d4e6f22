#pragma once
// ChessPromotion: the promotion picker of the chess panels. Four choices (rook, knight, bishop,
// queen) and a confirmation; Rook is chosen whenever the picker opens, so confirming at once
// promotes to a rook. Against the computer the choices show the shaded pictures with their
// outline, between friends the flat pictures of the promoting side's colour. The picker does not
// hide itself: its panel does, on OnPromotion. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_button.h"
#include "games/chess/rules/chessman.h"

namespace games::chess {

class ChessPromotion : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kEnterSeconds = 0.3f;

    ChessPromotion() : engine::Behaviour(engine::kHookNone) {}

    // The confirmed choice.
    engine::ListenerList<ChessType> OnPromotion;

    // Parts of the template, not owned.
    engine::Ref<fw::MyButton> rook, knight, bishop, queen, promotion;
    engine::Ref<engine::Image> rookImage, knightImage, bishopImage, queenImage;
    engine::Ref<engine::Image> rookBg, knightBg, bishopBg, queenBg;
    // The backgrounds of an unselected and of the selected choice.
    engine::Color normal{0.93f, 0.90f, 0.84f, 1};
    engine::Color selected{0.98f, 0.76f, 0.24f, 1};

    // Sets the pictures (bot: the shaded white set with outlines; otherwise the flat set of that
    // colour), chooses Rook and plays the entry.
    void Init(bool isWhite, bool bot);
    void OnRookClick() { Choose(ChessType::Rook); }
    void OnKnightClick() { Choose(ChessType::Knight); }
    void OnBishopClick() { Choose(ChessType::Bishop); }
    void OnQueenClick() { Choose(ChessType::Queen); }
    void OnPromotionClick();
    void PlayEnter();
    ChessType Choice() const { return _chessType; }

protected:
    void Awake() override;

private:
    void Choose(ChessType type);
    void UpdateSelect();

    ChessType _chessType = ChessType::Rook;
};

}  // namespace games::chess
