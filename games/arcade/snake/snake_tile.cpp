/*
 * Shows one board cell by switching child objects on and off from an integer state, turns them to
 * a direction, and runs a short hit effect. UpdateState and UpdateDirection apply and remember
 * their change at once, while the effect is a forgotten task that holds a token from _hit.
 * DoHitAnim and Reset both cancel that source and put a new one in its place, which ends the
 * earlier effect's waits. The fades are tweens apart from that task, so Reset also hides their
 * objects through HideAnims.
 */
#include "games/arcade/snake/snake_tile.h"

#include <cmath>
#include <numbers>

#include "engine/async/waits.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"
#include "games/arcade/snake/snake_game.h"

namespace games::snake {

const engine::TypeInfo& SnakeTile::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SnakeTile>("SnakeTile", &hub::UIComponentBase::StaticType())
            .Field("food", &SnakeTile::food)
            .Field("snake", &SnakeTile::snake)
            .Field("headHolder", &SnakeTile::headHolder)
            .Field("head", &SnakeTile::head)
            .Field("body", &SnakeTile::body)
            .Field("tail", &SnakeTile::tail)
            .Field("triangle", &SnakeTile::triangle)
            .Field("star", &SnakeTile::star);
    return info;
}

void SnakeTile::Show(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

void SnakeTile::Awake() {
    Show(food.Get(), false);
    Show(snake.Get(), false);
    // Looked up once here, so ShowSprite can reuse it; without an image on the piece, ShowSprite
    // does nothing.
    if (engine::SceneObject* piece = snake.Get()) image = engine::Ref<engine::Image>(piece->GetComponent<engine::Image>());
}

void SnakeTile::ShowSprite(const engine::SpritePtr& sprite) {
    engine::Image* picture = image.Get();
    if (!picture) return;
    picture->SetSprite(sprite);
    // The rect takes the new sprite's size; otherwise the sprite would be drawn at the size of the
    // one before it.
    picture->SetNativeSize();
}

void SnakeTile::UpdateState(int state) {
    _state = state;
    switch (state) {
        case SnakeStateSnakeHead:
            Show(food.Get(), false);
            Show(snake.Get(), true);
            Show(headHolder.Get(), true);
            ShowSprite(head);
            break;
        case SnakeStateSnakeBody:
        case SnakeStateSnakeTail:
            Show(food.Get(), false);
            // The tile may have been the head a moment ago, so its decoration has to be switched
            // off here.
            Show(headHolder.Get(), false);
            Show(snake.Get(), true);
            ShowSprite(state == SnakeStateSnakeBody ? body : tail);
            break;
        case SnakeStateFood:
            Show(food.Get(), true);
            Show(snake.Get(), false);
            Show(headHolder.Get(), false);
            break;
        // SnakeStateNormal and unknown values end here with all three parts hidden. The hit effect
        // is left alone.
        default:
            Show(food.Get(), false);
            Show(snake.Get(), false);
            Show(headHolder.Get(), false);
            break;
    }
}

void SnakeTile::UpdateDirection(int direction) {
    _direction = direction;
    const engine::Vector3 angles{0, 0, DirectionAngle(direction)};
    if (engine::SceneObject* piece = snake.Get()) piece->GetTransform().SetLocalEulerAngles(angles);
    if (engine::SceneObject* holder = headHolder.Get()) holder->GetTransform().SetLocalEulerAngles(angles);
}

// Plain polar offset, with the z of `position` dropped. From the origin, distance 20 at 90 degrees
// gives about (0, 20, 0).
engine::Vector3 SnakeTile::GetMovedPosition(engine::Vector3 position, float distance, float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return {position.x + distance * std::cos(radians), position.y + distance * std::sin(radians), 0};
}

void SnakeTile::HideAnims() {
    for (const engine::Ref<engine::Transform>& spark : triangle) {
        if (engine::Transform* t = spark.Get()) t->Owner().SetActive(false);
    }
    if (engine::Transform* flash = star.Get()) flash->Owner().SetActive(false);
}

void SnakeTile::Reset() {
    _hit.Cancel();
    // The next effect needs a token that is not already cancelled. _direction and the rotations
    // keep their last values through a Reset.
    _hit = engine::CancellationTokenSource();
    Show(food.Get(), false);
    Show(snake.Get(), false);
    Show(headHolder.Get(), false);
    _state = SnakeStateNormal;
    HideAnims();
}

void SnakeTile::DoHitAnim(RandomDraw& random) {
    _hit.Cancel();
    _hit = engine::CancellationTokenSource();
    HitRoutine(random, _hit.Token()).Forget();
}

namespace {

engine::Image* ImageOf(engine::Transform* t) { return t ? t->Owner().GetComponent<engine::Image>() : nullptr; }

// A fade left from an earlier hit would go on lowering the alpha, so it is killed before the
// colour is set back to white.
void Opaque(engine::Image* image) {
    if (!image) return;
    engine::Tweens::KillTweensOf(image);
    image->SetColor(engine::Color::White());
}

}  // namespace

// Each draw from `random` comes before the first wait, so the reference is not used once the task
// has been suspended.
engine::Task<> SnakeTile::HitRoutine(RandomDraw& random, engine::CancellationToken token) {
    for (const engine::Ref<engine::Transform>& spark : triangle) {
        engine::Transform* t = spark.Get();
        if (!t) continue;
        const int angle = random.Range(0, 180);
        const float scale = random.Range(0.3f, 0.7f);
        t->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
        t->Owner().SetActive(true);
        t->SetLocalScale({scale, scale, 0});
        const int distance = random.Range(15, 35);
        // The same angle turns the spark and places it, so it lies along its own direction from
        // the centre. Angles from 0 to 180 keep the sparks on the upper side of the local x axis.
        t->SetLocalPosition(GetMovedPosition({0, 0, 0}, static_cast<float>(distance), static_cast<float>(angle)));
        engine::Image* picture = ImageOf(t);
        Opaque(picture);
        if (picture) fw::TweenKit::DoFade(*picture, 0, kSparkFadeSeconds);
    }
    if (engine::Transform* flash = star.Get()) {
        const float size = random.Range(0.5f, 0.8f);
        flash->SetLocalScale({size, size, 0});
        flash->SetLocalEulerAngles({0, 0, static_cast<float>(random.Range(0, 360))});
        flash->Owner().SetActive(true);
        Opaque(ImageOf(flash));
    }
    co_await engine::NextFrame(token);
    for (const engine::Ref<engine::Transform>& spark : triangle) {
        if (engine::Image* picture = ImageOf(spark.Get())) {
            // The 0.5 s fade has run for about a frame; a 0.3 s fade takes over from the alpha
            // reached, so it ends before the hide at 0.35 s.
            engine::Tweens::KillTweensOf(picture);
            fw::TweenKit::DoFade(*picture, 0, kFlashSeconds);
        }
    }
    if (engine::Transform* flash = star.Get()) {
        if (engine::Image* picture = ImageOf(flash)) fw::TweenKit::DoFade(*picture, 0, kFlashSeconds);
        fw::TweenKit::DoScale(*flash, 1.5f, kFlashSeconds);
    }
    co_await engine::Delay(kHitSeconds, token);
    HideAnims();
}

}  // namespace games::snake
