/*
 * Shows one cheer message at a time: the plate is sized and coloured, grows from nothing, stays,
 * then shrinks away. ShowEncourage measures through GetPreferredWidth, which also writes the
 * label, and leaves the rest to tweens whose last callback switches the object off. The object's
 * active flag is the whole record of being shown, so Init hides it before the first show.
 */
#include "games/logic/block/block_encourage.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::block {

const engine::TypeInfo& BlockEncourage::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BlockEncourage>("BlockEncourage", &hub::UIComponentBase::StaticType())
                                             .Field("canvasGroup", &BlockEncourage::canvasGroup)
                                             .Field("rect", &BlockEncourage::rect)
                                             .Field("background", &BlockEncourage::background)
                                             .Field("text", &BlockEncourage::text);
    return info;
}

void BlockEncourage::Init(int order) {
    _order = order;
    Owner().SetActive(false);
}

float BlockEncourage::GetPreferredWidth(const std::string& value) {
    fw::MyTMP* label = text.Get();
    if (!label) return kMinWidth;
    label->SetText(value);
    return std::max(kMinWidth, label->PreferredWidth() + kPadding);
}

bool BlockEncourage::Shown() const { return Owner().ActiveSelf(); }

std::string BlockEncourage::Text() const {
    const fw::MyTMP* label = text.Get();
    return label ? label->GetText() : std::string();
}

void BlockEncourage::ShowEncourage(const std::string& value, engine::Color color) {
    engine::Transform& t = GetTransform();
    // A shrink still pending from an earlier show would otherwise hide the banner in the middle of
    // this one.
    engine::Tweens::KillTweensOf(&t);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(group));
        group->SetAlpha(0);
    }
    Owner().SetActive(true);
    if (engine::Image* plate = background.Get()) plate->SetColor(color);
    // A label 450 wide gives max(500, 550) = 550, plus 100 here: a plate 650 wide. One 300 wide
    // gives 500, then 600.
    const float width = GetPreferredWidth(value) + kPadding;
    if (engine::RectTransform* r = rect.Get()) r->SetSizeDelta({width, kHeight});
    t.SetLocalScale({0, 0, 1});
    engine::DoScale(t, 1.0f, kPopSeconds);
    if (group) fw::TweenKit::DoFade(*group, 1, kPopSeconds);
    // Queued right away but held back 0.2 + 0.8 = 1.0 s, so it starts after the stay and hides the
    // object at 1.2 s.
    engine::DoScale(t, 0.0f, kPopSeconds).SetDelay(kPopSeconds + kStaySeconds).OnComplete([this] { Owner().SetActive(false); });
}

}  // namespace games::block
