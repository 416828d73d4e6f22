/*
 * Carries one fruit from held to gone: it hangs at a frozen height, slides sideways in the physics
 * steps, falls on release, and ends in a merge or a burst. Moves are written to the body in the
 * physics space, and LateUpdate copies the body's place and turn to the picture. Contacts come in
 * through FruitBody and lead to a merge or a delayed game-over test, whose results go out through
 * the listener lists. A new fruit needs AttachBody first and InitFruitStatus after it. _canMerge
 * and _removed are shared by the contact handlers and the delayed tasks, so a fruit already spoken
 * for is not paired again.
 */
#include "games/arcade/watermelon/fruit.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_button.h"
#include "games/arcade/watermelon/watermelon_game_mgr.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::watermelon {

const engine::TypeInfo& Fruit::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<Fruit>("Fruit", &engine::Behaviour::StaticType())
                                             .Field("level", &Fruit::level)
                                             .Field("anim", &Fruit::anim)
                                             .Field("body", &Fruit::body)
                                             .Field("left", &Fruit::left)
                                             .Field("right", &Fruit::right);
    return info;
}

const engine::TypeInfo& FruitBody::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<FruitBody>("FruitBody", &engine::Behaviour::StaticType());
    return info;
}

engine::Rigidbody2D* Fruit::Rigidbody() const {
    engine::Transform* b = body.Get();
    return b ? b->Owner().GetComponent<engine::Rigidbody2D>() : nullptr;
}

engine::CircleCollider2D* Fruit::Collider() const {
    engine::Transform* b = body.Get();
    return b ? b->Owner().GetComponent<engine::CircleCollider2D>() : nullptr;
}

void Fruit::Start() {
    if (fw::MyButton* button = Owner().GetComponent<fw::MyButton>()) {
        button->onClick.AddUnique(engine::BindDelegate<void()>(this, &Fruit::OnFruitClick));
    }
}

// Reads the picture's local position and gives the same numbers to the body under `space`, so the
// picture must already stand at its place. The body's scale is set to 1 whatever the picture's
// scale is at that moment.
void Fruit::AttachBody(engine::Transform& space) {
    engine::Transform* b = body.Get();
    if (!b) return;
    const engine::Vector3 local = GetTransform().LocalPosition();
    b->SetParent(&space, false);
    // OnBodyCollision compares the names of the two body objects to tell equal levels, so the body
    // has to carry the fruit's name.
    b->Owner().SetName(Owner().Name());
    b->SetLocalPosition({local.x, local.y, 0});
    b->SetLocalScale({1, 1, 1});
    FruitBody* handler = b->Owner().GetComponent<FruitBody>();
    if (!handler) handler = &b->Owner().AddComponent<FruitBody>();
    handler->fruit = engine::Ref<Fruit>(this);
}

void Fruit::OnDestroy() {
    // The body lives in the physics space, away from the picture: it goes with its fruit.
    if (engine::Transform* b = body.Get(); b && b->Parent() != &GetTransform()) engine::Destroy(&b->Owner());
}

// Clears the contact flags too, so a restored fruit must get its saved flags after this call. With
// `drop` false the fruit hangs as a trigger; with true it falls at once.
void Fruit::InitFruitStatus(bool drop) {
    isCollisionGround = false;
    isCollisionEnter = false;
    isPlayGroundSound = true;
    _canMerge = true;
    _check = false;
    _removed = false;
    ShowPicture(true);
    _drop = drop;
    EnableSimulated(drop);
    UpdateTouchRaycast(false);
}

void Fruit::FreezeHeight(bool freeze) {
    if (engine::Rigidbody2D* rb = Rigidbody()) {
        // Each call replaces the whole constraint set: unfreezing lifts rotation limits as well,
        // and freezing leaves x free for the slide.
        rb->SetConstraints(freeze ? engine::kFreezePositionY : engine::kConstraintsNone);
    }
}

// Switches between solid and falling, and trigger and hanging. Disabling does not take the body
// out of the simulation; the merge and DoDestroyFruit do that with SetSimulated(false).
void Fruit::EnableSimulated(bool enable) {
    if (engine::CircleCollider2D* c = Collider()) c->SetIsTrigger(!enable);
    engine::Rigidbody2D* rb = Rigidbody();
    if (!rb) return;
    if (enable) {
        rb->SetSimulated(true);
        FreezeHeight(false);
        // The sideways speed is kept, while the fall starts at a speed equal to gravity's y
        // instead of building up from rest.
        rb->SetVelocity({rb->Velocity().x, engine::Physics2D::Gravity().y});
    } else {
        FreezeHeight(true);
        rb->SetVelocity({0, 0});
    }
}

void Fruit::UpdateTouchRaycast(bool enable) {
    if (engine::Image* picture = Owner().GetComponent<engine::Image>()) picture->raycastTarget = enable;
}

