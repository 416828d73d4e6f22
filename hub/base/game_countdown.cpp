/*
 * Shows three digit sprites in turn on one image, each with a sound, then fades the whole group
 * out and deactivates its own object. ShowCountdown activates the object and starts the routine,
 * which paces itself with waits that match the lengths of the tweens it starts.
 */
#include "hub/base/game_countdown.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/tween_kit.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace hub {

const engine::TypeInfo& GameCountdown::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<GameCountdown>("GameCountdown", &engine::Behaviour::StaticType())
            .Field("canvas", &GameCountdown::canvas)
            .Field("count", &GameCountdown::count)
            .Field("num1", &GameCountdown::num1)
            .Field("num2", &GameCountdown::num2)
            .Field("num3", &GameCountdown::num3);
    return info;
}

void GameCountdown::ShowCountdown() {
    Owner().SetActive(true);
    engine::StartRoutine(*this, Countdown(), "countdown");
}

void GameCountdown::HideCountdown() { Owner().SetActive(false); }

engine::Routine GameCountdown::Countdown() {
    // The previous run faded the group to 0, so without this a second countdown would stay
    // invisible.
    if (canvas) canvas->SetAlpha(1);
    for (const engine::SpritePtr* sprite : {&num3, &num2, &num1}) {
        if (count) {
            engine::Image& image = *count;
            engine::Transform& t = image.GetTransform();
            image.SetSprite(*sprite);
            // Follows SetSprite because the size is taken from the sprite now shown.
            image.SetNativeSize();
            t.SetLocalScale({1.1f, 1.1f, 1.1f});
            image.SetColor({1, 1, 1, 0});
            // The first pair of tweens shrinks the digit to 1.0 while it fades in. The second
            // pair, delayed by 0.25 s, starts as the first ends and reverses it, so the digit is
            // gone at 0.5 s, when the wait below ends.
            fw::TweenKit::DoScaleFromTo(t, 1.1f, 1.0f, 0.25f).SetEase(engine::Ease::InOutQuad);
            fw::TweenKit::DoFade(image, 1, 0.25f).SetEase(engine::Ease::InOutQuad);
            engine::DoScale(t, 1.1f, 0.25f).SetDelay(0.25f).SetEase(engine::Ease::InOutQuad);
            fw::TweenKit::DoFade(image, 0, 0.25f).SetDelay(0.25f).SetEase(engine::Ease::InOutQuad);
        }
        AudioHelper::S().PlaySoundShoot(Constants::SoundKnifeCountdown);
        co_await engine::Wait::Seconds(0.5f);
    }
    if (canvas) fw::TweenKit::DoFade(*canvas, 0, 0.25f).SetEase(engine::Ease::InOutQuad);
    AudioHelper::S().PlaySoundShoot(Constants::SoundKnifeCountdownFinished);
    // As long as the group's fade, so the object is not deactivated halfway through it.
    co_await engine::Wait::Seconds(0.25f);
    HideCountdown();
}

}  // namespace hub
