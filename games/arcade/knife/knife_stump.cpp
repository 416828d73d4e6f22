/*
 * Keeps one stump in the scene: Init lays it out, Update turns it by what KnifeSpin returns, and
 * the exit burst and shake are played on request. The world edges measured in Init serve both the
 * placing of preset knives and the check for bare wood at the top. Stuck knives are listed and
 * weighed against the preset angles to give the knife count. KnifeDot is separate and only swaps
 * the sprite of one dot.
 */
#include "games/arcade/knife/knife_stump.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_tools.h"

namespace games::knife {
namespace {

// Only z changes; x and y keep their local angles. A null transform is skipped, so a template
// without the part still works.
void TurnAboutZ(engine::Transform* t, float degrees) {
    if (!t) return;
    engine::Vector3 euler = t->LocalEulerAngles();
    euler.z += degrees;
    t->SetLocalEulerAngles(euler);
}

}  // namespace

const engine::TypeInfo& KnifeStump::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<KnifeStump>("KnifeStump", &engine::Behaviour::StaticType())
                                             .Field("stump", &KnifeStump::stump)
                                             .Field("knifeParent", &KnifeStump::knifeParent)
                                             .Field("flyAnim", &KnifeStump::flyAnim)
                                             .Field("exitAnim", &KnifeStump::exitAnim);
    return info;
}

void KnifeStump::Awake() {
    // The burst stays hidden until PlayExitAnim activates it.
    if (engine::Image* burst = exitAnim.Get()) burst->Owner().SetActive(false);
}

void KnifeStump::Measure() {
    // Fallback for a transform without a rectangle: both edges fall on the centre, which gives the
    // preset knives a radius of 0.
    _minY = _maxY = GetTransform().Position().y;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&GetTransform());
    if (!rect) return;
    _minY = std::numeric_limits<float>::max();
    // lowest() is the most negative float; min() would be the smallest positive one and would
    // spoil the maximum for corners below zero.
    _maxY = std::numeric_limits<float>::lowest();
    for (const engine::Vector3& corner : rect->WorldCorners()) {
        _minY = std::min(_minY, corner.y);
        _maxY = std::max(_maxY, corner.y);
    }
}

// The order matters: Reset empties the old angles before the new ones are stored, and Measure must
// run before the radius is taken from _minY.
void KnifeStump::Init(const std::vector<float>& points) {
    Reset();
    Measure();
    _spin.Stop();
    _points.insert(_points.end(), points.begin(), points.end());
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    if (!pools || !pools->HasPool(KnifePoolName)) {
        if (!points.empty()) engine::log::Error("KnifeStump cannot take preset knives from the missing pool {}", KnifePoolName);
        return;
    }
    const engine::Vector3 centre = GetTransform().Position();
    const float radius = std::abs(centre.y - _minY);
    for (const float angle : points) {
        engine::SceneObject* object = pools->Allocate(KnifePoolName);
        Knife* knife = object ? object->GetComponent<Knife>() : nullptr;
        if (!knife) {
            engine::log::Error("KnifeStump got no knife from pool {}", KnifePoolName);
            // An object without a Knife goes back to the pool instead of being lost, and the
            // remaining angles are still tried.
            if (object) pools->Recycle(KnifePoolName, object);
            continue;
        }
        knife->InitHoldMode();
        object->SetParent(knifeParent ? &knifeParent->Owner() : &Owner(), false);
        fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
        object->SetActive(true);
        engine::Transform& t = object->GetTransform();
        // A knife at the top (90) needs no rotation, so 90 is taken off: the right side (0) gives
        // -90 and the bottom (270) gives 180.
        t.SetLocalEulerAngles({0, 0, angle - 90});
        t.SetLocalScale({1, 1, 1});
        const float a = angle * std::numbers::pi_v<float> / 180;
        // A world position, so it is set after the parent. With the centre at (0, 100) and _minY
        // at 0 the radius is 100, and angle 90 lands at (0, 200).
        t.SetPosition({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), t.Position().z});
    }
}

