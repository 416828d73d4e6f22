#pragma once
// Fruit: the component of a fruit in play, a copy of the template "Fruit<level>". The fruit's
// object is its picture in the board's fruit container (a UI node that is also its tap target in
// hammer mode); its `body` child carries the 2D body and circle collider and is moved into the
// board's physics space when the fruit is made. The physics space is a node at the container's
// place scaled by 1/100 (one world unit is a hundred canvas units, as the physics expects), so a
// body's local position there equals its picture's local position in the container: "box units",
// canvas units from the container's origin, in which every position here is given. After each
// frame the picture takes the body's place and turn. The body keeps its full size while the
// picture grows in, so a restored pile stays as it was saved.
//
// A held fruit's collider is a trigger and its height frozen; a released one is solid and falls.
// The slide (TouchMove, MoveAndFalling) runs in the physics steps at `left`/`right` box units per
// second. Contacts: two released fruits of one level (equal object names) start a merge on
// whichever reports first; the ground plays the landing sound once; a landed fruit that enters the
// zone tagged "Line" reports OnGameOver 0.05 s later unless it has been paired for a merge by
// then. The merge and the removal are tasks of this fruit; a fruit being removed leaves the
// physics at once (no contact, no line test). Seconds of scaled time; main thread only.

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collision_2d.h"
#include "engine/ui/image.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
class CircleCollider2D;
}  // namespace engine

namespace fw {
class MyButton;
}

namespace games::watermelon {

class Fruit : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kTag = "Fruit";
    static constexpr const char* kGroundTag = "Ground";
    static constexpr const char* kLineTag = "Line";
    static constexpr float kEnterSeconds = 0.3f;
    static constexpr float kMergeWait = 0.03f;
    static constexpr float kMergeMoveSeconds = 0.15f;
    static constexpr float kRemoveSeconds = 1.1f;
    static constexpr float kGameOverWait = 0.05f;
    static constexpr float kBurstSeconds = 0.45f;

    Fruit() : engine::Behaviour(engine::kHookFixedUpdate | engine::kHookLateUpdate) {}

    // From the template.
    int level = 1;
    engine::Ref<engine::Image> anim;       // the burst shown where the fruit goes
    engine::Ref<engine::Transform> body;  // the child with the body and the collider
    engine::Vector2 left{-5000, 0};        // slide velocities, box units per second
    engine::Vector2 right{5000, 0};

    engine::ListenerList<int, engine::Vector2> OnMergeFruit;  // (new level, box position)
    engine::ListenerList<Fruit*> OnTouchFruit;
    engine::ListenerList<> OnGameOver;

    // Moves the body into `space` (the board's physics space) at the picture's box position.
    void AttachBody(engine::Transform& space);

    void InitFruitStatus(bool drop);
    void EnableSimulated(bool enable);
    void UpdateTouchRaycast(bool enable);
    void PlayEnterAnim();
    void OnFruitClick();
    // Box positions (already clamped to the box by the board).
    void TouchMove(engine::Vector2 p);
    void MoveToPosition(engine::Vector2 p);
    void MoveAndFalling(engine::Vector2 p);
    void MergeFruit(Fruit& other);
    void CheckGameOver();
    // Removal with effect: out of the physics at once, the burst and sound, destroyed 1.1 s later.
    void DoDestroyFruit();
    void PlayAnim();
    // Shows or hides the picture (the hammer hides the held fruit).
    void ShowPicture(bool show);

    // The body's place in box units, and placing it there (the picture follows).
    engine::Vector2 BoxPosition() const;
    void SetBoxPosition(engine::Vector2 p);
    // Half the picture's width at full scale, box units.
    float HalfWidth() const;

    bool IsCollisionGround() const { return isCollisionGround; }
    bool IsCollisionEnter() const { return isCollisionEnter; }
    void SetCollisionGround(bool v) { isCollisionGround = v; }
    void SetCollisionEnter(bool v) { isCollisionEnter = v; }
    bool IsDrop() const { return _drop; }
    bool CanMerge() const { return _canMerge; }
    bool Moving() const { return _moving; }
    bool Removed() const { return _removed; }

    engine::Rigidbody2D* Rigidbody() const;
    engine::CircleCollider2D* Collider() const;

    // Contact reports of the body (FruitBody forwards them).
    void OnBodyCollision(engine::SceneObject& other);
    void OnBodyTriggerEnter(engine::SceneObject& other);
    void OnBodyTriggerExit();

protected:
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Task<> MergeRoutine(engine::Ref<Fruit> other);
    engine::Task<> CheckGameOverRoutine();
    engine::Task<> DestroyLater();
    void FreezeHeight(bool freeze);

    bool _falling = false;
    bool _moveLeft = false;
    float _moveMax = 0;
    bool _moving = false;
    bool isCollisionGround = false;
    bool isCollisionEnter = false;
    bool isPlayGroundSound = true;
    bool _canMerge = true;
    bool _check = false;
    bool _drop = false;
    bool _removed = false;
};

// FruitBody: on a fruit's body; hands the body's contacts to its fruit.
class FruitBody : public engine::Behaviour, public engine::ICollisionHandler2D {
    TOVEX_COMPONENT_TYPE()

public:
    FruitBody() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<Fruit> fruit;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace games::watermelon
