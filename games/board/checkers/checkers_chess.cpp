/*
 * Keeps a piece's point, side and king flag, and shows them through image colours, two objects
 * switched on and off, and the scale of its transform. Init has to come first and leaves the piece
 * at scale 0, so it stays invisible until an animation scales it up. The animations share that one
 * scale, so each kills the running tweens before it starts its own.
 */
#include "games/board/checkers/checkers_chess.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::checkers {
namespace {

void Show(engine::Image* image, bool on) {
    if (image) image->Owner().SetActive(on);
}

}  // namespace

const engine::TypeInfo& CheckersChess::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<CheckersChess>("CheckersChess", &engine::UIBehaviour::StaticType())
                                             .Field("chess", &CheckersChess::chess)
                                             .Field("gear", &CheckersChess::gear)
                                             .Field("crown", &CheckersChess::crown)
                                             .Field("black", &CheckersChess::black)
                                             .Field("white", &CheckersChess::white)
                                             .Field("crownBlock", &CheckersChess::crownBlock)
                                             .Field("crownWhite", &CheckersChess::crownWhite);
    return info;
}

// Makes a man whatever the piece was before, so a king needs UpdateToKing after this call.
void CheckersChess::Init(int x, int y, bool isWhite) {
    _x = x;
    _y = y;
    _isWhite = isWhite;
    _isKing = false;
    if (engine::Image* image = chess.Get()) image->SetColor(isWhite ? white : black);
    if (engine::Image* image = crown.Get()) image->SetColor(isWhite ? crownWhite : crownBlock);
    Show(gear.Get(), false);
    Show(crown.Get(), false);
    GetTransform().SetLocalScale({0, 0, 1});
}

void CheckersChess::UpdatePoint(int x, int y) {
    _x = x;
    _y = y;
}

// Point, side, colours and scale stay as they are; only the rank and the two markers go back.
void CheckersChess::Reset() {
    _isKing = false;
    Show(gear.Get(), false);
    Show(crown.Get(), false);
}

void CheckersChess::UpdateToKing() {
    _isKing = true;
    Show(crown.Get(), true);
}

void CheckersChess::ShowCanEat() { Show(gear.Get(), true); }
void CheckersChess::HideCanEat() { Show(gear.Get(), false); }

bool CheckersChess::CanEatShown() const {
    const engine::Image* image = gear.Get();
    return image && image->Owner().ActiveSelf();
}

bool CheckersChess::CrownShown() const {
    const engine::Image* image = crown.Get();
    return image && image->Owner().ActiveSelf();
}

void CheckersChess::PlayEnterAnim() {
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t);
    fw::TweenKit::DoScaleFromTo(t, 0, 1.1f, kEnterSeconds);
    // The delay equals the first tween's length, so the two run one after the other: up to 1.1 by
    // 0.2 s, back to 1 by 0.4 s. Without it both would drive the scale at once.
    engine::DoScale(t, 1, kEnterSeconds).SetDelay(kEnterSeconds);
}

void CheckersChess::PlaySelectAnim() {
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t);
    fw::TweenKit::DoScaleFromTo(t, 1, 1.1f, kSelectSeconds);
    engine::DoScale(t, 1, kSelectSeconds).SetDelay(kSelectSeconds);
}

void CheckersChess::PlayEatChessAnim() {
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t);
    // A killed tween can leave the scale anywhere between its ends, so the shrink starts from full
    // size.
    t.SetLocalScale({1, 1, 1});
    // Only the scale changes: after 0.3 s the object still exists at size 0, and removing it is
    // left to the caller.
    engine::DoScale(t, 0, kEatSeconds).SetDelay(kEatDelay);
}

void CheckersChess::OnPointerClick(engine::PointerEventData& /*e*/) { OnChessClick.Invoke(this); }

}  // namespace games::checkers
