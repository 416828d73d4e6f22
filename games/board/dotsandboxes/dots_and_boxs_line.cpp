/*
 * Switches one pooled board line between undrawn and drawn, keeping the button, the bar and
 * _checked in step. A click only raises OnLineClick; nothing is drawn until UpdateColor is called,
 * so whoever listens decides whether the click counts. InitLine goes through Reset, so a reused
 * line starts in the same state as a cleared one.
 */
#include "games/board/dotsandboxes/dots_and_boxs_line.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::dotsandboxes {

const engine::TypeInfo& DotsAndBoxsLine::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<DotsAndBoxsLine>("DotsAndBoxsLine", &engine::Behaviour::StaticType())
                                             .Field("button", &DotsAndBoxsLine::button)
                                             .Field("line", &DotsAndBoxsLine::line);
    return info;
}

void DotsAndBoxsLine::Awake() {
    if (fw::MyButton* b = button.Get()) b->AddListener([this] { OnClickLine(); });
}

void DotsAndBoxsLine::OnClickLine() { OnLineClick.Invoke(this); }

void DotsAndBoxsLine::InitLine(std::string key) {
    _key = std::move(key);
    Reset();
}

void DotsAndBoxsLine::Reset() {
    _checked = false;
    if (engine::Image* bar = line.Get()) {
        // A grow tween still running from an animated draw would go on writing the bar's scale
        // after the reset.
        engine::Tweens::KillTweensOf(&bar->GetTransform());
        bar->Owner().SetActive(false);
    }
    if (fw::MyButton* b = button.Get()) b->SetInteractable(true);
}

void DotsAndBoxsLine::UpdateColor(engine::Color colour, bool anim, bool red) {
    _checked = true;
    if (fw::MyButton* b = button.Get()) b->SetInteractable(false);
    engine::Image* bar = line.Get();
    if (!bar) return;
    bar->Owner().SetActive(true);
    bar->SetColor(colour);
    engine::Transform& t = bar->GetTransform();
    engine::Tweens::KillTweensOf(&t);
    if (!anim) {
        t.SetLocalScale({1, 1, 1});
        return;
    }
    // Only y is collapsed: the bar is made upright, so its length is its local y, also when the
    // line is turned by 90 degrees.
    t.SetLocalScale({1, 0, 1});
    engine::DoScaleY(t, 1, kDrawSeconds);
    hub::AudioHelper::S().PlaySoundShoot(red ? hub::Constants::SoundDotBoxDrawRedLine : hub::Constants::SoundDotBoxDrawBlueLine);
}

}  // namespace games::dotsandboxes
