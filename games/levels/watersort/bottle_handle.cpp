/*
 * Keeps one tube's water and plays its moves as tweens on its transform and its liquid material.
 * InitStart must come first, as it binds the record, the transform and the material the rest
 * relies on. ReduceWater changes the contents of both tubes at once and schedules the whole pour;
 * PourStart follows when the tilt is reached and makes the target rise through IncreaseWater, and
 * PourEnd settles the source once it is home. The state, which is Normal outside a pour, keeps
 * success checks and selection away from water on the move.
 */
#include "games/levels/watersort/bottle_handle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "framework/util/log.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::watersort {
namespace {

constexpr const char* kPourSound = "pour_water";
constexpr float kStreamWidth = 18;
constexpr float kSuccessGrow = 1.6f;

// Turns `t` about the z axis through the world point `pivot` by `degrees`.
void RotateAround(engine::Transform& t, engine::Vector3 pivot, float degrees) {
    const engine::Quaternion q = engine::Quaternion::AngleAxis(degrees, {0, 0, 1});
    const engine::Vector3 p = t.Position();
    // Only the offset from the pivot is turned, so whatever lies at the pivot stays where it is.
    t.SetPosition(pivot + q.Rotate(p - pivot));
    t.SetRotation(q * t.Rotation());
}

float ZAngle(const engine::Transform& t) {
    float z = t.LocalEulerAngles().z;
    // Brings the angle into -180 to 180: 330 becomes -30, so a tween back to 0 turns 30 degrees
    // and not 330 the other way round.
    if (z > 180) z -= 360;
    return z;
}

}  // namespace

const engine::TypeInfo& BottleHandle::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BottleHandle>("BottleHandle", &engine::Behaviour::StaticType())
                                             .Field("look", &BottleHandle::look)
                                             .Field("stream", &BottleHandle::stream)
                                             .Field("questionColor", &BottleHandle::questionColor)
                                             .Field("Successes", &BottleHandle::Successes)
                                             .Field("waterValues", &BottleHandle::waterValues)
                                             .Field("rotationValues", &BottleHandle::rotationValues)
                                             .Field("liftdistance", &BottleHandle::liftdistance)
                                             .Field("WaveSpeed", &BottleHandle::WaveSpeed)
                                             .Field("_moveTime", &BottleHandle::_moveTime)
                                             .Field("_pourWatertime", &BottleHandle::_pourWatertime);
    return info;
}

// ---- Binding and drawing ----

void BottleHandle::InitStart(Bottle& data, int index) {
    // Borrowed, not owned: the board's record must outlive this tube.
    m_Data = &data;
    m_Index = index;
    m_Rect = Owner().GetComponent<engine::RectTransform>();
    m_Tube = Tube(data.bottleColors, data.numberOfColorsInBottle);
    _levelState = data.levelState;
    if (BaseBottle* b = look.Get()) m_Fill = b->Material();
    // Without a look there is nothing to draw on, but a blank material lets the writes and tweens
    // below run unchanged.
    if (!m_Fill) m_Fill = std::make_shared<engine::Material>();
    m_Fill->SetFloat("_FillAmount", FillOf(m_Tube.Units()));
    m_Fill->SetFloat("_SARM", 1);
    UpdateColorsOnShader();
    CheckQuestion();
    m_IsSuccess = false;
    if (engine::Image* s = stream.Get()) s->Owner().SetActive(false);
    for (const auto& effect : Successes) {
        if (engine::CanvasGroup* g = effect.Get()) g->Owner().SetActive(false);
    }
}

void BottleHandle::InitSortOrder(int def, int pour, int base) {
    // Both orders include the base; ApplyOrder takes it off again.
    _orderDef = def;
    _order = pour;
    m_BaseOrder = base;
    ApplyOrder();
}

void BottleHandle::ApplyOrder() {
    engine::Canvas* own = Owner().GetComponent<engine::Canvas>();
    if (!own) return;
    engine::Transform* parent = GetTransform().Parent();
    engine::Canvas* above = parent ? parent->Owner().GetComponentInParent<engine::Canvas>() : nullptr;
    // The orders are moved from the base they were given with to the real order of the canvas
    // above. With a base of 10, a resting order of 13 and a canvas at 100, the tube gets 103.
    // Without a canvas above, the given order is used as it is.
    const int base = above ? above->EffectiveSortingOrder() : m_BaseOrder;
    const int order = base + (m_Pouring ? _order : _orderDef) - m_BaseOrder;
    if (!own->OverrideSorting()) own->SetOverrideSorting(true);
    // Runs every frame from LateUpdate, so it writes only when the order has changed.
    if (own->SortingOrder() != order) own->SetSortingOrder(order);
}

