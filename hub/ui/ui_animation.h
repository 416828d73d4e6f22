#pragma once
// UIAnimation: a self-contained tween of one property of one UI element, driven by its own
// per-frame update (not the tween library). Several may sit on one element. A pass runs
// `duration` seconds of scaled time after an optional start delay (an engine routine of the
// component, so it stops with the element), then loops, reverses or finishes. Numeric values are
// interpolated without clamping (a custom curve may overshoot); colours clamp t to [0, 1].
//
// The static helpers find or add the animation on an element and configure it; none of them
// starts it: the caller calls Play() on the result.
//
//   hub::UIAnimation::ScaleX(rect, 1.2f, 0.3f).Play();   // from the current scale x to 1.2
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/keyframe.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/util/enum_table.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace hub {

#define HUB_UI_ANIMATION_TYPES(X) \
    X(PositionX, 0) X(PositionY, 1) X(ScaleX, 2) X(ScaleY, 3) X(RotationZ, 4) X(Width, 5) X(Height, 6) X(Color, 7) X(Alpha, 8)
#define HUB_UI_ANIMATION_LOOPS(X) X(None, 0) X(Repeat, 1) X(Reverse, 2)
#define HUB_UI_ANIMATION_STYLES(X) X(Linear, 0) X(EaseIn, 1) X(EaseOut, 2) X(Custom, 3)

class UIAnimation : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    // The animated property (named AnimationType: Type() is the component type query).
    enum class AnimationType { HUB_UI_ANIMATION_TYPES(FW_ENUM_MEMBER) };
    enum class LoopType { HUB_UI_ANIMATION_LOOPS(FW_ENUM_MEMBER) };
    enum class Style { HUB_UI_ANIMATION_STYLES(FW_ENUM_MEMBER) };
    using FinishedCallback = std::function<void(engine::SceneObject&)>;

    UIAnimation() : engine::Behaviour(engine::kHookUpdate) {}

    // Layout fields (also set by the helpers).
    std::string id;  // groups animations for PlayAllById, StopAllById, GetAnimationsById
    AnimationType type = AnimationType::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;    // seconds of one pass
    float startDelay = 0;  // seconds before the pass starts
    bool startOnFirstFrame = false;  // write the start value at once when played
    bool useCurrentFrom = false;     // read the start value from the element when played
    bool playOnStart = false;
    std::vector<engine::Keyframe> animationCurve;  // x over t in [0, 1], for style Custom
    float elapsedTime = 0;  // seconds into the current pass
    float fromValue = 0;
    float toValue = 0;
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    bool isPlaying = false;
    bool destroyOnFinish = false;  // remove the component at the end of a non-looping pass
    bool isDestroyed = false;
    // Called with the element at the end of a non-looping pass (after any removal was requested).
    FinishedCallback OnAnimationFinished;

    void Play();
    // Clears isPlaying; the value stays where it is.
    void Stop() { isPlaying = false; }
    // Sets isPlaying and restarts the pass time.
    void PlayAnimation();
    bool IsPlaying() const { return isPlaying; }

    // The steps of Play and of each frame.
    void Init();
    // False (with an error line) when the target of the type is missing.
    bool Check();
    void SetFromValue();
    void UpdateAnimation(float time);
    float GetLerpT(float time) const;
    float GetValue(float t) const;
    engine::Color GetColorValue(float t) const;
    void SetValue(float value);
    void DestroyAnimation();

    // The current value of the numeric property (0 for Color).
    float CurrentValue() const;
    bool canvasGroupAdded() const { return m_CanvasGroupAdded; }

    // ---- helpers on an element ----
    // The first live animation of `type` on the element, else a new one of that type.
    static UIAnimation& GetUIAnimation(engine::SceneObject& element, AnimationType type);
    // GetUIAnimation, then duration, useCurrentFrom and destroyOnFinish = true.
    static UIAnimation& CreateUIAnimation(engine::SceneObject& element, AnimationType type, float duration, bool useCurrentFrom);
    static UIAnimation& CreateAnimation(AnimationType type, engine::SceneObject& element, bool useCurrentFrom, float from,
                                        float to, float duration);
    static UIAnimation& CreateColorAnimation(engine::SceneObject& element, bool useCurrentFrom, engine::Color from,
                                             engine::Color to, float duration);
    // End-only forms start from the current value; start-and-end forms from `from`.
    static UIAnimation& PositionX(engine::RectTransform& rect, float to, float duration);
    static UIAnimation& PositionX(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& PositionY(engine::RectTransform& rect, float to, float duration);
    static UIAnimation& PositionY(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& ScaleX(engine::RectTransform& rect, float to, float duration);
    static UIAnimation& ScaleX(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& ScaleY(engine::RectTransform& rect, float to, float duration);
    static UIAnimation& ScaleY(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& RotationZ(engine::RectTransform& rect, float to, float duration);
    static UIAnimation& RotationZ(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& Width(engine::RectTransform& rect, float to, float duration);
    static UIAnimation& Width(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& Height(engine::RectTransform& rect, float to, float duration);
    static UIAnimation& Height(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation& Alpha(engine::SceneObject& element, float to, float duration);
    static UIAnimation& Alpha(engine::SceneObject& element, float from, float to, float duration);
    static UIAnimation& Color(engine::Graphic& graphic, engine::Color to, float duration);
    static UIAnimation& Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration);

    static void PlayAllById(engine::SceneObject& element, const std::string& id);
    static void StopAllById(engine::SceneObject& element, const std::string& id);
    // The first animation of `type` on the element (removed ones included), or nullptr.
    static UIAnimation* GetAnimation(engine::SceneObject& element, AnimationType type);
    // The animations whose id equals `id`, in component order.
    static std::vector<UIAnimation*> GetAnimationsById(engine::SceneObject& element, const std::string& id);
    static void DestroyAllAnimations(engine::SceneObject& element);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine StartAfterDelay(float seconds);
    void Finish();

    engine::Ref<engine::RectTransform> m_RectT;
    engine::Ref<engine::Graphic> m_Graphic;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    bool m_CanvasGroupAdded = false;  // the canvas group was added by this animation
    engine::RoutineHandle m_DelayRoutine;
};

FW_ENUM_TABLE(UIAnimation::AnimationType, HUB_UI_ANIMATION_TYPES, Plain)
FW_ENUM_TABLE(UIAnimation::LoopType, HUB_UI_ANIMATION_LOOPS, Plain)
FW_ENUM_TABLE(UIAnimation::Style, HUB_UI_ANIMATION_STYLES, Plain)

}  // namespace hub
