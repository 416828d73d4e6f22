/*
 * Draws one tile of the number puzzle and animates it. Two transforms are tweened separately: the
 * image's scale for hiding, and the tile's own position for slides. A tile taken from the pool
 * goes through Reset, Init and Show in that order, and each slide through StartMove, EndMove and
 * EndMoveAnim.
 */
#include "games/logic/numberpuzzle/number_puzzle_item.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::numberpuzzle {

const engine::TypeInfo& NumberPuzzleItem::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<NumberPuzzleItem>("NumberPuzzleItem", &hub::NodeBase::StaticType())
            .Field("bg", &NumberPuzzleItem::bg)
            .Field("number", &NumberPuzzleItem::number);
    return info;
}

void NumberPuzzleItem::StopTweens() {
    if (engine::Image* image = bg.Get()) engine::Tweens::KillTweensOf(&image->GetTransform());
}

bool NumberPuzzleItem::ImageShown() const {
    const engine::Image* image = bg.Get();
    return image && image->Owner().ActiveSelf();
}

void NumberPuzzleItem::Init(int value, int n) {
    num = value;
    // On a board of edge 3 the values run from 1 to 9, and 9 is the blank.
    isEmpty = value == n * n;
    right = NumberPuzzleGame::Home(value, n);
    if (fw::MyTMP* text = number.Get()) text->SetText(isEmpty ? std::string() : std::to_string(value));
    if (isEmpty) {
        if (engine::Image* image = bg.Get()) image->Owner().SetActive(false);
    }
}

void NumberPuzzleItem::Reset() {
    hub::NodeBase::Reset();
    isEmpty = false;
    StopTweens();
    engine::Tweens::KillTweensOf(&GetTransform());
    if (fw::MyTMP* text = number.Get()) text->SetText("");
    if (engine::Image* image = bg.Get()) {
        image->GetTransform().SetLocalScale({0, 0, 1});
        image->Owner().SetActive(false);
    }
}

void NumberPuzzleItem::Show() {
    // A shrink left over from Hide would otherwise pull the scale back to 0 after it is set to 1.
    StopTweens();
    if (engine::Image* image = bg.Get()) {
        image->GetTransform().SetLocalScale({1, 1, 1});
        image->Owner().SetActive(!isEmpty);
    }
    hub::NodeBase::Show();
}

void NumberPuzzleItem::Hide() {
    StopTweens();
    if (engine::Image* image = bg.Get()) fw::TweenKit::DoScale(image->GetTransform(), 0, kHideSeconds);
}

void NumberPuzzleItem::StartMove() { _originPos = GetTransform().LocalPosition(); }

void NumberPuzzleItem::EndMove(int direction) { posIndex = NumberPuzzleGame::Moved(posIndex, direction); }

// The target is counted from the position StartMove stored, not from the current one, so StartMove
// has to run first. With a start at x = 100 and an offset of -80 the tile ends at x = 20.
engine::Task<> NumberPuzzleItem::EndMoveAnim(engine::Vector2 offset, engine::CancellationToken token) {
    engine::Transform& t = GetTransform();
    engine::Tweens::KillTweensOf(&t);
    const engine::Tween glide =
        engine::DoLocalMove(t, {_originPos.x + offset.x, _originPos.y + offset.y, _originPos.z}, kGlideSeconds);
    co_await glide.AwaitCompletion(token);
}

}  // namespace games::numberpuzzle
