/*
 * Connects the settings page's widgets to the settings behind them. AutoUIInit must have filled
 * the widget references before OnUIInit gives the controls their ranges, starting values and
 * listeners, and OnUIInit skips a control that is missing. From then on a control's report runs
 * into its On...ValueChanged method, which hands the value to the store or service that owns it
 * and, except for dark mode, logs an event. The dot's animation belongs to the opening of the
 * panel, not to this set-up.
 */
#include "hub/settings/setting_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/audio/audio_mgr.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/device_utilities.h"
#include "hub/save_data.h"
#include "hub/settings/page_services.h"

namespace hub {
namespace {

const char* OnOff(bool on) { return on ? "on" : "off"; }

void PlayButtonSound() { AudioHelper::S().PlaySoundShoot(Constants::SoundButton); }

}  // namespace

const engine::TypeInfo& SettingPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SettingPanel>("SettingPanel", &fw::AbstractPanel::StaticType());
    return info;
}

// The table is built on the first call and shared by later panels: it holds member pointers, not
// objects, and Apply pairs them with this panel and its owner. A path listed twice takes two
// components of the same object, such as the image and the slider of VolumeSlider. An object
// renamed or moved in the page needs its path changed here too.
bool SettingPanel::AutoUIInit() {
    static const fw::UIBindTable<SettingPanel> table =
        fw::UIBindTable<SettingPanel>()
            .Bind("SafeArea/Content/Volume/+VolumeSlider", &SettingPanel::VolumeSlider_Image)
            .Bind("SafeArea/Content/Volume/+VolumeSlider", &SettingPanel::VolumeSlider_SettingSlider)
            .Bind("SafeArea/Content/Music/+MusicChecker", &SettingPanel::MusicChecker_SettingChecker)
            .Bind("SafeArea/Content/Music/+MusicChecker", &SettingPanel::MusicChecker_Button)
            .Bind("SafeArea/Content/Dark Mode/+DarkModeChecker", &SettingPanel::DarkModeChecker_SettingChecker)
            .Bind("SafeArea/Content/Dark Mode/+DarkModeChecker", &SettingPanel::DarkModeChecker_Button)
            .Bind("SafeArea/Content/Vibration/+VibrationChecker", &SettingPanel::VibrationChecker_SettingChecker)
            .Bind("SafeArea/Content/Vibration/+VibrationChecker", &SettingPanel::VibrationChecker_Button)
            .Bind("SafeArea/Content/MaximumFPS/MaximumFPSCard/+Dot", &SettingPanel::Dot)
            .Bind("SafeArea/Content/MaximumFPS/MaximumFPSCard/+Frame", &SettingPanel::Frame_MyTMP)
            .Bind("SafeArea/Content/MaximumFPS/MaximumFPSCard/+Frame", &SettingPanel::Frame_ContentSizeFitter)
            .Bind("SafeArea/Content/MaximumFPS/+MaximumFPSSlider", &SettingPanel::MaximumFPSSlider_Image)
            .Bind("SafeArea/Content/MaximumFPS/+MaximumFPSSlider", &SettingPanel::MaximumFPSSlider_SettingSlider)
            .Bind("SafeArea/Content/Language/+Language", &SettingPanel::Language_Image)
            .Bind("SafeArea/Content/Language/+Language", &SettingPanel::Language_LanguageChecker)
            .Bind("SafeArea/Top/+Close", &SettingPanel::Close);
    return table.Apply(Owner(), *this);
}

void SettingPanel::OnUIInit() {
    fw::AbstractPanel::OnUIInit();
    InitView();
    InitVolume();
    InitMusic();
    InitVibration();
    InitDarkMode();
    InitFPS();
}

void SettingPanel::InitView() {
    if (fw::MyButton* b = Close.Get()) b->AddListener([this] { OnCloseClick(); });
}

void SettingPanel::InitVolume() {
    SettingSlider* s = VolumeSlider_SettingSlider.Get();
    if (!s) return;
    // The bounds go in before SetValue, which clamps to them. SetValue reports nothing, so opening
    // the page does not write the volume back.
    s->minValue = 0;
    s->maxValue = 1;
    s->SetValue(SaveData::GameVolume());
    s->OnValueChanged.Add([this](float v, bool released) { OnVolumeValueChanged(v, released); });
}

void SettingPanel::InitMusic() {
    SettingChecker* c = MusicChecker_SettingChecker.Get();
    if (!c) return;
    fw::AudioMgr* audio = fw::AudioMgr::S();
    // Only the music switch is read, although a change sets music and sound together. Without an
    // audio service the control shows on.
    c->Init(audio ? audio->isMusicEnable() : true);
    c->OnValueChanged.Add([this](bool on) { OnMusicValueChanged(on); });
}

