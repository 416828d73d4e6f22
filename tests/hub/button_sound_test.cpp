// A press on a hub page's button plays the click through the shipped sounds: the clip is found by
// its bare name in the built application's sounds bundle and reaches the mixer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_mixer.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/audio/audio_mgr.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/file_mgr.h"
#include "framework/ui/click_sound.h"
#include "framework/ui/ui_root.h"
#include "hub/audio_helper.h"
#include "hub/home/home_panel.h"
#include "tests/hub/hub_store_fixture.h"
#include "tests/hub/nav/hub_fixture.h"

namespace hub_test {
namespace {

// Plays a real mouse click on the home page against a copy of the built application's package and
// streaming assets, and follows it to the mixer. The constructor gives the file manager, stores
// and resource manager what they need before it installs the click hook; the destructor clears the
// asset table, the hook, the audio store and the data folder, which the whole process shares. The
// test clicks once, then reads the mixer, the registered audio units and the log.
class ButtonSoundTest : public HubFixture {
protected:
    ButtonSoundTest() {
        const std::filesystem::path app = tovex_test::BuiltResources().parent_path();
        // Both copies throw when their source is missing, so the test fails here and not later
        // with a silent button.
        std::filesystem::copy_file(app / "package.zip", m_Dir / "package.zip");
        std::filesystem::copy(app / "StreamingAssets", m_Dir / "StreamingAssets", std::filesystem::copy_options::recursive);
        engine::folders::SetDataFolder(m_Data.Path());
        fw::AudioMgr::UsePreferenceStore(&m_Store);
        // Order matters: the file manager is initialised before the resource manager gets its
        // pointer, and Init runs only once the files and the store are set.
        m_Files.OnSingletonInit();
        fw::ResMgr::S()->UseFileMgr(&m_Files);
        fw::ResMgr::S()->UsePreferenceStore(&m_Store);
        fw::ResMgr::S()->Init();
        hub::AudioHelper::InstallAsClickSound();
    }
    ~ButtonSoundTest() override {
        fw::AssetDataTable::S().Reset();  // the process-wide table: later tests serve their own clips
        fw::ClickSound::SetHook({});
        // Cleared here because a destructor's body runs before members and base parts are
        // destroyed, so the pointer never outlives m_Store.
        fw::AudioMgr::UsePreferenceStore(nullptr);
        engine::folders::SetDataFolder({});
    }
    // Presses and releases the mouse over the centre of `rect`.
    void Click(const engine::RectTransform& rect) {
        // Corners 0 and 2 lie opposite each other, so their average is the centre wherever the
        // pivot is: (0,0) and (200,80) give (100,40).
        const auto corners = rect.LocalCorners();
        const engine::Vector3 centre = rect.TransformPoint({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0});
        const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(Mgr().uiRoot()->uiCamera(), centre);
        auto& events = m_Runtime.Service<engine::EventSystem>();
        // A frame runs after the press and another after the release, so the two fall in different
        // frames.
        events.InjectPointerDown(engine::kMousePointerId, screen);
        m_Runtime.Step(1.0f / 60);
        events.InjectPointerUp(engine::kMousePointerId, screen);
        m_Runtime.Step(1.0f / 60);
    }

    tovex_test::TempDir m_Data;
    // ResMgr works through a pointer to this object, so it must live as long as the test loads
    // resources.
    fw::FileMgr m_Files;
};

TEST_F(ButtonSoundTest, TheSettingsButtonsClickReachesTheMixerWithTheButtonClip) {
    hub::HomePanel* home = OpenAndShow<hub::HomePanel>();
    ASSERT_NE(home, nullptr);
    // Silence beforehand ties the single voice counted later to this click.
    ASSERT_EQ(engine::AudioMixer::Get().PlayingVoiceCount(), 0u);
    Click(home->Settings->GetRectTransform());

    EXPECT_TRUE(Logged("OpenSettings")) << "the press reached the button";
    EXPECT_EQ(engine::AudioMixer::Get().PlayingVoiceCount(), 1u);
    const auto ids = fw::AudioMgr::AudioUnit::RegisteredIDs();
    // Fatal on failure, because ids[0] is read next.
    ASSERT_EQ(ids.size(), 1u);
    const fw::AudioMgr::AudioUnitPtr unit = fw::AudioMgr::AudioUnit::GetAudioUnitByID(ids[0]);
    EXPECT_EQ(unit->audioName(), "button");
    ASSERT_NE(unit->audioSource()->Clip(), nullptr);
    // A clip object could exist without sound data; a positive sample count shows that the audio
    // was loaded.
    EXPECT_GT(unit->audioSource()->Clip()->samples, 0);
    EXPECT_TRUE(unit->audioSource()->IsPlaying());
    EXPECT_FALSE(m_Capture.Contains("Not Find ResCreate"));
}

}  // namespace
}  // namespace hub_test