void Fruit::ShowPicture(bool show) {
    if (engine::Image* picture = Owner().GetComponent<engine::Image>()) picture->SetEnabled(show);
}

void Fruit::PlayEnterAnim() { fw::TweenKit::DoScaleFromTo(GetTransform(), 0, 1, kEnterSeconds); }

void Fruit::OnFruitClick() { OnTouchFruit.Invoke(this); }

engine::Vector2 Fruit::BoxPosition() const {
    // Before AttachBody the body's local position is an offset from the picture; afterwards it is
    // the box position itself.
    if (const engine::Transform* b = body.Get()) {
        const engine::Vector3 p = b->LocalPosition();
        return {p.x, p.y};
    }
    const engine::Vector3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void Fruit::SetBoxPosition(engine::Vector2 p) {
    if (engine::Transform* b = body.Get()) b->SetLocalPosition({p.x, p.y, 0});
    GetTransform().SetLocalPosition({p.x, p.y, GetTransform().LocalPosition().z});
}

float Fruit::HalfWidth() const {
    // The rect's width leaves out the transform's scale, so the result is right even while the
    // picture is still growing in.
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&GetTransform())) return rect->GetRect().width / 2;
    return 0;
}

void Fruit::TouchMove(engine::Vector2 p) {
    _moving = true;
    FreezeHeight(true);
    _moveLeft = p.x < BoxPosition().x;
    _moveMax = p.x;
}

void Fruit::MoveToPosition(engine::Vector2 p) {
    // A slide under way wins over a drag: the drag point is dropped and the slide keeps its own
    // target.
    if (_moving) return;
    SetBoxPosition({p.x, BoxPosition().y});
}

void Fruit::MoveAndFalling(engine::Vector2 p) {
    _moving = true;
    _falling = true;
    _moveMax = p.x;
    _moveLeft = p.x < BoxPosition().x;
    // Set at release, before the slide ends, so the board already counts a sliding fruit as
    // released for the hammer, the bomb and the save.
    _drop = true;
}

// Moves the fruit by velocity times step and stops exactly on _moveMax. With 5000 units per second
// and a step of 0.02 s it covers 100 units a step: from x 0 to a target of 250 it stands at 100,
// 200, then 300 cut to 250. A target equal to the present x counts as rightward and ends on the
// first step.
void Fruit::FixedUpdate() {
    if (!_moving) return;
    const engine::Vector2 v = _moveLeft ? left : right;
    const float dt = engine::Time::FixedDeltaTime();
    const engine::Vector2 at = BoxPosition();
    engine::Vector2 next{at.x + v.x * dt, at.y + v.y * dt};
    if (_moveLeft && next.x < _moveMax) {
        next.x = _moveMax;
        _moving = false;
    } else if (!_moveLeft && next.x > _moveMax) {
        next.x = _moveMax;
        _moving = false;
    }
    SetBoxPosition(next);
    // The fall waits for the end of the slide, so the fruit drops from the chosen x. After a plain
    // TouchMove _falling is false and the fruit stays held.
    if (!_moving && _falling) {
        _falling = false;
        EnableSimulated(true);
        _drop = true;
    }
}

void Fruit::LateUpdate() {
    engine::Transform* b = body.Get();
    if (!b || b->Parent() == &GetTransform()) return;
    engine::Transform& t = GetTransform();
    const engine::Vector3 p = b->LocalPosition();
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
    t.SetLocalRotation(b->LocalRotation());
}

void Fruit::OnBodyCollision(engine::SceneObject& other) {
    if (_removed) return;
    if (other.CompareTag(kTag)) {
        // Touching a fruit of another level counts as landing too, so this is set before the tests
        // for a merge.
        isCollisionEnter = true;
        const FruitBody* handler = other.GetComponent<FruitBody>();
        Fruit* partner = handler ? handler->fruit.Get() : nullptr;
        engine::Transform* own = body.Get();
        if (!partner || partner->_removed || !own || own->Owner().Name() != other.Name()) return;
        // Level 12 still merges, into 13; level 13 does not. Clearing both flags at once makes the
        // partner's own report of the same contact stop here.
        if (!_canMerge || !partner->_canMerge || level > 12) return;
        _canMerge = false;
        partner->_canMerge = false;
        MergeFruit(*partner);
    } else if (other.CompareTag(kGroundTag)) {
        isCollisionGround = true;
        isCollisionEnter = true;
        if (isPlayGroundSound) {
            isPlayGroundSound = false;
            hub::AudioHelper::S().PlaySoundShoot(hub::Constants::WatermelonGroundSound);
        }
    }
}