void KnifeStump::Reset() {
    for (engine::Ref<Knife>& knife : _knifes) {
        // The references do not own the knives, so one that is already gone is skipped.
        if (Knife* k = knife.Get()) k->Reset();
    }
    _knifes.clear();
    _points.clear();
}

// Both sizes become int before the subtraction, because unsigned values would wrap: 1 stuck knife
// on 4 presets must give -3. PlanBotHit turns a negative count into a higher chance.
int KnifeStump::GetKnifeCount() const { return static_cast<int>(_knifes.size()) - static_cast<int>(_points.size()); }

void KnifeStump::StartRotate(RandomDraw& draw) { _spin.Start(draw); }

// Both parts take the same angle, which keeps the stuck knives in their places on the wood.
void KnifeStump::Turn(float degrees) {
    TurnAboutZ(stump.Get(), degrees);
    TurnAboutZ(knifeParent.Get(), degrees);
}

float KnifeStump::Turned() const {
    const engine::Transform* holder = knifeParent.Get();
    return holder ? holder->LocalEulerAngles().z : 0;
}

void KnifeStump::Update() {
    if (!_spin.Rotating()) return;
    Turn(_spin.Step(engine::Time::DeltaTime()));
}

// Tests a circle of the knife's impact radius at the top edge, above the stump's centre. True
// means that something was found and none of it is a knife; an empty result is false, as there is
// no wood to strike either.
bool KnifeStump::CheckHasKnife() const {
    const engine::Vector3 at = GetTransform().Position();
    const std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll({at.x, _maxY}, Knife::kImpactRadius);
    if (found.empty()) return false;
    return std::none_of(found.begin(), found.end(), [](const engine::Collider2D* c) {
        return c && c->Owner().CompareTag(Knife::kTag) && c->Owner().GetComponent<Knife>();
    });
}

void KnifeStump::PlayExitAnim() {
    engine::Image* burst = exitAnim.Get();
    if (!burst) return;
    engine::SceneObject& object = burst->Owner();
    engine::Transform& t = burst->GetTransform();
    object.SetActive(true);
    // Full colour and zero scale are restored first, because an earlier run leaves the burst
    // transparent and enlarged.
    burst->SetColor({1, 1, 1, 1});
    t.SetLocalScale({0, 0, 0});
    // The callback holds a reference, not a pointer, since the burst may be destroyed before the
    // 0.6 seconds are over.
    engine::DoScale(t, kExitScale, kExitScaleSeconds).OnComplete([ref = engine::Ref<engine::SceneObject>(object)] {
        if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
    });
    // The 0.3 second delay plus the 0.3 second fade ends together with the scaling.
    fw::TweenKit::DoFade(*burst, 0, kExitFadeSeconds).SetDelay(kExitFadeDelay);
}

// Shakes only the picture; the knives under knifeParent are not moved by it.
void KnifeStump::DoStumpShake() {
    engine::Transform* picture = stump.Get();
    if (!picture) return;
    engine::DoShakePosition(*picture, 0.1f, engine::Vector3{10, 5, 0}, 10, 90, false, true);
}

const engine::TypeInfo& KnifeDot::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<KnifeDot>("KnifeDot", &engine::Behaviour::StaticType())
                                             .Field("image", &KnifeDot::image)
                                             .Field("empty", &KnifeDot::empty)
                                             .Field("red", &KnifeDot::red)
                                             .Field("blue", &KnifeDot::blue)
                                             .Field("hit", &KnifeDot::hit);
    return info;
}

void KnifeDot::ShowSprite(const engine::SpritePtr& sprite) {
    // Recorded even without an image, so Shown still reports the dot's state.
    _shown = sprite;
    if (engine::Image* i = image.Get()) i->SetSprite(sprite);
}

void KnifeDot::Init(bool isRed) {
    _isHit = false;
    _isRed = isRed;
    ShowSprite(isRed ? red : blue);
}

void KnifeDot::UpdateState(bool isHit) {
    _isHit = isHit;
    ShowSprite(isHit ? hit : empty);
}

}  // namespace games::knife
