#pragma once
// Small moves of the settings widgets' rectangles: tweens of the size-delta width or height (the
// other kept), linked to the rectangle so that they die with it, and their immediate forms.

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace hub {

inline engine::Tween DoWidth(engine::RectTransform& rect, float width, float seconds) {
    return engine::Tweens::To<float>(
        rect, [&rect] { return rect.SizeDelta().x; }, [&rect](float w) { rect.SetSizeDelta({w, rect.SizeDelta().y}); },
        width, seconds);
}

inline engine::Tween DoHeight(engine::RectTransform& rect, float height, float seconds) {
    return engine::Tweens::To<float>(
        rect, [&rect] { return rect.SizeDelta().y; }, [&rect](float h) { rect.SetSizeDelta({rect.SizeDelta().x, h}); },
        height, seconds);
}

inline void SetWidth(engine::RectTransform& rect, float width) { rect.SetSizeDelta({width, rect.SizeDelta().y}); }
inline void SetHeight(engine::RectTransform& rect, float height) { rect.SetSizeDelta({rect.SizeDelta().x, height}); }

// Local x set at once (y and z kept).
inline void SetLocalX(engine::Transform& t, float x) {
    engine::Vector3 p = t.LocalPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

}  // namespace hub
