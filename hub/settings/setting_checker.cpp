/*
 * Keeps an on/off switch's state in _checked and draws it as two bars whose widths trade places,
 * with a knob that moves and changes colour. Init and a click both set the state first and then
 * call UpdateChecker, which derives the whole look from it; only a click tells the listeners.
 */
#include "hub/settings/setting_checker.h"

#include "engine/core/math_json.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "framework/ui/tween_kit.h"
#include "hub/settings/rect_helpers.h"

namespace hub {

const engine::TypeInfo& SettingChecker::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SettingChecker>("SettingChecker", &engine::Behaviour::StaticType())
            .Field("button", &SettingChecker::button)
            .Field("content", &SettingChecker::content)
            .Field("onRect", &SettingChecker::onRect)
            .Field("offRect", &SettingChecker::offRect)
            .Field("dot", &SettingChecker::dot)
            .Field("off", &SettingChecker::off)
            .Field("on", &SettingChecker::on)
            .Field("left", &SettingChecker::left)
            .Field("right", &SettingChecker::right)
            .Field("min", &SettingChecker::min)
            .Field("max", &SettingChecker::max);
    return info;
}

void SettingChecker::Awake() {
    if (engine::Button* b = button.Get()) b->onClick.Add([this] { OnCheckerClick(); });
}

// Shows the value at once and does not invoke OnValueChanged, so setting the starting state does
// not run the listeners.
void SettingChecker::Init(bool value) {
    _checked = value;
    UpdateChecker(false);
}

void SettingChecker::OnCheckerClick() {
    _checked = !_checked;
    UpdateChecker(true);
    // Listeners get the new state as soon as the tweens have been started, without waiting for
    // them to end.
    OnValueChanged.Invoke(_checked);
}

void SettingChecker::UpdateChecker(bool anim) {
    // With min 10 and max 60, checked gives the on bar 60 and the off bar 10; unchecked swaps
    // them.
    const float onWidth = _checked ? max : min;
    const float offWidth = _checked ? min : max;
    const float knobX = _checked ? right : left;
    const engine::Color knobColor = _checked ? on : off;
    if (anim) {
        if (engine::RectTransform* r = onRect.Get()) DoWidth(*r, onWidth, kAnimSeconds);
        if (engine::RectTransform* r = offRect.Get()) DoWidth(*r, offWidth, kAnimSeconds);
        if (engine::Image* d = dot.Get()) {
            engine::DoLocalMoveX(d->Owner().GetTransform(), knobX, kAnimSeconds);
            fw::TweenKit::DoColor(*d, knobColor, kAnimSeconds);
        }
        return;
    }
    if (engine::RectTransform* r = onRect.Get()) SetWidth(*r, onWidth);
    if (engine::RectTransform* r = offRect.Get()) SetWidth(*r, offWidth);
    if (engine::Image* d = dot.Get()) {
        SetLocalX(d->Owner().GetTransform(), knobX);
        d->SetColor(knobColor);
    }
}

}  // namespace hub
