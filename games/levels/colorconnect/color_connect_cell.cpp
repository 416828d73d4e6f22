/*
 * Draws one board cell and the tile beneath it by switching images on and off and tinting them. A
 * cell is first cleared by Init, may then be made an end dot, and from there is repainted through
 * Show whenever the board changes. Both classes come from pools, so their Reset methods must undo
 * whatever play left on the images.
 */
#include "games/levels/colorconnect/color_connect_cell.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace games::colorconnect {
namespace {

void SetShown(engine::Image* image, bool on) {
    if (image) image->Owner().SetActive(on);
}

}  // namespace

const engine::TypeInfo& ColorConnectCell::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ColorConnectCell>("ColorConnectCell", &hub::SquareNode::StaticType())
            .Field("_point", &ColorConnectCell::_point)
            .Field("_displayPoint", &ColorConnectCell::_displayPoint)
            .Field("_topEdge", &ColorConnectCell::_topEdge)
            .Field("_bottomEdge", &ColorConnectCell::_bottomEdge)
            .Field("_leftEdge", &ColorConnectCell::_leftEdge)
            .Field("_rightEdge", &ColorConnectCell::_rightEdge);
    return info;
}

// Leaves colorId alone; SetColorForPoint and the grid's Refresh write it.
void ColorConnectCell::Init() {
    _isHead = false;
    SetShown(_point.Get(), false);
    SetShown(_displayPoint.Get(), false);
    for (engine::Image* segment : Segments()) SetShown(segment, false);
}

void ColorConnectCell::SetColorForPoint(int id, engine::Color color) {
    colorId = id;
    _isHead = true;
    if (engine::Image* point = _point.Get()) {
        point->SetColor(color);
        SetShown(point, true);
    }
}

// Hidden images keep their old tint, which is harmless because the colour is set again before they
// are shown. The end dot is not touched here.
void ColorConnectCell::Show(const std::array<bool, 4>& segments, bool tip, engine::Color color) {
    const auto images = Segments();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        if (segments[i]) images[i]->SetColor(color);
        SetShown(images[i], segments[i]);
    }
    if (engine::Image* dot = _displayPoint.Get()) {
        if (tip) dot->SetColor(color);
        SetShown(dot, tip);
    }
}

void ColorConnectCell::PointBlink() {
    engine::Image* point = _point.Get();
    if (!point) return;
    engine::Transform& t = point->GetTransform();
    // A second blink during the first would otherwise leave two tweens driving the same scale.
    engine::Tweens::KillTweensOf(&t);
    engine::DoScale(t, kBlinkScale, kBlinkSeconds).OnComplete([&t] { engine::DoScale(t, 1.0f, kBlinkSeconds); });
}

void ColorConnectCell::Reset() {
    hub::SquareNode::Reset();
    if (engine::Image* point = _point.Get()) {
        // A blink cut short would leave the pooled tile enlarged, so its tween is ended before the
        // scale goes back to 1.
        engine::Tweens::KillTweensOf(&point->GetTransform());
        point->GetTransform().SetLocalScale({1, 1, 1});
    }
    Init();
}

const engine::TypeInfo& ColorConnectCellBackground::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ColorConnectCellBackground>("ColorConnectCellBackground", &hub::SquareNode::StaticType())
            .Field("_bg", &ColorConnectCellBackground::_bg);
    return info;
}

void ColorConnectCellBackground::Awake() {
    // Records once only: a later call could take a path's highlight for the tile's own colour.
    if (_recorded) return;
    if (engine::Image* bg = _bg.Get()) color = bg->GetColor();
    _recorded = true;
}

void ColorConnectCellBackground::SetColor(engine::Color c) {
    if (engine::Image* bg = _bg.Get()) bg->SetColor(c);
}

void ColorConnectCellBackground::Reset() {
    hub::SquareNode::Reset();
    SetColor(color);
}

}  // namespace games::colorconnect
