/*
 * Keeps the state of one cell in three flags (opened, has a ship, destroyed) and turns it into
 * colours, scales and marks. OpenItem and PlayDesotryAnim set the flags during a battle,
 * UpdateSelfTurn reads them to choose the alphas for the current turn, and Reset clears them and
 * undoes the visual changes so that the cell can serve another game. The placement tints only
 * recolour the image and leave the flags alone.
 */
#include "games/versus/seabattle/sea_battle_item.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/tween_kit.h"

namespace games::seabattle {
namespace {

void ShowMark(engine::Image* mark, bool on) {
    if (mark) mark->Owner().SetActive(on);
}

}  // namespace

const engine::TypeInfo& SeaBattleItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SeaBattleItem>("SeaBattleItem", &hub::NodeBase::StaticType())
                                             .Field("image", &SeaBattleItem::image)
                                             .Field("empty", &SeaBattleItem::empty)
                                             .Field("bomb", &SeaBattleItem::bomb)
                                             .Field("normal", &SeaBattleItem::normal)
                                             .Field("putRed", &SeaBattleItem::putRed)
                                             .Field("putBlue", &SeaBattleItem::putBlue)
                                             .Field("green", &SeaBattleItem::green)
                                             .Field("red", &SeaBattleItem::red);
    return info;
}

// The alpha stored in the colour is ignored in favour of the argument, so callers that want the
// template's own alpha pass it in, as the red and green tints do.
void SeaBattleItem::SetImage(engine::Color c, float alpha) {
    if (engine::Image* img = image.Get()) img->SetColor({c.r, c.g, c.b, alpha});
}

void SeaBattleItem::Init(bool redSide) {
    _red = redSide;
    Reset();
}

void SeaBattleItem::Reset() {
    _opened = _hasShip = _destory = false;
    CG().SetAlpha(1);
    if (engine::Image* img = image.Get()) {
        // A shrink still running from OpenItem would go on writing the scale after it is set back
        // to 1, so it is killed first.
        engine::Tweens::KillTweensOf(&img->GetTransform(), false);
        img->Owner().SetActive(true);
        img->GetTransform().SetLocalScale({1, 1, 1});
    }
    ShowMark(empty.Get(), false);
    ShowMark(bomb.Get(), false);
    UpdateToNormal(0.7f);
}

void SeaBattleItem::UpdateToNormal(float alpha) { SetImage(normal, alpha); }
void SeaBattleItem::UpdateToRed() { SetImage(red, red.a); }
void SeaBattleItem::UpdateToGreen() { SetImage(green, green.a); }
void SeaBattleItem::UpdateToPink() { SetImage(_red ? putRed : putBlue, 1); }

void SeaBattleItem::UpdateEmptyAlpha(float alpha) {
    if (engine::Image* mark = empty.Get()) mark->SetColor({0, 0, 0, alpha});
}

void SeaBattleItem::UpdateSelfTurn(bool self) {
    // The ship's cell stays invisible whoever's turn it is, and the early return leaves the hit
    // mark's alpha as it was.
    if (_destory) {
        UpdateToNormal(0);
        return;
    }
    const float a = self ? 0.2f : 0.7f;
    // An unshot cell gets 0.2 on its own side's turn and 0.7 otherwise, a hit cell 0.4 and 0.9. A
    // missed cell's image has already faded away, so there the 0.2 or 0.7 goes to the miss mark
    // instead.
    if (!_opened) {
        UpdateToNormal(a);
    } else if (_hasShip) {
        UpdateToNormal(self ? 0.4f : 0.9f);
    } else {
        UpdateEmptyAlpha(a);
    }
    if (engine::Image* mark = bomb.Get()) {
        // Only the alpha changes, so the mark keeps its colour. This also runs while the mark is
        // hidden, and OpenItem sets no alpha, so a mark shown later appears with the value left
        // here.
        engine::Color c = mark->GetColor();
        c.a = self ? 0.4f : 1;
        mark->SetColor(c);
    }
}

void SeaBattleItem::OpenItem(bool hit) {
    // Both flags are set before any drawing, because the next UpdateSelfTurn picks its branch from
    // them.
    _opened = true;
    _hasShip = hit;
    if (!hit) {
        if (engine::Image* mark = empty.Get()) {
            ShowMark(mark, true);
            UpdateEmptyAlpha(0.4f);
            // The mark may still have full scale from an earlier game, so it is put to zero for
            // the tween to grow it from nothing.
            mark->GetTransform().SetLocalScale({0, 0, 1});
            engine::DoScale(mark->GetTransform(), 1, kMarkSeconds).SetLink(mark->Owner());
        }
        // The image ends at scale 0 and alpha 0 but its object stays active; Reset restores both
        // for the next game.
        if (engine::Image* img = image.Get()) {
            engine::DoScale(img->GetTransform(), 0, kMarkSeconds).SetLink(img->Owner());
            fw::TweenKit::DoFade(*img, 0, kMarkSeconds).SetLink(img->Owner());
        }
        return;
    }
    UpdateToNormal(0.9f);
    if (engine::Image* mark = bomb.Get()) {
        ShowMark(mark, true);
        mark->GetTransform().SetLocalScale({0, 0, 1});
        engine::DoScale(mark->GetTransform(), 1, kMarkSeconds).SetLink(mark->Owner());
    }
}

void SeaBattleItem::PlayDesotryAnim() {
    // The flag makes later UpdateSelfTurn calls hold the image at alpha 0 until Reset; the drop
    // itself is immediate, without a tween.
    _destory = true;
    SetImage(normal, 0);
}

void SeaBattleItem::UpdateSortingOrder(int order) {
    engine::Image* mark = bomb.Get();
    engine::Canvas* canvas = mark ? mark->Owner().GetComponent<engine::Canvas>() : nullptr;
    // The order belongs to a canvas on the hit mark's own object; without one the call changes
    // nothing.
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

engine::Vector2 SeaBattleItem::GetItemSize() const {
    const std::array<engine::Vector3, 4> c = RectT().WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Taking the extremes keeps the size positive when the cell is turned: corners at x 4 and 1
    // and y 3 and 1 give 3 by 2 in whatever order they come.
    for (const engine::Vector3& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x1 - x0, y1 - y0};
}

bool SeaBattleItem::CheckTouchedShip(engine::Vector3 point) const {
    const std::array<engine::Vector3, 4> c = RectT().WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const engine::Vector3& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // Depth is ignored, and since edges count, a point on the border of two neighbouring cells is
    // inside both.
    return point.x >= x0 && point.x <= x1 && point.y >= y0 && point.y <= y1;
}

}  // namespace games::seabattle
