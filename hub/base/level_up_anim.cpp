/*
 * Plays the level-up flourish as one timed routine: both images slide, 16 small copies of them
 * burst outward, and the copies are destroyed. PlayAnim starts LevelUp, which hides the images,
 * runs Slide for each, then CreateDots and finally CleanDots. The tweens run on their own and the
 * routine only waits beside them, so the waits in LevelUp and the durations in Slide and Burst
 * must be changed together. The dots alive at the moment are held in _dots, which Burst fills and
 * CleanDots empties.
 */
#include "hub/base/level_up_anim.h"

#include <cmath>
#include <numbers>

#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/tween_kit.h"

namespace hub {

const engine::TypeInfo& LevelUpAnim::StaticType() {
    // The dots are run-time objects: a copy starts without any.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<LevelUpAnim>("LevelUpAnim", &engine::Behaviour::StaticType())
            .Field("left", &LevelUpAnim::left)
            .Field("right", &LevelUpAnim::right)
            .Field("leftCanvasGroup", &LevelUpAnim::leftCanvasGroup)
            .Field("rightCanvasGroup", &LevelUpAnim::rightCanvasGroup);
    return info;
}

void LevelUpAnim::Start() {
    if (leftCanvasGroup) leftCanvasGroup->SetAlpha(0);
    if (rightCanvasGroup) rightCanvasGroup->SetAlpha(0);
}

void LevelUpAnim::PlayAnim() { engine::StartRoutine(*this, LevelUp(), "levelUp"); }

// For a centre of (-180, 0), a distance of 70 and an angle of 90 degrees the result is (-180, 70).
// z comes out as 0 whatever pos.z was.
engine::Vector3 LevelUpAnim::GetMovedPosition(engine::Vector3 pos, float distance, float angle) {
    const float rad = angle * std::numbers::pi_v<float> / 180.0f;
    return {pos.x + distance * std::cos(rad), pos.y + distance * std::sin(rad), 0};
}

// Counted from the start, the slides begin at 0.3 s, the dots appear at 1.1 s and are removed at
// 2.6 s.
engine::Routine LevelUpAnim::LevelUp() {
    CleanDots();
    if (leftCanvasGroup) leftCanvasGroup->SetAlpha(0);
    if (rightCanvasGroup) rightCanvasGroup->SetAlpha(0);
    co_await engine::Wait::Seconds(0.3f);
    if (left) Slide(*left, leftCanvasGroup.Get(), -1);
    if (right) Slide(*right, rightCanvasGroup.Get(), 1);
    co_await engine::Wait::Seconds(0.8f);
    CreateDots();
    co_await engine::Wait::Seconds(1.5f);
    CleanDots();
}

// `side` -1 for the left image (out to the left first), +1 for the right one.
void LevelUpAnim::Slide(engine::Image& image, engine::CanvasGroup* group, float side) {
    engine::Transform& t = image.GetTransform();
    t.SetLocalPosition({0, 0, 0});
    // For the left image, side -1 gives -180 at 0.4 s and then 180 at 0.9 s. The second move is
    // delayed by the length of the first, so the two never drive x at the same time.
    engine::DoLocalMoveX(t, 180 * side, 0.4f);
    engine::DoLocalMoveX(t, -180 * side, 0.5f).SetDelay(0.4f);
    if (group) {
        fw::TweenKit::DoFade(*group, 1, 0.4f);
        // The fade out starts 0.8 s after the slide does, the moment LevelUp creates the dots, so
        // the images vanish while the dots fly.
        fw::TweenKit::DoFade(*group, 0, 0.3f).SetDelay(0.8f);
    }
}

void LevelUpAnim::CreateDots() {
    if (left) Burst(*left, {-180, 0, 0});
    if (right) Burst(*right, {180, 0, 0});
}

void LevelUpAnim::Burst(const engine::Image& image, engine::Vector3 centre) {
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 45 degrees, 0 to 315, close the circle without a doubled direction.
        const float angle = 45.0f * static_cast<float>(i);
        engine::SceneObject& dot = engine::Instantiate(image.Owner(), &Owner());
        auto& rt = static_cast<engine::RectTransform&>(dot.GetTransform());
        rt.SetLocalPosition(centre);
        rt.SetSizeDelta({18, 18});
        if (auto* graphic = dot.GetComponent<engine::Image>()) {
            engine::Color c = graphic->GetColor();
            c.a = 0.8f;
            graphic->SetColor(c);
            // The dot has finished fading 1.1 s after it was made, inside the 1.5 s that LevelUp
            // waits before CleanDots.
            fw::TweenKit::DoFade(*graphic, 0, 0.8f).SetDelay(0.3f);
        }
        engine::DoLocalMove(rt, GetMovedPosition(centre, 70, angle), 0.3f);
        _dots.emplace_back(&dot);
    }
}

void LevelUpAnim::CleanDots() {
    for (const engine::Ref<engine::SceneObject>& dot : _dots) {
        if (dot) engine::Destroy(dot.Get());
    }
    _dots.clear();
}

}  // namespace hub
