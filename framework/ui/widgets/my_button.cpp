/*
 * Runs the press, release and click reactions on top of engine::Button, whose own handler runs
 * first in each of them. The idle pulse and the press animation both drive the scale of this
 * object's transform, so a press takes the pulse away before it starts its own tween. The cached
 * reference, the component lookup and the destroy request together decide whether a pulse counts
 * as present.
 */
#include "framework/ui/widgets/my_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/ui/click_sound.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_button_idle.h"

namespace fw {

const engine::TypeInfo& MyButton::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MyButton>("MyButton", &engine::Button::StaticType())
                                             .Field("playAnimator", &MyButton::playAnimator)
                                             .Field("buttonIdle", &MyButton::buttonIdle)
                                             .Field("playSound", &MyButton::playSound);
    return info;
}

// The cached reference is tried first, then a lookup on the owner, which finds a pulse that was
// not added here. One whose destruction is requested counts as missing, so a quick release can add
// a new pulse.
MyButtonIdle* MyButton::idle() const {
    MyButtonIdle* found = _myButtonIdle.Get();
    if (!found) found = Owner().GetComponent<MyButtonIdle>();
    return found && !found->IsDestroyRequested() ? found : nullptr;
}

void MyButton::AddIdleWhenMissing() {
    MyButtonIdle* found = idle();
    // Storing the result either way spares the next idle() call the lookup.
    _myButtonIdle = found ? found : &Owner().AddComponent<MyButtonIdle>();
}

void MyButton::Awake() {
    engine::Button::Awake();
    if (buttonIdle) AddIdleWhenMissing();
}

void MyButton::OnPointerDown(engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    // Not tied to buttonIdle: a pulse added by other code is removed too, and with buttonIdle
    // false the release does not bring it back.
    if (MyButtonIdle* pulse = idle()) engine::Destroy(pulse);
    _myButtonIdle = nullptr;
    if (playAnimator) TweenKit::DoScale(GetTransform(), kPressScale, kPressSeconds).SetEase(engine::Ease::InOutQuad);
}

void MyButton::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    if (buttonIdle) AddIdleWhenMissing();
    if (playAnimator) TweenKit::DoScale(GetTransform(), 1.0f, kPressSeconds).SetEase(engine::Ease::InOutQuad);
}

void MyButton::OnPointerClick(engine::PointerEventData& e) {
    engine::Button::OnPointerClick(e);
    if (playSound) ClickSound::Play("button");
}

}  // namespace fw