float BottleHandle::FillOf(int units) const {
    const BaseBottle* b = look.Get();
    // Without a look the level is simply the filled share of the slots.
    return b ? b->GetFillAmount(units) : static_cast<float>(std::clamp(units, 0, kSlots)) / kSlots;
}

int BottleHandle::ValueAt(const std::vector<int>& values, int index) const {
    // An empty table gives 0, and an index past either end takes the nearest entry.
    if (values.empty()) return 0;
    return values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

void BottleHandle::UpdateColorsOnShader() {
    if (!m_Fill) return;
    const std::vector<bool>* hidden = m_Data ? &m_Data->IsQuestionWater : nullptr;
    for (int s = 1; s <= kSlots; ++s) {
        // The shader counts its layers from the bottom while slot 0 is the top, so with four slots
        // _C1 shows slot 3 and _C4 shows slot 0.
        const int slot = kSlots - s;
        // The size is tested first because a record may come without a flag for each slot; then
        // nothing is masked.
        const bool masked = hidden && hidden->size() >= kSlots && (*hidden)[static_cast<std::size_t>(slot)];
        m_Fill->SetColor("_C" + std::to_string(s), masked ? questionColor : m_Tube.Color(slot));
    }
}

void BottleHandle::CheckQuestion() {
    BaseBottle* b = look.Get();
    if (!b || !m_Data || m_Data->IsQuestionWater.size() < kSlots) return;
    for (std::size_t i = 0; i < b->questionWater.size() && i < kSlots; ++i) {
        if (engine::SceneObject* marker = b->questionWater[i].Get()) marker->SetActive(m_Data->IsQuestionWater[i]);
    }
}

void BottleHandle::CheckReduce() {
    // Hides the markers for the length of a pour without touching the flags, so CheckQuestion can
    // bring back the right ones at its end.
    if (BaseBottle* b = look.Get()) {
        for (const auto& marker : b->questionWater) {
            if (engine::SceneObject* m = marker.Get()) m->SetActive(false);
        }
    }
}

engine::RectTransform* BottleHandle::Left() const { return look.Get() ? look->left.Get() : nullptr; }
engine::RectTransform* BottleHandle::Right() const { return look.Get() ? look->right.Get() : nullptr; }
engine::RectTransform* BottleHandle::EndPoint() const { return look.Get() ? look->endPoint.Get() : nullptr; }

// ---- Questions ----

bool BottleHandle::CheckBottleSuccess() {
    // The contents change when a pour starts, before the water is seen to arrive, so a tube in a
    // pour must not be judged by them yet.
    if (_PourWaterState != PourWaterState::Normal) return false;
    // An empty tube counts as solved but sets off no effect.
    if (m_Tube.IsNull()) return true;
    if (!m_Tube.IsComplete()) return false;
    SuccessEvent();
    return true;
}

// ---- Selection ----

bool BottleHandle::IsMoving() const {
    engine::RectTransform* rect = m_Rect.Get();
    return rect && engine::Tweens::IsTweening(rect);
}

void BottleHandle::SelectBottle(Action end) {
    engine::RectTransform* rect = m_Rect.Get();
    // A call during a move is dropped, and `end` is not called. The position read next would
    // otherwise be one halfway through the move, and the tube would later settle there.
    if (!rect || engine::Tweens::IsTweening(rect)) return;
    oldpos = rect->LocalPosition();
    m_HasOldPos = true;
    const engine::Vector3 to{oldpos.x, oldpos.y + liftdistance, oldpos.z};
    engine::Tweens::To<engine::Vector3>(*this, [rect] { return rect->LocalPosition(); }, [rect](engine::Vector3 v) { rect->SetLocalPosition(v); },
                                        to, kLiftSeconds)
        .SetTarget(rect)
        .OnComplete([end] {
            if (end) end();
        });
    if (_levelState == WaterSortLevelState::Daily) ShowFirstQuestionWater();
}

void BottleHandle::ClickDuble(Action end) {
    engine::RectTransform* rect = m_Rect.Get();
    if (!rect) return;
    // Stops a lift that is still running, which would pull against the way down.
    engine::Tweens::KillTweensOf(rect);
    // A tube that was never lifted takes its present place as home.
    if (!m_HasOldPos) oldpos = rect->LocalPosition();
    engine::Tweens::To<engine::Vector3>(*this, [rect] { return rect->LocalPosition(); }, [rect](engine::Vector3 v) { rect->SetLocalPosition(v); },
                                        oldpos, kLiftSeconds)
        .SetTarget(rect)
        .OnComplete([end] {
            if (end) end();
        });
    if (_levelState == WaterSortLevelState::Daily) HideAllQuestionWater();
}

// ---- Pouring ----

engine::Tween BottleHandle::TweenFloat(const char* name, float to, float seconds, float delay) {
    engine::MaterialPtr m = m_Fill;
    const std::string key = name;
    // Negative times become 0, as callers subtract fixed amounts: T - 0.2 falls below 0 for a very
    // short pour. The lambdas share ownership of the material, and it is also the tween's target,
    // which lets IncreaseWater stop all its tweens with one call.
    return engine::Tweens::To<float>(*this, [m, key] { return m->GetFloat(key); }, [m, key](float v) { m->SetFloat(key, v); }, to,
                                     std::max(seconds, 0.0f))
        .SetDelay(std::max(delay, 0.0f))
        .SetTarget(m.get());
}

void BottleHandle::SetTapsOn(bool on) {
    if (BaseBottle* b = look.Get()) {
        // Keeps the glass from taking pointer hits until PourEnd turns them on again.
        if (engine::Image* glass = b->bottle.Get()) glass->raycastTarget = on;
    }
}

void BottleHandle::ReduceWater(int n, engine::RectTransform& anchor, bool isLeft, const engine::Color& color, BottleHandle& target,
                               Action onPourStart, Action end) {
    engine::RectTransform* rect = m_Rect.Get();
    if (!rect || !m_Fill) return;
    const float M = _moveTime;
    // The pour has three parts: M seconds to the anchor, T seconds of pouring and M seconds home.
    // T grows with the units: with _pourWatertime at 5, two units take 1 second.
    const float T = _pourWatertime * static_cast<float>(n) / 10;
    // On the target's left the tube leans over its right lip, which needs a negative z angle, and
    // the other way round. Each angle below is multiplied by this sign.
    const float d = isLeft ? -1.0f : 1.0f;
    // Must be read before the units change, since PourEnd needs the first filled slot as it was.
    // With 3 units in four slots and 2 poured, e is 1, so slots 1 and 2 are cleared later; k is 1
    // unit left and the tables are read at entry 2.
    const int e = m_Tube.EmptySlots();
    const int k = std::clamp(m_Tube.Units() - n, 0, 3);
    const int at = 3 - k;
    BaseBottle* myLook = look.Get();
    m_Spout = myLook ? (isLeft ? myLook->rightPoint : myLook->leftPoint) : engine::Ref<engine::RectTransform>();
    m_StreamEnd = target.EndPoint();

    CheckReduce();
    _PourWaterState = PourWaterState::PourWater;
    target._PourWaterState = PourWaterState::CatchWater;
    // Both counts change now rather than at the end, so a tap during the pour is judged by the
    // final amounts. The source keeps its poured colours until PourEnd, because the shader still
    // shows them while the level falls.
    m_Tube.AddUnits(-n);
    target.m_Tube.AddUnits(n);
    SetTapsOn(false);
    m_Pouring = true;
    ApplyOrder();
    target.m_Tube.WriteTop(n, color);
    // A selected tube already stored its place before the lift; storing again here would make the
    // lifted position its home.
    if (!m_HasOldPos) {
        oldpos = rect->LocalPosition();
        m_HasOldPos = true;
    }

    const auto getPos = [rect] { return rect->Position(); };
    const auto setPos = [rect](engine::Vector3 v) { rect->SetPosition(v); };
    const auto getAngle = [rect] { return ZAngle(*rect); };
    const auto setAngle = [rect](float z) { rect->SetLocalEulerAngles({0, 0, z}); };

    TweenFloat("_FillAmount", m_Fill->GetFloat("_FillAmount") - 0.02f, M - 0.2f);
    // The way out uses world positions, as the anchor belongs to another tube; the way home uses
    // the stored local one.
    engine::Tweens::To<engine::Vector3>(*this, getPos, setPos, anchor.Position(), M).SetTarget(rect);
    engine::Ref<BottleHandle> targetRef(&target);
    engine::Tweens::To<float>(*this, getAngle, setAngle, d * static_cast<float>(ValueAt(rotationValues, at)), M)
        .SetTarget(rect)
        .OnComplete([this, n, k, isLeft, color, targetRef, onPourStart] {
            // The target may have been destroyed during the approach, in which case PourStart is
            // skipped.
            if (BottleHandle* t = targetRef.Get()) PourStart(n, k, isLeft, color, *t, onPourStart);
        });
    // One of three tweens on _Rotation, kept apart by their delays: from 0 to M, from M to M + T,
    // and from there back to 0 while the tube goes home.
    TweenFloat("_Rotation", d * static_cast<float>(ValueAt(waterValues, at)), M);
    // The extra tilt of the pour turns about the spout, so the stream's top stays in place.
    auto turned = std::make_shared<float>(0.0f);
    engine::Ref<engine::RectTransform> spout = m_Spout;
    // The tween runs from 0 to 5 degrees per unit, but each step turns only by the difference from
    // the last value: from 4 to 4.5 it turns 0.5. Turning by the whole value each time would add
    // up far too much.
    engine::Tweens::Float(0, 5.0f * static_cast<float>(n), T, [rect, turned, spout, d](float v) {
                          const float delta = v - *turned;
                          *turned = v;
                          if (engine::RectTransform* s = spout.Get()) RotateAround(*rect, s->Position(), delta * d);
                      })
        .SetLink(*this)
        .SetDelay(M)
        .SetTarget(rect);
    const float sarm = k == 3 ? 1.0f : k > 0 ? 0.86f : (isLeft ? 0.53f : 0.66f);
    TweenFloat("_SARM", sarm, static_cast<float>(3 - k) * 0.2f + M);
    TweenFloat("_WaveRange", 0, T - 0.2f, M + 0.2f);
    TweenFloat("_Rotation", d * static_cast<float>(myLook ? myLook->PourWaterValue(at) : 0), T, M);
    // The level reaches its final height exactly when the pouring part ends, so the stream and the
    // sound stop here, before the tube starts home.
    TweenFloat("_FillAmount", FillOf(k), T, M).OnComplete([this] {
        if (engine::Image* s = stream.Get()) s->Owner().SetActive(false);
        StopAudioSound();
    });
    TweenFloat("_Rotation", 0, M, T + M);
    const engine::Vector3 home = oldpos;
    const int targetIndex = target.Index();
    engine::Tweens::To<engine::Vector3>(*this, [rect] { return rect->LocalPosition(); }, [rect](engine::Vector3 v) { rect->SetLocalPosition(v); },
                                        home, M)
        .SetDelay(T + M)
        .SetTarget(rect)
        .OnComplete([this, e, n, color, targetIndex, end] { PourEnd(e, n, color, targetIndex, end); });
    engine::MaterialPtr fill = m_Fill;
    engine::Tweens::To<float>(*this, getAngle, setAngle, 0.0f, M).SetDelay(T + M).SetTarget(rect).OnComplete([fill] {
        fill->SetFloat("_SARM", 1);
    });
    // With water left, _SARM eases to 1 on the way home. An emptied tube has it at 0 during the
    // way back, and the tween above sets it to 1 once the tube is upright.
    TweenFloat("_SARM", k > 0 ? 1.0f : 0.0f, k > 0 ? M : 0.0f, T + M);
}

void BottleHandle::PourStart(int n, int k, bool /*isLeft*/, const engine::Color& color, BottleHandle& target, const Action& onPourStart) {
    if (onPourStart) onPourStart();
    // The target starts rising here, M seconds after its contents were changed, together with the
    // stream.
    target.IncreaseWater(n);
    _audioId = hub::AudioHelper::S().PlaySoundShoot(kPourSound);
    if (engine::Image* s = stream.Get()) {
        s->SetColor(color);
        s->Owner().SetActive(true);
        // Places the stream at once, so it does not appear for a frame where the last pour left
        // it.
        UpdateStream();
    }
    const float f = k == 3 ? 10.0f : 12.0f;
    TweenFloat("_WaveFreq", f, 0.1f);
    // Finished 0.1 seconds into the pour, before the tween back to 0 that ReduceWater scheduled
    // for 0.2 seconds into it.
    TweenFloat("_WaveRange", 2, 0.1f);
}

void BottleHandle::PourEnd(int e, int n, const engine::Color& color, int targetIndex, const Action& end) {
    // Removes the colours of the poured units, starting at the first slot that was filled before
    // the pour.
    m_Tube.ClearSlots(e, n);
    m_Pouring = false;
    ApplyOrder();
    SetTapsOn(true);
    // Set before `end`, because `end` leads to the board's check, and a tube that is not Normal
    // never counts as solved there.
    _PourWaterState = PourWaterState::Normal;
    m_HasOldPos = false;
    if (end) end();
    WaterSortDataManager::UserOperation(m_Index, targetIndex, n, color);
    // Brings the hidden-slot flags up to date for the water left and restores the markers that
    // CheckReduce switched off; the colours are drawn after it so they match the flags.
    ReduceEndHandle();
    UpdateColorsOnShader();
}

void BottleHandle::IncreaseWater(int n, Action end) {
    if (!m_Fill) return;
    const float T = _pourWatertime * static_cast<float>(n) / 10;
    m_Fill->SetFloat("_SARM", 1);
    UpdateColorsOnShader();
    // A second pour can arrive while the first is still rising. Its tweens are stopped, and the
    // new one goes on from the current level to that of Units(), which already counts both pours:
    // 1 unit plus two pours of 1 rises to the level of 3.
    if (_PourWaterState == PourWaterState::CatchWater) engine::Tweens::KillTweensOf(m_Fill.get());
    TweenFloat("_WaveFreq", 5, 0.1f);
    TweenFloat("_WaveRange", 2, 0.1f);
    TweenFloat("_WaveRange", 0, 0.1f, T - 0.2f);
    TweenFloat("_FillAmount", FillOf(m_Tube.Units()), T).OnComplete([this, end] {
        // Comes before the success check, which returns false for a tube that is still catching.
        _PourWaterState = PourWaterState::Normal;
        CheckBottleSuccess();
        ReduceEndHandle();
        UpdateColorsOnShader();
        if (end) end();
    });
}

void BottleHandle::SetColor(int number, const engine::Color& c) {
    // A positive number puts units back and a negative one takes them away. The tube is redrawn
    // from its contents even if the change is refused, and the level jumps without a tween.
    if (!m_Tube.SetColor(number, c)) fw::Log::e("倒退时设置颜色异常");
    UpdateColorsOnShader();
    if (m_Fill) m_Fill->SetFloat("_FillAmount", FillOf(m_Tube.Units()));
}

void BottleHandle::ReduceEndHandle() {
    if (!m_Data) return;
    // The qualifier is needed: without it the name would mean this method itself.
    watersort::ReduceEndHandle(m_Tube, _levelState, m_Data->IsQuestionWater);
    CheckQuestion();
}

void BottleHandle::ShowFirstQuestionWater() {
    if (!m_Data || m_Data->IsQuestionWater.size() < kSlots || !m_Fill) return;
    BaseBottle* b = look.Get();
    for (int i = 0; i < kSlots; ++i) {
        // Searches from the top, so the uppermost hidden slot is uncovered, and just that one. Its
        // flag stays set, which lets HideAllQuestionWater cover it again.
        if (!m_Data->IsQuestionWater[static_cast<std::size_t>(i)]) continue;
        if (b && static_cast<std::size_t>(i) < b->questionWater.size()) {
            if (engine::SceneObject* m = b->questionWater[static_cast<std::size_t>(i)].Get()) m->SetActive(false);
        }
        engine::MaterialPtr fill = m_Fill;
        // Same reversed numbering as in UpdateColorsOnShader: slot 1 of four is _C3.
        const std::string key = "_C" + std::to_string(kSlots - i);
        engine::Tweens::To<engine::Color>(*this, [fill, key] { return fill->GetColor(key); }, [fill, key](engine::Color c) { fill->SetColor(key, c); },
                                          m_Tube.Color(i), kRevealSeconds)
            .SetTarget(fill.get());
        return;
    }
}

void BottleHandle::HideAllQuestionWater() {
    if (!m_Data || m_Data->IsQuestionWater.size() < kSlots || !m_Fill) return;
    BaseBottle* b = look.Get();
    for (int i = 0; i < kSlots; ++i) {
        if (!m_Data->IsQuestionWater[static_cast<std::size_t>(i)]) continue;
        engine::SceneObject* marker = b && static_cast<std::size_t>(i) < b->questionWater.size() ? b->questionWater[static_cast<std::size_t>(i)].Get() : nullptr;
        // A slot whose marker is still on was never uncovered. The first hidden slot without an
        // active marker is the one shown at selection; it fades back to the question colour and
        // the search stops, as a selection uncovers one at most.
        if (marker && marker->ActiveSelf()) continue;
        engine::MaterialPtr fill = m_Fill;
        const std::string key = "_C" + std::to_string(kSlots - i);
        engine::Tweens::To<engine::Color>(*this, [fill, key] { return fill->GetColor(key); }, [fill, key](engine::Color c) { fill->SetColor(key, c); },
                                          questionColor, kHideSeconds)
            .SetTarget(fill.get());
        if (marker) marker->SetActive(true);
        return;
    }
}

void BottleHandle::SuccessEvent() {
    // Plays once until InitStart clears the flag, although the board's checks ask every completed
    // tube again after each pour.
    if (m_IsSuccess) return;
    m_IsSuccess = true;
    if (!Successes.empty()) {
        EngineRandomDraw random;
        const auto& pick = Successes[static_cast<std::size_t>(random.Range(0, static_cast<int>(Successes.size())))];
        if (engine::CanvasGroup* g = pick.Get()) {
            engine::Transform& t = g->GetTransform();
            engine::Tweens::KillTweensOf(g);
            g->Owner().SetActive(true);
            g->SetAlpha(1);
            t.SetLocalScale({0.5f, 0.5f, 1});
            // Tied to the effect's own group, which fades out and grows at the same time and is
            // switched off once invisible.
            engine::Tweens::To<float>(*g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 0.0f, kSuccessSeconds)
                .OnComplete([g] { g->Owner().SetActive(false); });
            engine::Tweens::To<engine::Vector3>(*g, [&t] { return t.LocalScale(); }, [&t](engine::Vector3 s) { t.SetLocalScale(s); },
                                                {kSuccessGrow, kSuccessGrow, 1}, kSuccessSeconds);
        }
    }
    // Also heard when the tube has no effects to show.
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::WaterSortFull);
}

