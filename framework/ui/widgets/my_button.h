#pragma once
// MyButton: the standard button. Pressing scales it to 0.95 and releasing back to 1 (0.1 s,
// in-out quadratic), clicking plays the click sound "button" (ClickSound); neither looks at the
// interactable state, only the click handlers do. With buttonIdle it carries a looping pulse
// (MyButtonIdle) that a press removes and a release restores.

#include <functional>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace fw {

class MyButtonIdle;

class MyButton : public engine::Button {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kPressScale = 0.95f;
    static constexpr float kPressSeconds = 0.1f;

    bool playAnimator = true;
    bool buttonIdle = false;
    bool playSound = true;

    void AddListener(std::function<void()> addListener) { onClick.Add(std::move(addListener)); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // The idle pulse on this object (null when none, or when it is being destroyed).
    MyButtonIdle* idle() const;

protected:
    void Awake() override;

private:
    void AddIdleWhenMissing();

    engine::Ref<MyButtonIdle> _myButtonIdle;
};

}  // namespace fw