void Fruit::OnBodyTriggerEnter(engine::SceneObject& other) {
    if (_removed || !other.CompareTag(kLineTag)) return;
    // A fruit dropping freely through the line has touched nothing yet and must not end the game.
    if (!isCollisionGround && !isCollisionEnter) return;
    isCollisionEnter = true;
    CheckGameOver();
}

void Fruit::OnBodyTriggerExit() {
    if (!_removed) isCollisionEnter = false;
}

void Fruit::MergeFruit(Fruit& other) { MergeRoutine(engine::Ref<Fruit>(&other)).Forget(); }

engine::Task<> Fruit::MergeRoutine(engine::Ref<Fruit> other) {
    co_await engine::Delay(kMergeWait);
    // The partner may have been destroyed during the wait, so it is looked up again here.
    Fruit* partner = other.Get();
    if (!partner) co_return;
    // The lower fruit keeps its place and the upper one moves to it: with this fruit at y -100 and
    // the partner at -140, the target is the partner's place and this fruit moves. At equal
    // heights the partner moves.
    engine::Vector2 target = BoxPosition();
    Fruit* mover = partner;
    if (BoxPosition().y > partner->BoxPosition().y) {
        target = partner->BoxPosition();
        mover = this;
    }
    // Both bodies leave the simulation before the tween, otherwise gravity and contacts would work
    // against it.
    for (Fruit* f : {this, partner}) {
        if (engine::Rigidbody2D* rb = f->Rigidbody()) rb->SetSimulated(false);
    }
    if (engine::Transform* moving = mover->body.Get()) {
        engine::DoLocalMove(*moving, {target.x, target.y, 0}, kMergeMoveSeconds);
    }
    // Announced as the move starts, so the new fruit grows in at the target while the old one is
    // still sliding there.
    OnMergeFruit.Invoke(level + 1, target);
    co_await engine::Delay(kMergeMoveSeconds);
    // The partner may have gone with the board meanwhile; this fruit's own end is below.
    if (Fruit* p = other.Get()) {
        p->_removed = true;
        WatermelonGameMgr::S().RemoveFruit(*p);
        engine::Destroy(&p->Owner());
    }
    WatermelonGameMgr::S().RemoveFruit(*this);
    _removed = true;
    EnableSimulated(false);
    ShowPicture(false);
    if (engine::Image* burst = anim.Get()) burst->GetTransform().SetLocalPosition({0, 0, 0});
    // This fruit shows the burst for the pair, so it goes to the target even if it was not the one
    // that moved.
    SetBoxPosition(target);
    PlayAnim();
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::WatermelonSound);
    co_await engine::Delay(kRemoveSeconds);
    engine::Destroy(&Owner());
}

void Fruit::CheckGameOver() {
    if (_check) return;
    _check = true;
    CheckGameOverRoutine().Forget();
}

engine::Task<> Fruit::CheckGameOverRoutine() {
    co_await engine::Delay(kGameOverWait);
    // A merge or DoDestroyFruit clears _canMerge during the wait and so calls the end off. When
    // the end is reported, _check stays set and this fruit starts no second test.
    if (_canMerge) {
        OnGameOver.Invoke();
    } else {
        _check = false;
    }
}

void Fruit::DoDestroyFruit() {
    _removed = true;
    _canMerge = false;
    if (engine::Rigidbody2D* rb = Rigidbody()) rb->SetSimulated(false);
    ShowPicture(false);
    PlayAnim();
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::WatermelonSound);
    DestroyLater().Forget();
}

engine::Task<> Fruit::DestroyLater() {
    co_await engine::Delay(kRemoveSeconds);
    engine::Destroy(&Owner());
}

void Fruit::PlayAnim() {
    engine::Image* burst = anim.Get();
    if (!burst) return;
    burst->SetEnabled(true);
    engine::Transform& t = burst->GetTransform();
    // Earlier tweens on the burst would go on writing scale and alpha over the values set below.
    engine::Tweens::KillTweensOf(&t);
    engine::Tweens::KillTweensOf(burst);
    engine::Color c = burst->GetColor();
    c.a = 1;
    burst->SetColor(c);
    fw::TweenKit::DoScaleFromTo(t, 0.6f, 1.6f, kBurstSeconds);
    fw::TweenKit::DoFade(*burst, 0, kBurstSeconds);
}

void FruitBody::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Fruit* f = fruit.Get();
    engine::SceneObject* other = collision.GameObject();
    if (f && other) f->OnBodyCollision(*other);
}

void FruitBody::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Fruit* f = fruit.Get()) f->OnBodyTriggerEnter(other.Owner());
}

void FruitBody::OnTriggerExit2D(engine::Collider2D& other) {
    Fruit* f = fruit.Get();
    // Leaving a solid collider is not passed on, so it does not clear isCollisionEnter.
    if (f && other.IsTrigger()) f->OnBodyTriggerExit();
}

}  // namespace games::watermelon