void SettingPanel::InitVibration() {
    SettingChecker* c = VibrationChecker_SettingChecker.Get();
    if (!c) return;
    c->Init(SaveData::Vibration());
    c->OnValueChanged.Add([this](bool on) { OnVibrationValueChanged(on); });
}

void SettingPanel::InitDarkMode() {
    SettingChecker* c = DarkModeChecker_SettingChecker.Get();
    if (!c) return;
    c->Init(SaveData::DarkMode());
    c->OnValueChanged.Add([this](bool on) { OnDarkModeValueChanged(on); });
}

// Fits both the slider and the running frame rate to the display. With a highest rate of 60 and a
// target of 120, the slider runs from 30 to 60 and stands at 60, the target is lowered to 60 and
// the label shows 60. The lowered rate is not written to SaveData here; a report from the slider
// does that.
void SettingPanel::InitFPS() {
    engine::Screen& screen = engine::GetScreen();
    const int highest = DeviceUtilities::GetDeviceMaxFrameRate();
    if (SettingSlider* s = MaximumFPSSlider_SettingSlider.Get()) {
        s->minValue = static_cast<float>(kMinFps);
        s->maxValue = static_cast<float>(highest);
        s->OnValueChanged.Add([this](float v, bool released) { OnFPSValueChanged(v, released); });
        // The lower bound wins when the display's highest rate is below it.
        s->SetValue(static_cast<float>(std::max(kMinFps, std::min(screen.TargetFrameRate(), highest))));
    }
    if (screen.TargetFrameRate() > highest) screen.SetTargetFrameRate(highest);
    ShowFps(screen.TargetFrameRate());
}

void SettingPanel::ShowFps(int fps) {
    if (fw::MyTMP* t = Frame_MyTMP.Get()) t->SetText(std::to_string(fps));
}

void SettingPanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    PlayFPSDotAnim();
    PageServices::LogEvent("Setting_Page_Show");
}

void SettingPanel::PlayFPSDotAnim() {
    engine::Image* dot = Dot.Get();
    if (!dot) return;
    // Two running sequences would both move the same dot, so a repeated call ends the earlier one
    // first.
    if (m_DotAnim.Valid()) m_DotAnim.Kill();
    engine::Transform& t = dot->Owner().GetTransform();
    m_DotAnim = engine::Tweens::NewSequence();
    // The fall gathers speed and the rise loses it, so the dot turns gently at the top and bounces
    // at the bottom.
    m_DotAnim.Append(engine::DoLocalMoveY(t, kDotLowY, 0.5f).SetEase(engine::Ease::InQuad))
        .Append(engine::DoLocalMoveY(t, kDotHighY, 0.5f).SetEase(engine::Ease::OutQuad));
    m_DotAnim.SetLoops(-1);
    // The loop has no end of its own, so it is tied to the dot's object.
    m_DotAnim.SetLink(dot->Owner());
}

void SettingPanel::OnCloseClick() {
    CloseSelfPanel();
    PageServices::LogEvent("Setting_Page_Close");
}

// Each step of a drag is stored, but the event waits for the release, so a gesture logs one event
// however many steps it has.
void SettingPanel::OnVolumeValueChanged(float value, bool released) {
    SaveData::GameVolume(value);
    if (released) PageServices::LogEvent("Setting_Volume");
}

void SettingPanel::OnFPSValueChanged(float value, bool released) {
    // The cast drops the fraction: a handle at 59.9 gives 59 for the target, the label and the
    // store alike.
    const int fps = static_cast<int>(value);
    engine::GetScreen().SetTargetFrameRate(fps);
    ShowFps(fps);
    SaveData::MaxFps(fps);
    if (released) PageServices::LogEvent("Setting_FPS");
}

// Both audio switches change before the click sound, so the sound is requested under the new
// state. The event is logged even without an audio service.
void SettingPanel::OnMusicValueChanged(bool on) {
    if (fw::AudioMgr* audio = fw::AudioMgr::S()) {
        audio->isMusicEnable(on);
        audio->isSoundEnable(on);
        // The audio service keeps its switches in the preference store unsaved: flushed here like
        // every other setting.
        fw::CSecurePrefs::Save();
    }
    PlayButtonSound();
    PageServices::LogEvent("Setting_Music", "state", OnOff(on));
}

void SettingPanel::OnVibrationValueChanged(bool on) {
    SaveData::Vibration(on);
    PlayButtonSound();
    PageServices::LogEvent("Setting_Vibration", "state", OnOff(on));
}

void SettingPanel::OnDarkModeValueChanged(bool on) {
    SaveData::DarkMode(on);
    PlayButtonSound();
}

}  // namespace hub
