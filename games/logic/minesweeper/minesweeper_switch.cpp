/*
 * Runs the two-button mode switch and the press animation of its buttons. Awake hands each button
 * its icon and hooks its click; a click then changes the shared mode flag, tweens the backgrounds,
 * tells the listeners and plays a sound, in that order. Init paints the current mode without a
 * tween and reports it, so a listener has to be added before Init to hear the starting mode.
 */
#include "games/logic/minesweeper/minesweeper_switch.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"

namespace games::minesweeper {

const engine::TypeInfo& MinesweeperButton::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<MinesweeperButton>("MinesweeperButton", &engine::Button::StaticType());
    return info;
}

void MinesweeperButton::ScaleIcon(float to) {
    engine::Image* icon = _icon.Get();
    if (!icon) return;
    engine::Transform& t = icon->GetTransform();
    // A quick release can come while the press tween still runs. Ending that tween first keeps two
    // of them from driving the same scale; this ends other tweens targeting this transform as
    // well.
    engine::Tweens::KillTweensOf(&t);
    engine::DoScale(t, to, kPressSeconds).SetEase(engine::Ease::InOutQuad);
}

void MinesweeperButton::OnPointerDown(engine::PointerEventData& e) {
    // The base handler still has to run, because this override replaces it and adds only the
    // icon's scaling.
    engine::Button::OnPointerDown(e);
    ScaleIcon(kPressScale);
}

void MinesweeperButton::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    ScaleIcon(1.0f);
}

const engine::TypeInfo& MinesweeperSwitch::StaticType() {
    // The mode flag is not among the registered fields, so a new switch starts in open mode from
    // its member initializer.
    static const engine::TypeInfo info = engine::TypeInfo::Make<MinesweeperSwitch>("MinesweeperSwitch", &engine::Behaviour::StaticType())
                                             .Field("shovel", &MinesweeperSwitch::shovel)
                                             .Field("flag", &MinesweeperSwitch::flag)
                                             .Field("shovelBg", &MinesweeperSwitch::shovelBg)
                                             .Field("flagBg", &MinesweeperSwitch::flagBg)
                                             .Field("shovelIcon", &MinesweeperSwitch::shovelIcon)
                                             .Field("flagIcon", &MinesweeperSwitch::flagIcon)
                                             .Field("normal", &MinesweeperSwitch::normal)
                                             .Field("select", &MinesweeperSwitch::select);
    return info;
}

void MinesweeperSwitch::Awake() {
    if (MinesweeperButton* b = shovel.Get()) {
        b->Init(shovelIcon.Get());
        b->onClick.AddUnique(engine::BindDelegate<void()>(this, &MinesweeperSwitch::OnShovelClick));
    }
    if (MinesweeperButton* b = flag.Get()) {
        b->Init(flagIcon.Get());
        b->onClick.AddUnique(engine::BindDelegate<void()>(this, &MinesweeperSwitch::OnFlagClick));
    }
}

void MinesweeperSwitch::Init() {
    if (engine::Image* bg = shovelBg.Get()) bg->SetColor(_isShovel ? select : normal);
    if (engine::Image* bg = flagBg.Get()) bg->SetColor(_isShovel ? normal : select);
    // Reported even though nothing has changed, which lets listeners take their starting mode from
    // the same path as later clicks.
    OnSwitchChange.Invoke(_isShovel);
}

void MinesweeperSwitch::UpdateColor(bool isShovel) {
    if (engine::Image* bg = shovelBg.Get()) fw::TweenKit::DoColor(*bg, isShovel ? select : normal, kColorSeconds);
    if (engine::Image* bg = flagBg.Get()) fw::TweenKit::DoColor(*bg, isShovel ? normal : select, kColorSeconds);
}

void MinesweeperSwitch::OnShovelClick() {
    if (_isShovel) return;
    // Set before the listeners run, so one that asks IsShovel during the call already gets the new
    // mode.
    _isShovel = true;
    UpdateColor(true);
    OnSwitchChange.Invoke(true);
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundMinesweeperShovel);
}

void MinesweeperSwitch::OnFlagClick() {
    // The mirror of the shovel click: in flag mode already, it returns before any tween, report or
    // sound.
    if (!_isShovel) return;
    _isShovel = false;
    UpdateColor(false);
    OnSwitchChange.Invoke(false);
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundMinesweeperFlag);
}

}  // namespace games::minesweeper
