/*
 * Draws the aim line as a fixed set of dots that are moved and faded each frame, not created and
 * destroyed. Init binds the board and clones the template dot; from then on Update follows the
 * held fruit, measures the distance to the surface and lays out the dots, in that order, because
 * each step uses the result of the one before. The steps share _maxHeight, the surface in the
 * line's local units, and _time, the start of the current scroll cycle.
 */
#include "games/arcade/watermelon/watermelon_dot_line.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "framework/util/color_helper.h"
#include "games/arcade/watermelon/fruit.h"
#include "games/arcade/watermelon/watermelon_board.h"
#include "games/arcade/watermelon/watermelon_rules.h"
#include "hub/time_utilities.h"

namespace games::watermelon {

const engine::TypeInfo& WatermelonDot::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WatermelonDot>("WatermelonDot", &engine::Behaviour::StaticType()).Field("dot", &WatermelonDot::dot);
    return info;
}

void WatermelonDot::UpdateAlpha(float alpha) {
    engine::Image* image = dot.Get();
    if (!image) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

// Keeps the dot's present alpha and ignores the one in `color`, so recolouring the line never
// makes a faded dot appear.
void WatermelonDot::UpdateColor(engine::Color color) {
    engine::Image* image = dot.Get();
    if (!image) return;
    color.a = image->GetColor().a;
    image->SetColor(color);
}

float WatermelonDot::Alpha() const {
    const engine::Image* image = dot.Get();
    return image ? image->GetColor().a : 0;
}

const engine::TypeInfo& WatermelonDotLine::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<WatermelonDotLine>("WatermelonDotLine", &engine::Behaviour::StaticType())
                                             .Field("dot", &WatermelonDotLine::dot);
    return info;
}

// Can be called again: the dots of an earlier call are destroyed with their whole scene objects
// before InitLine appends new ones. InitLine does not clear the list itself, so calling it alone
// would add a second set.
void WatermelonDotLine::Init(WatermelonBoard& board) {
    _board = engine::Ref<WatermelonBoard>(&board);
    for (const engine::Ref<WatermelonDot>& d : _dots) {
        if (d) engine::Destroy(&d->Owner());
    }
    _dots.clear();
    _startY = LineTop;
    InitLine();
}

void WatermelonDotLine::InitLine() {
    const WatermelonDot* original = dot.Get();
    if (original) {
        for (int i = 0; i < kDotCount; ++i) {
            engine::SceneObject& copy = engine::Instantiate(original->Owner(), &Owner(), false);
            copy.SetName("Dot" + std::to_string(i));
            copy.SetActive(true);
            copy.GetTransform().SetLocalScale({1, 1, 1});
            // Dots are one interval apart, from -75 for dot 0 to -75 - 56 * 29 = -1699 for dot 29.
            copy.GetTransform().SetLocalPosition({0, LineTop - DotInterval * static_cast<float>(i), 0});
            WatermelonDot* d = copy.GetComponent<WatermelonDot>();
            if (!d) continue;
            // A new dot stays invisible until UpdateLine gives it an alpha.
            d->UpdateAlpha(0);
            _dots.emplace_back(d);
        }
    }
    _time = hub::TimeUtilities::CurrentTimeMillis();
}

engine::Color WatermelonDotLine::GetLineColor(int level) { return fw::ColorHelper::GetColor(GetLineColorText(level)); }

void WatermelonDotLine::UpdateLineColor(int level) {
    const engine::Color color = GetLineColor(level);
    for (const engine::Ref<WatermelonDot>& d : _dots) {
        if (d) d->UpdateColor(color);
    }
}

void WatermelonDotLine::Update() {
    UpdatePosition();
    UpdateMaxHegiht();
    UpdateLine();
}

void WatermelonDotLine::UpdatePosition() {
    const WatermelonBoard* board = _board.Get();
    const Fruit* held = board ? board->HeldFruit() : nullptr;
    if (!_show || !held) return;
    engine::Transform& t = GetTransform();
    const engine::Vector3 at = t.Position();
    t.SetPosition({held->GetTransform().Position().x, at.y, at.z});
}

// Casts from the line's current x, so it has to follow UpdatePosition. The hit is converted back
// to local space to be comparable with the dots' y. Without a hit the last height stays; the
// initial -10000 lies below every dot.
void WatermelonDotLine::UpdateMaxHegiht() {
    const WatermelonBoard* board = _board.Get();
    if (!_show || !board || !board->HeldFruit()) return;
    const engine::Transform& t = GetTransform();
    const engine::Vector3 probe = t.TransformPoint({0, kProbeDepth, 0});
    if (const std::optional<engine::Vector3> hit = board->SurfaceBelow(probe)) _maxHeight = t.InverseTransformPoint(*hit).y;
}

void WatermelonDotLine::UpdateLine() {
    const std::int64_t now = hub::TimeUtilities::CurrentTimeMillis();
    // The offset grows from 0 to one interval over the cycle: 400 ms in, y is -75 - 28 = -103. At
    // 800 ms it wraps to the start; since each dot then stands where its successor began, the jump
    // is not seen.
    float y = _startY + static_cast<float>(now - _time) / -kScrollMillis * DotInterval;
    if (y <= _startY - DotInterval) {
        _time = now;
        y = _startY;
    }
    // Picks the last dot to show, which fades out as it scrolls, and its resting place c. For a
    // surface at -500: 500 / 56 truncates to 8, index is 6 and c is -75 - 336 = -411. Dots before
    // 6 are opaque, those after it hidden.
    const int index = static_cast<int>(std::abs(_maxHeight) / DotInterval) - 2;
    const float c = -DotInterval * static_cast<float>(index) + LineTop;
    const WatermelonBoard* board = _board.Get();
    const bool visible = _show && board && board->HeldFruit();
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i) {
        WatermelonDot* d = _dots[static_cast<std::size_t>(i)].Get();
        if (!d) continue;
        if (!visible) {
            d->UpdateAlpha(0);
            continue;
        }
        d->GetTransform().SetLocalPosition({0, y, 0});
        const float at = y;
        y -= DotInterval;
        float alpha = 0;
        if (at < _maxHeight) {
            alpha = 0;
        } else if (at > LineTop - DotInterval) {
            alpha = (LineTop - at) / DotInterval;
        } else if (i < index) {
            alpha = 1;
        } else if (i == index) {
            alpha = (c - at) / -DotInterval + 1;
        }
        d->UpdateAlpha(std::clamp(alpha, 0.0f, 1.0f));
    }
}

}  // namespace games::watermelon
