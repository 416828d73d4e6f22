/*
 * Plays one eat burst: each piece gets a drawn place, turn, delay and size, grows, then shrinks
 * while fading, and the particle effect, if there is one, starts beside them. DoAnim only sets the
 * tweens up and launches Life, which removes the owning object when its time is over, so a copy
 * plays once.
 */
#include "games/arcade/snake/snake_eat_anim.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "framework/ui/tween_kit.h"
#include "hub/game_utilities.h"

namespace games::snake {

const engine::TypeInfo& SnakeEatAnim::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SnakeEatAnim>("SnakeEatAnim", &engine::Behaviour::StaticType())
                                             .Field("images", &SnakeEatAnim::images)
                                             .Field("system", &SnakeEatAnim::system);
    return info;
}

void SnakeEatAnim::DoAnim(RandomDraw& random) {
    for (const engine::Ref<engine::Image>& piece : images) {
        engine::Image* image = piece.Get();
        // A missing piece is skipped before its draws, so it takes none from the random source.
        if (!image) continue;
        engine::Color color = image->GetColor();
        color.a = 0.5f;
        image->SetColor(color);
        engine::Transform& t = image->GetTransform();
        t.SetLocalScale({0, 0, 0});
        const int distance = random.Range(40, 80);
        const int angle = random.Range(0, 360);
        t.SetLocalPosition(hub::GameUtilities::GetPositionWithAngleAndDistance({0, 0, 0}, static_cast<float>(distance),
                                                                               static_cast<float>(angle)));
        t.SetLocalEulerAngles({0, 0, static_cast<float>(random.Range(0, 360))});
        const float delay = random.Range(0.0f, 0.15f);
        const float size = random.Range(0.3f, 0.5f);
        fw::TweenKit::DoScaleFromTo(t, 0, size, kGrowSeconds).SetDelay(delay);
        // Shrinking waits for the growth: with a delay of 0.1 s a piece grows until 0.4 s and is
        // gone at 0.7 s. The longest delay, 0.15 s, ends at 0.75 s, inside the 1 s life.
        engine::DoScale(t, 0, kGrowSeconds).SetDelay(delay + kGrowSeconds);
        fw::TweenKit::DoFade(*image, 0, kGrowSeconds).SetDelay(delay + kGrowSeconds);
    }
    if (engine::ParticleEmitter* particles = system.Get()) particles->Play();
    Life().Forget();
}

engine::Task<> SnakeEatAnim::Life() {
    co_await engine::Delay(kLifeSeconds);
    engine::Destroy(&Owner());
}

}  // namespace games::snake
