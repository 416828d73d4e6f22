/*
 * Plays a burst by copying two hidden template images, sending the copies outward along evenly
 * spaced rays and destroying them after a fixed life. PlayAnim clears the previous copies, spawns
 * the stars and three rings of dots, then starts a timed cleanup. The list of copies and the run
 * number are shared between these steps, so a cleanup left over from an earlier burst can't remove
 * the copies of a newer one.
 */
#include "games/board/ludo/ludo_finished_anim.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::ludo {
namespace {

constexpr float kPi = 3.14159265358979f;

// The end point of ray k. With ten rays the step is 36 degrees, so k = 0 gives (distance, 0) and k
// = 5 lies opposite at about (-distance, 0).
engine::Vector2 Ray(int k, float distance) {
    const float a = static_cast<float>(k) * (360.0f / LudoFinishedAnim::kRays) * kPi / 180.0f;
    return {std::cos(a) * distance, std::sin(a) * distance};
}

}  // namespace

const engine::TypeInfo& LudoFinishedAnim::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LudoFinishedAnim>("LudoFinishedAnim", &engine::Behaviour::StaticType())
                                             .Field("star", &LudoFinishedAnim::star)
                                             .Field("dot", &LudoFinishedAnim::dot)
                                             .Field("anim", &LudoFinishedAnim::anim)
                                             .Field("red", &LudoFinishedAnim::red)
                                             .Field("blue", &LudoFinishedAnim::blue);
    return info;
}

void LudoFinishedAnim::OnEnable() {
    if (engine::Image* s = star.Get()) s->Owner().SetActive(false);
    if (engine::Image* d = dot.Get()) d->Owner().SetActive(false);
}

engine::Image* LudoFinishedAnim::Copy(const engine::Image& original) {
    engine::RectTransform* parent = anim.Get();
    if (!parent) return nullptr;
    engine::SceneObject& copy = engine::Instantiate(original.Owner(), &parent->Owner(), false);
    copy.SetActive(true);
    // Each copy is recorded here so that Clean can find it; the template itself is never in the
    // list.
    _objs.emplace_back(copy);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&copy.GetTransform())) rect->SetAnchoredPosition({0, 0});
    return copy.GetComponent<engine::Image>();
}

void LudoFinishedAnim::PlayAnim(bool isRed) {
    Clean();
    if (const engine::Image* original = star.Get()) {
        for (int k = 0; k < kRays; ++k) {
            engine::Image* s = Copy(*original);
            if (!s) break;
            auto& rect = static_cast<engine::RectTransform&>(s->GetTransform());
            // Stars start at zero size, so the scale tween below makes them grow out of the centre
            // as they fly.
            rect.SetLocalScale({0, 0, 1});
            s->SetColor(isRed ? red : blue);
            fw::TweenKit::DoAnchorPos(rect, Ray(k, kStarDistance), kFlySeconds);
            fw::TweenKit::DoScale(rect, 1.5f, kFlySeconds);
            engine::DoLocalRotate(rect, {0, 0, -20}, 0.5f);
            // Starts when the first turn ends at 0.5 s and finishes at 0.9 s, the same moment as
            // the fade and before the copies are destroyed at 1 s.
            engine::DoLocalRotate(rect, {0, 0, -30}, 0.4f).SetDelay(0.5f);
            fw::TweenKit::DoFade(*s, 0, kFadeSeconds).SetDelay(kFadeDelay);
        }
    }
    CreateDot(40);
    CreateDot(80);
    CreateDot(120);
    // The new number makes any routine still waiting from an earlier burst out of date.
    PlayRoutine(++_run).Forget();
}

void LudoFinishedAnim::CreateDot(float distance) {
    const engine::Image* original = dot.Get();
    if (!original) return;
    for (int k = 0; k < kRays; ++k) {
        engine::Image* d = Copy(*original);
        if (!d) return;
        fw::TweenKit::DoAnchorPos(static_cast<engine::RectTransform&>(d->GetTransform()), Ray(k, distance), kFlySeconds);
        fw::TweenKit::DoFade(*d, 0, kFadeSeconds).SetDelay(kFadeDelay);
    }
}

engine::Task<> LudoFinishedAnim::PlayRoutine(int run) {
    co_await engine::Delay(kLifeSeconds);
    // With a second burst 0.6 s after the first, the first routine wakes 0.4 s into the new one,
    // finds a different number and leaves its copies alone.
    if (run == _run) Clean();
}

void LudoFinishedAnim::Clean() {
    for (const engine::Ref<engine::SceneObject>& obj : _objs) {
        // A copy may already have been destroyed elsewhere, for instance along with its parent, so
        // the reference is checked first.
        if (engine::SceneObject* o = obj.Get()) engine::Destroy(o);
    }
    _objs.clear();
}

}  // namespace games::ludo
