#pragma once
// The mode switch of the minesweeper page: two buttons, open ("shovel") and flag. A click on the
// button of the other mode switches to it, tweens the two backgrounds (the chosen one to `select`,
// the other to `normal`, 0.1 s), reports the mode through OnSwitchChange and plays the mode's
// sound ("minesweeper_shovel" or "minesweeper_flag"); a click on the current mode's button does
// nothing. The mode lasts for the life of the page. MinesweeperButton scales its icon to 1.2 while
// pressed and back to 1 on release (0.1 s each, quadratic in-out). Main thread only.

#include "engine/core/component.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace games::minesweeper {

class MinesweeperButton : public engine::Button {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kPressScale = 1.2f;
    static constexpr float kPressSeconds = 0.1f;

    MinesweeperButton() = default;

    // The icon that scales while the button is held.
    void Init(engine::Image* icon) { _icon = icon; }
    void AddListener(std::function<void()> action) { onClick.Add(std::move(action)); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void ScaleIcon(float to);

    engine::Ref<engine::Image> _icon;
};

class MinesweeperSwitch : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kColorSeconds = 0.1f;

    MinesweeperSwitch() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the page (not owned).
    engine::Ref<MinesweeperButton> shovel, flag;
    engine::Ref<engine::Image> shovelBg, flagBg, shovelIcon, flagIcon;
    engine::Color normal{1, 1, 1, 1};
    engine::Color select{0.3f, 0.6f, 0.9f, 1};

    // Raised with true for open mode, false for flag mode.
    engine::ListenerList<bool> OnSwitchChange;

    // Colours the backgrounds for the current mode at once and reports it.
    void Init();
    // Tweens the backgrounds to the mode's colours.
    void UpdateColor(bool isShovel);
    bool IsShovel() const { return _isShovel; }

    void OnShovelClick();
    void OnFlagClick();

protected:
    void Awake() override;

private:
    bool _isShovel = true;
};

}  // namespace games::minesweeper
