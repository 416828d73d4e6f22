// The hub's sound helper plays through the audio service at the saved game volume.
#include "hub/audio_helper.h"

#include <gtest/gtest.h>

#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/secure_settings.h"
#include "framework/ui/click_sound.h"
#include "hub/constants.h"
#include "hub/save_data.h"
#include "tests/framework/audio/audio_world.h"

namespace {

// Plays clips through the hub's sound helper and reads the volume back from the audio unit that
// the returned id names. The constructor points the process-wide preference store at the test's
// own world and installs fixed settings, and the destructor undoes both so that later tests see
// neither.
class AudioHelperTest : public ::testing::Test {
protected:
    AudioHelperTest() {
        m_Saved = fw::SecureSettings::Current();
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
        fw::CSecurePrefs::UseStore(&world.Prefs());
        tovex_test::TestClips::AddClip("button", 0.1f);
    }
    ~AudioHelperTest() override {
        // The store belongs to `world`, which is destroyed after this body, so the static pointer
        // has to be dropped first.
        fw::CSecurePrefs::UseStore(nullptr);
        fw::SecureSettings::Install(m_Saved);
    }
    float VolumeOf(int id) { return fw::AudioMgr::AudioUnit::GetAudioUnitByID(id)->audioSource()->Volume(); }

    tovex_test::AudioWorld world;
    fw::SecureSettings m_Saved;
};

TEST_F(AudioHelperTest, PlaysAtTheSavedGameVolumeTimesTheFactor) {
    hub::AudioHelper& helper = hub::AudioHelper::S();
    const int id = helper.PlaySoundShoot("button");
    ASSERT_GT(id, 0);
    EXPECT_FLOAT_EQ(VolumeOf(id), 1.0f) << "no saved volume: full volume";

    hub::SaveData::GameVolume(0.5f);
    // Saved 0.5 times factor 0.5 gives the 0.25 read from the same unit.
    EXPECT_EQ(helper.PlaySoundShoot("button", 0.5f), id) << "a quick repeat shares the unit";
    EXPECT_FLOAT_EQ(VolumeOf(id), 0.25f);
    EXPECT_LT(helper.PlaySoundShoot("missing"), 0);

    hub::SaveData::GameVolume(0.8f);
    const int shot = helper.PlaySoundShoot("button", 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(shot), 0.4f);
    helper.StopSound(shot);
}

TEST_F(AudioHelperTest, TheClickSoundHookDefaultsToTheAudioService) {
    hub::SaveData::GameVolume(0.5f);
    // An empty hook removes any custom one, so the saved 0.5 must not show in the volume.
    fw::ClickSound::SetHook({});
    const int plain = fw::ClickSound::Play("button");
    ASSERT_GT(plain, 0);
    EXPECT_FLOAT_EQ(VolumeOf(plain), 1.0f) << "the service alone ignores the game volume";
}

}  // namespace
