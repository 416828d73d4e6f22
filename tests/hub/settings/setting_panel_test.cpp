// The settings page: the music and sound switch, the volume and frame-rate sliders, the stored
// switches and the language drop-down.
#include "hub/settings/setting_panel.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/screen.h"
#include "hub/audio_helper.h"
#include "hub/save_data.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace side_test {
namespace {

using hub::SettingPanel;
using hub::SettingSlider;

// Helpers for driving the page as a player would: a chosen display, handle positions computed from
// values, and a look at what is really on disk.
class SettingPanelTest : public SidePageFixture {
protected:
    // The display offers `highest` Hz at most; the engine targets `target`.
    void Display(std::uint32_t highest, int target) {
        engine::DisplayMode mode;
        mode.refreshRate = {highest, 1};
        // The one mode is both the current mode and the whole list, so `highest` is the limit
        // whichever of the two is consulted.
        engine::GetScreen().SetDisplayModes(mode, {mode});
        engine::GetScreen().SetTargetFrameRate(target);
    }
    // The handle's local x worth `value` on the slider.
    static float XOf(const SettingSlider& s, float value) {
        // Linear, the reverse of what the slider does with a drag position. On a range of 30 to 60
        // the value 45 gives 15 / 30 = 0.5, the middle of the track. The two ends of the range
        // must differ, or this divides by zero.
        return s.minX() + (s.maxX() - s.minX()) * (value - s.minValue) / (s.maxValue - s.minValue);
    }
    // Reads through a fresh store on the same file, as the next start would.
    template <class F>
    auto AfterRestart(F read) {
        // A second store on the file sees only what was written out, so a value still held in
        // m_Store's memory does not show up.
        engine::PreferenceStore next(m_Dir / "prefs.sqlite3");
        fw::CSecurePrefs::UseStore(&next);
        auto value = read();
        // Must come before `next` is destroyed at the end of the function, or CSecurePrefs would
        // be left pointing at a dead store.
        fw::CSecurePrefs::UseStore(m_Store.get());
        return value;
    }
};

TEST_F(SettingPanelTest, MusicOffSilencesEverySoundAndItsOwnClickOnPlaysIt) {
    SettingPanel* panel = Open<SettingPanel>();
    ASSERT_NE(panel, nullptr);
    // TakeEvents also empties the list, so the check at the end of the test sees only the two
    // switch events.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Setting_Page_Show"}));
    hub::SettingChecker& music = *panel->MusicChecker_SettingChecker;
    ASSERT_TRUE(music.isChecked());
    fw::AudioMgr& audio = *fw::AudioMgr::S();

    music.OnCheckerClick();
    EXPECT_FALSE(audio.isMusicEnable());
    EXPECT_FALSE(audio.isSoundEnable());
    // A sound started while sound is off still gets a unit and an id; only its audio source is
    // disabled. The id is kept to look at the same unit again later.
    const int click = hub::AudioHelper::S().PlaySoundShoot("button");
    ASSERT_GT(click, 0);
    EXPECT_FALSE(fw::AudioMgr::AudioUnit::GetAudioUnitByID(click)->audioSource()->Enabled()) << "the click is silent";
    // The one switch writes both the music and the sound state.
    EXPECT_EQ(OnDiskInt("music_state_key_1088"), 0);
    EXPECT_EQ(OnDiskInt("sound_state_key_1087"), 0);

    music.OnCheckerClick();
    EXPECT_TRUE(audio.isSoundEnable());
    // The same unit as before: turning the switch on enables sources that already exist, not only
    // those started later.
    EXPECT_TRUE(fw::AudioMgr::AudioUnit::GetAudioUnitByID(click)->audioSource()->Enabled());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Setting_Music state=off", "Setting_Music state=on"}));
}

TEST_F(SettingPanelTest, SwitchesDrawTheirStateAndSurviveARestart) {
    SettingPanel* panel = Open<SettingPanel>();
    ASSERT_NE(panel, nullptr);
    hub::SettingChecker& dark = *panel->DarkModeChecker_SettingChecker;
    hub::SettingChecker& vibration = *panel->VibrationChecker_SettingChecker;
    EXPECT_FALSE(dark.isChecked());
    EXPECT_TRUE(vibration.isChecked());
    // Off is drawn with the dot at `left` and the on-bar at its smallest width; `right` and `max`
    // are the on state.
    EXPECT_FLOAT_EQ(dark.dot->Owner().GetTransform().LocalPosition().x, dark.left);
    EXPECT_FLOAT_EQ(dark.onRect->SizeDelta().x, dark.min);

    dark.OnCheckerClick();
    vibration.OnCheckerClick();
    // Lets the switch animation run to its end, because the checks below compare with the final
    // positions and widths.
    Advance(0.3f);
    EXPECT_FLOAT_EQ(dark.dot->Owner().GetTransform().LocalPosition().x, dark.right);
    EXPECT_FLOAT_EQ(dark.onRect->SizeDelta().x, dark.max);
    EXPECT_FLOAT_EQ(dark.offRect->SizeDelta().x, dark.min);
    EXPECT_NEAR(dark.dot->GetColor().r, dark.on.r, 1e-4f);
    EXPECT_NEAR(dark.dot->GetColor().g, dark.on.g, 1e-4f);
    EXPECT_TRUE(AfterRestart([] { return hub::SaveData::DarkMode(); }));
    EXPECT_FALSE(AfterRestart([] { return hub::SaveData::Vibration(); }));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Setting_Page_Show", "Setting_Vibration state=off"}))
        << "dark mode sends no event";
}

TEST_F(SettingPanelTest, VolumeDragStoresEveryStepAndLogsOnceAtTheRelease) {
    SettingPanel* panel = Open<SettingPanel>();
    ASSERT_NE(panel, nullptr);
    TakeEvents();
    SettingSlider& volume = *panel->VolumeSlider_SettingSlider;
    EXPECT_FLOAT_EQ(volume.value, 1.0f) << "nothing stored: full volume";
    std::vector<float> stored;
    // These three calls are drag steps (false) and the one after the loop is the release (true).
    // All four store the volume, but only the release sends an event.
    for (float v : {0.8f, 0.6f, 0.4f}) {
        volume.UpdateValue(XOf(volume, v), false);
        stored.push_back(AfterRestart([] { return hub::SaveData::GameVolume(); }));
    }
    volume.UpdateValue(XOf(volume, 0.25f), true);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_NEAR(stored[0], 0.8f, 1e-4f);
    EXPECT_NEAR(stored[2], 0.4f, 1e-4f) << "each step reaches the disk";
    EXPECT_NEAR(AfterRestart([] { return hub::SaveData::GameVolume(); }), 0.25f, 1e-4f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Setting_Volume"}));
}

// With a content width of 500 the half width is 250, so the handle's centre moves between -210 and
// 210.
TEST_F(SettingPanelTest, SliderKeepsFortyUnitsAtEachEndAndDrawsTheFill) {
    SettingPanel* panel = Open<SettingPanel>();
    ASSERT_NE(panel, nullptr);
    SettingSlider& s = *panel->VolumeSlider_SettingSlider;
    const float halfWidth = s.content->SizeDelta().x / 2;
    EXPECT_FLOAT_EQ(s.minX(), -halfWidth + 40);
    EXPECT_FLOAT_EQ(s.maxX(), halfWidth - 40);
    s.SetValue(0.5f);
    EXPECT_FLOAT_EQ(s.point->LocalPosition().x, 0);
    // The fill is the handle's distance from the left end plus the 40 units of margin: at the
    // middle of a 500 wide slider 210 + 40 = 250.
    EXPECT_FLOAT_EQ(s.slider->SizeDelta().x, halfWidth - 40 + 40);
    s.SetValue(7);
    EXPECT_FLOAT_EQ(s.value, 1) << "clamped";
    // NaN gets past an ordinary clamp, as its comparisons are false. It must leave the value and
    // the handle where the previous call put them.
    s.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.value, 1) << "NaN refused";
    EXPECT_FLOAT_EQ(s.point->LocalPosition().x, halfWidth - 40);
}

TEST_F(SettingPanelTest, FrameRateRunsFromThirtyToTheDisplayAndTruncates) {
    struct Case {
        std::uint32_t highest;
        int target;
        float shownValue;
        int targetAfter;
    };
    // In order: a target of 120 on a 60 Hz display drops to 60; 90 on 144 Hz is kept; 20 is below
    // the slider's start, so the handle shows 30 while the engine keeps 20; on 24 Hz the handle
    // again shows 30 and the target becomes 24. The label follows the engine's target and not the
    // handle.
    for (const Case c : {Case{60, 120, 60, 60}, Case{144, 90, 90, 90}, Case{60, 20, 30, 20}, Case{24, 50, 30, 24}}) {
        Display(c.highest, c.target);
        SettingPanel* panel = Open<SettingPanel>();
        ASSERT_NE(panel, nullptr);
        SettingSlider& fps = *panel->MaximumFPSSlider_SettingSlider;
        EXPECT_FLOAT_EQ(fps.minValue, 30) << c.highest;
        EXPECT_FLOAT_EQ(fps.maxValue, static_cast<float>(c.highest));
        EXPECT_FLOAT_EQ(fps.value, c.shownValue) << c.highest << " " << c.target;
        EXPECT_EQ(engine::GetScreen().TargetFrameRate(), c.targetAfter);
        EXPECT_EQ(panel->Frame_MyTMP->GetText(), std::to_string(c.targetAfter));
        panel->OnCloseClick();
        // The panel must be gone before the next Display call, so that the next case opens one
        // that reads the new limits.
        PumpUntil([this] { return Mgr().FindPanel<SettingPanel>() == nullptr; });
    }
    TakeEvents();

    Display(60, 60);
    SettingPanel* panel = Open<SettingPanel>();
    SettingSlider& fps = *panel->MaximumFPSSlider_SettingSlider;
    fps.UpdateValue(XOf(fps, 45), false);
    // 59.9 must become 59; rounding would give 60, the display's limit, and hide the difference.
    fps.UpdateValue(XOf(fps, 59.9f), true);
    EXPECT_EQ(engine::GetScreen().TargetFrameRate(), 59);
    EXPECT_EQ(panel->Frame_MyTMP->GetText(), "59");
    EXPECT_EQ(AfterRestart([] { return hub::SaveData::MaxFps(); }), 59);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Setting_Page_Show", "Setting_FPS"}));
}

TEST_F(SettingPanelTest, LanguageOptionsFollowTheTableAndAFourthLanguageOnlyClosesAndLogs) {
    using fw::AllLanguage;
    // `shown` holds the label of the closed drop-down and then the two options; `first` and
    // `second` are the languages in force after a click on each option.
    struct Case {
        AllLanguage current;
        const char* shown[3];
        AllLanguage first, second;
    };
    // French keeps the layout's texts.
    const Case cases[] = {
        {AllLanguage::English, {"English", "Português", "Español"}, AllLanguage::Portuguese, AllLanguage::Spanish},
        {AllLanguage::Portuguese, {"Português", "English", "Español"}, AllLanguage::English, AllLanguage::Spanish},
        {AllLanguage::Spanish, {"Español", "English", "Português"}, AllLanguage::English, AllLanguage::Portuguese},
        {AllLanguage::French, {"English", "Português", "Español"}, AllLanguage::French, AllLanguage::French},
    };
    for (const Case& c : cases) {
        // Each option gets a freshly opened page and the starting language again, because a click
        // closes the list and may change the language.
        for (int option : {1, 2}) {
            fw::I18NMgr::S().language(c.current);
            const AllLanguage before = c.current;
            const std::string device = fw::EnumToString(c.current);
            SettingPanel* panel = Open<SettingPanel>();
            ASSERT_NE(panel, nullptr);
            hub::LanguageChecker& lang = *panel->Language_LanguageChecker;
            EXPECT_EQ(lang.language->GetText(), c.shown[0]) << device;
            EXPECT_EQ(lang.language1->GetText(), c.shown[1]) << device;
            EXPECT_EQ(lang.language2->GetText(), c.shown[2]) << device;
            EXPECT_FLOAT_EQ(lang.items->SizeDelta().y, 0) << "closed at start";

            lang.OnCheckerClick();
            lang.OnLanguage1Click();  // moving: ignored
            EXPECT_EQ(fw::I18NMgr::S().language(), before);
            // Past the end of the opening movement; until then clicks on an option have no effect.
            Advance(0.35f);
            EXPECT_TRUE(lang.showed());
            EXPECT_FLOAT_EQ(lang.items->SizeDelta().y, 270);

            // Drops the page's own show event, so exactly one event is expected from the click.
            TakeEvents();
            option == 1 ? lang.OnLanguage1Click() : lang.OnLanguage2Click();
            const AllLanguage want = option == 1 ? c.first : c.second;
            EXPECT_EQ(fw::I18NMgr::S().language(), want) << device << " option " << option;
            // The event is sent even if the language stays the same: from French, both options log
            // French.
            EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Setting_Language state=" + fw::EnumToString(want)}));
            Advance(0.35f);
            EXPECT_FALSE(lang.showed());
            EXPECT_FLOAT_EQ(lang.items->SizeDelta().y, 0);
            // From French nothing changes, so no stored language is expected for that case.
            if (want != before) {
                EXPECT_EQ(OnDisk("save_lan"), fw::EnumToString(want)) << "kept for the next start";
            }
            panel->OnCloseClick();
            PumpUntil([this] { return Mgr().FindPanel<SettingPanel>() == nullptr; });
        }
    }
}

}  // namespace
}  // namespace side_test