void BottleHandle::StopAudioSound() {
    // The id is cleared after the stop, so a further call, such as from OnDisable after a finished
    // pour, does nothing.
    if (_audioId > 0) hub::AudioHelper::S().StopSound(_audioId);
    _audioId = 0;
}

// ---- Frames ----

void BottleHandle::Update() {
    if (!m_Fill) return;
    _WaveOffset += engine::Time::DeltaTime() * WaveSpeed;
    m_Fill->SetFloat("_WaveOffset", _WaveOffset);
}

void BottleHandle::LateUpdate() {
    // Runs after Update, so order and stream follow where the tube and the canvas above ended up
    // in this frame.
    ApplyOrder();
    UpdateStream();
}

void BottleHandle::UpdateStream() {
    engine::Image* s = stream.Get();
    if (!s || !s->Owner().ActiveSelf()) return;
    engine::RectTransform* spout = m_Spout.Get();
    engine::RectTransform* endPoint = m_StreamEnd.Get();
    if (!spout || !endPoint) return;
    const engine::Vector3 top = spout->Position();
    // Takes x from the spout and only the height from the end point, so the stream falls straight
    // down even if the two are not in line.
    const engine::Vector3 bottom{top.x, endPoint->Position().y, top.z};
    engine::RectTransform& r = s->GetRectTransform();
    // Set in world space, so a tilted parent does not tilt the stream.
    r.SetRotation(engine::Quaternion::Identity());
    r.SetPosition({top.x, (top.y + bottom.y) / 2, top.z});
    const engine::Vector3 scale = r.LossyScale();
    // The size is in local units, so the world height is divided by the scale: a drop of 300 at
    // scale 0.5 needs 600. A scale near 0 counts as 1 to avoid dividing by it.
    const float sy = std::abs(scale.y) > 1e-6f ? std::abs(scale.y) : 1.0f;
    // The height stops at 0 when the spout is below the end point.
    r.SetSizeDelta({kStreamWidth, std::max(0.0f, top.y - bottom.y) / sy});
}

// A tube switched off in the middle of a pour may not reach the tween end that silences it, so the
// sound is stopped here too.
void BottleHandle::OnDisable() { StopAudioSound(); }

}  // namespace games::watersort
