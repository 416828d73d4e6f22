#pragma once
// SnakeTile: one pooled piece of the snake board: a food, a snake piece (head, body or tail, one
// image whose sprite changes) with the head's decoration, and the hit effect (sparks flying out
// and a flash) that the visible head plays on a collision. The board sets its state and facing.
//
// The hit effect is a task of the tile: Reset (the tile going back to its pool) and the tile's
// end stop it, so it never touches a tile that moved on. Its draws (angles, sizes, distances)
// come from the RandomDraw it is given. Seconds of scaled time; main thread only.

#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/ui/image.h"
#include "games/common/random_draw.h"
#include "hub/base/ui_component_base.h"

namespace games::snake {

class SnakeTile : public hub::UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kSparkFadeSeconds = 0.5f;
    static constexpr float kFlashSeconds = 0.3f;
    static constexpr float kHitSeconds = 0.35f;  // the effect hides after this

    SnakeTile() : hub::UIComponentBase(engine::kHookNone) {}

    // Parts of the tile's template, not owned.
    engine::Ref<engine::SceneObject> food;
    engine::Ref<engine::SceneObject> snake;
    engine::Ref<engine::SceneObject> headHolder;
    engine::SpritePtr head;
    engine::SpritePtr body;
    engine::SpritePtr tail;
    std::vector<engine::Ref<engine::Transform>> triangle;  // the hit's sparks
    engine::Ref<engine::Transform> star;                   // the hit's flash

    // SnakeStateNormal shows nothing; Head, Body and Tail the snake piece (the head with its
    // decoration); Food the food.
    void UpdateState(int state);
    // Turns the piece and the head's decoration to face `direction`.
    void UpdateDirection(int direction);
    // The hit effect; PlayHitAnim is the same.
    void DoHitAnim(RandomDraw& random);
    void PlayHitAnim(RandomDraw& random) { DoHitAnim(random); }
    void HideAnims();
    // Nothing shown, the hit effect stopped.
    void Reset();

    int State() const { return _state; }
    int Facing() const { return _direction; }
    // The point at `distance` from `position` at `angle` degrees (z = 0).
    static engine::Vector3 GetMovedPosition(engine::Vector3 position, float distance, float angle);

protected:
    void Awake() override;
    void Start() override { HideAnims(); }

private:
    engine::Task<> HitRoutine(RandomDraw& random, engine::CancellationToken token);
    static void Show(engine::SceneObject* object, bool on);
    void ShowSprite(const engine::SpritePtr& sprite);

    engine::Ref<engine::Image> image;  // the image on `snake`, taken when the tile is made
    int _state = -1;
    int _direction = 0;
    engine::CancellationTokenSource _hit;  // the running hit effect, ended by Reset
};

}  // namespace games::snake
