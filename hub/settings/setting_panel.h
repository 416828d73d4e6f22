#pragma once
// SettingPanel: the settings page. Game volume (0 to 1, "game_volume"), one switch for music and
// sound together (the audio service's two switches), vibration, dark mode (stored and shown only),
// the maximum frame rate (30 to the display's highest refresh rate, the engine's target at once
// and "game_max_fps") and the language. Every change takes effect and is stored at once. Built
// anew at each opening (the panel is destroyed when it closes), so it reads the settings afresh.
// Opened with no arguments. Main thread only.

#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/settings/language_checker.h"
#include "hub/settings/setting_checker.h"
#include "hub/settings/setting_slider.h"

namespace hub {

class SettingPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"SettingPanel", 0, 0, "SettingPanel"};
    static constexpr int kMinFps = 30;
    // Local y of the frame-rate card's dot at the two ends of its endless 0.5 s + 0.5 s motion.
    static constexpr float kDotLowY = -385;
    static constexpr float kDotHighY = -145;

    engine::Ref<engine::Image> VolumeSlider_Image;
    engine::Ref<SettingSlider> VolumeSlider_SettingSlider;
    engine::Ref<SettingChecker> MusicChecker_SettingChecker;
    engine::Ref<engine::Button> MusicChecker_Button;
    engine::Ref<SettingChecker> DarkModeChecker_SettingChecker;
    engine::Ref<engine::Button> DarkModeChecker_Button;
    engine::Ref<SettingChecker> VibrationChecker_SettingChecker;
    engine::Ref<engine::Button> VibrationChecker_Button;
    engine::Ref<engine::Image> Dot;
    engine::Ref<fw::MyTMP> Frame_MyTMP;
    engine::Ref<engine::ContentSizeFitter> Frame_ContentSizeFitter;
    engine::Ref<engine::Image> MaximumFPSSlider_Image;
    engine::Ref<SettingSlider> MaximumFPSSlider_SettingSlider;
    engine::Ref<engine::Image> Language_Image;
    engine::Ref<LanguageChecker> Language_LanguageChecker;
    engine::Ref<fw::MyButton> Close;

    void PlayFPSDotAnim();
    void OnCloseClick();
    void OnVolumeValueChanged(float value, bool released);
    void OnFPSValueChanged(float value, bool released);
    void OnMusicValueChanged(bool on);
    void OnVibrationValueChanged(bool on);
    void OnDarkModeValueChanged(bool on);

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;

private:
    void InitView();
    void InitVolume();
    void InitMusic();
    void InitVibration();
    void InitDarkMode();
    void InitFPS();
    void ShowFps(int fps);

    engine::Sequence m_DotAnim;
};

}  // namespace hub
