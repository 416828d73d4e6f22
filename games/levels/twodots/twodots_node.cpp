/*
 * Binds the dot to its child image and text on the first colouring, then plays its two animations
 * as tweens. SetColor is the call that looks the children up; GetColor, Dap and Reset only read
 * the stored references and do without them. Dap scales the child image while ScaleShow scales the
 * dot itself, so either can run without cancelling the other.
 */
#include "games/levels/twodots/twodots_node.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/tween_kit.h"

namespace games::twodots {

const engine::TypeInfo& TwodotsNode::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<TwodotsNode>("TwodotsNode", &hub::UIComponentBase::StaticType())
                                             .Field("debug", &TwodotsNode::debug);
    return info;
}

void TwodotsNode::FindParts() {
    if (!_bg) {
        if (engine::SceneObject* image = Owner().Find("Image")) _bg = engine::Ref<engine::Image>(image->GetComponent<engine::Image>());
    }
    if (!_txt) {
        if (engine::SceneObject* txt = Owner().Find("Txt")) _txt = engine::Ref<engine::Text>(txt->GetComponent<engine::Text>());
    }
}

void TwodotsNode::SetColor(int id, engine::Color color) {
    colorId = id;
    FindParts();
    if (engine::Image* bg = _bg.Get()) bg->SetColor(color);
    if (engine::Text* txt = _txt.Get()) {
        txt->Owner().SetActive(debug);
        txt->SetText(std::to_string(id));
    }
    Owner().SetName("node - " + std::to_string(id));
}

engine::Color TwodotsNode::GetColor() const {
    const engine::Image* bg = _bg.Get();
    // White stands for a dot whose image has not been found, as before the first SetColor.
    return bg ? bg->GetColor() : engine::Color::White();
}

void TwodotsNode::Dap() {
    engine::Image* bg = _bg.Get();
    if (!bg) return;
    engine::Transform* t = &bg->GetTransform();
    // Matches earlier pulses by the target set at the end of this method, so quick repeats restart
    // the pulse instead of two of them fighting over one scale.
    engine::Tweens::KillTweensOf(t);
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::DoScale(*t, 1.3f, kDapStep))
        .Append(engine::DoScale(*t, 0.85f, kDapStep))
        .Append(engine::DoScale(*t, 1.0f, kDapStep))
        .OnComplete([t] { t->SetLocalScale({1, 1, 1}); });
    s.SetLink(bg->Owner());
    s.SetTarget(t);
}

void TwodotsNode::ScaleShow() {
    engine::Transform& t = GetTransform();
    // The scale at the call is the one the dot ends on: from 1 it jumps to 0.5, grows to 1.1 and
    // settles at 1.
    const float x = t.LocalScale().x;
    engine::Tweens::KillTweensOf(&t);
    engine::CanvasGroup& group = CG();
    group.SetAlpha(0);
    t.SetLocalScale(t.LocalScale() * 0.5f);
    fw::TweenKit::DoFade(group, 1, kShowStep);
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::DoScale(t, x * 1.1f, kShowStep)).Append(engine::DoScale(t, x, kShowStep));
    s.SetLink(Owner());
    s.SetTarget(&t);
}

void TwodotsNode::Reset() {
    colorId = -1;
    if (engine::Image* bg = _bg.Get()) {
        // A killed pulse leaves the image at whatever size it had reached, hence the scale written
        // next.
        engine::Tweens::KillTweensOf(&bg->GetTransform());
        bg->GetTransform().SetLocalScale({1, 1, 1});
    }
}

}  // namespace games::twodots
