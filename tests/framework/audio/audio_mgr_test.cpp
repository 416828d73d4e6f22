// The audio service on the silent device and the virtual clock: ids, finish timing, switches,
// failures and the unit pool.
#include "framework/audio/audio_mgr.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "framework/runtime/enum_event_system.h"
#include "tests/framework/audio/audio_world.h"

namespace {

using fw::AudioMgr;
using Unit = AudioMgr::AudioUnit;

// Each test gets a new world and service, with the test clips registered by name and one frame
// already run. The clips live in a static map, so they outlast a single test and adding them again
// just replaces them.
class AudioMgrTest : public ::testing::Test {
protected:
    AudioMgrTest() {
        tovex_test::TestClips::AddClip("clip/half", 0.5f);
        tovex_test::TestClips::AddClip("clip/one", 1.0f);
        tovex_test::TestClips::AddClip("clip/short", 0.1f);
        tovex_test::TestClips::AddClip("button", 0.1f);
        tovex_test::TestClips::AddText("clip/text");
        world.Runtime().Step();
    }
    // Steps until the unit of `id` is gone; the scaled time when it went (or -1 after `limit` s).
    float RunUntilReleased(int id, float limit = 5) {
        // The limit keeps a unit that is never released from hanging the test, which then sees -1.
        const float end = engine::Time::TimeSinceStart() + limit;
        while (Unit::GetAudioUnitByID(id) && engine::Time::TimeSinceStart() < end) world.Runtime().Step();
        return Unit::GetAudioUnitByID(id) ? -1.0f : engine::Time::TimeSinceStart();
    }
    // Sources are components of the service's own object, so their number shows how many the unit
    // pool has made and kept.
    int SourceCount() { return static_cast<int>(audio.Owner().GetComponents<engine::AudioSource>().size()); }

    // The order of these members matters: the service is fetched from the world, so the world must
    // be built first and destroyed last. The log starts after both and misses their start-up
    // lines.
    tovex_test::AudioWorld world;
    AudioMgr& audio = world.Audio();
    engine::LogCapture log;
    static constexpr float kFrame = 1.0f / 60;
};

TEST_F(AudioMgrTest, QuickShootsOfOneNameShareAnIdReleasedAfterTheLastOnesClipEnd) {
    EXPECT_EQ(audio.Owner().Path(), "[Tools]/AudioMgr");
    const int id = audio.PlaySoundShoot("clip/half");
    ASSERT_GT(id, 0);
    world.Runtime().RunFrames(3);
    EXPECT_EQ(audio.PlaySoundShoot("clip/half"), id);
    world.Runtime().RunFrames(3);
    EXPECT_EQ(audio.PlaySoundShoot("clip/half"), id);
    const float lastShoot = engine::Time::TimeSinceStart();
    EXPECT_TRUE(Unit::GetAudioUnitByID(id)->audioSource()->IsPlaying());

    const float released = RunUntilReleased(id);
    // The release comes 0.7 s after the last shoot: the clip's 0.5 s plus a margin of 0.2 s, which
    // shows in the other timings here too. Counted from the first shoot it would come six frames
    // earlier, and the lower bound would fail.
    EXPECT_GT(released, lastShoot + 0.7f - 1e-4f);
    EXPECT_LE(released, lastShoot + 0.7f + 2 * kFrame);
    EXPECT_FALSE(audio.Stop(id)) << "an id already finished is unknown";
    const int next = audio.PlaySoundShoot("clip/half");
    EXPECT_GT(next, id) << "ids are never reused";
}

TEST_F(AudioMgrTest, WithBothSwitchesOffAShootGetsAnIdPlaysNothingAndStillFinishes) {
    audio.isMusicEnable(false);
    audio.isSoundEnable(false);
    const int id = audio.PlaySoundShoot("button");
    ASSERT_GT(id, 0);
    engine::AudioSource* source = Unit::GetAudioUnitByID(id)->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->Enabled());
    EXPECT_FALSE(source->IsPlaying());
    const float started = engine::Time::TimeSinceStart();
    const float released = RunUntilReleased(id);
    // The clip's 0.1 s plus the 0.2 s margin. The source is disabled and plays nothing, so the
    // finish cannot depend on the source reaching its end.
    EXPECT_NEAR(released, started + 0.3f, 2 * kFrame);
}

TEST_F(AudioMgrTest, SwitchesAreStoredAsPlainIntsOnlyOnChangeAndCoverTheirSources) {
    // Both switches are already on with an empty store, so setting them on again is no change and
    // must write no key.
    audio.isSoundEnable(true);
    audio.isMusicEnable(true);
    EXPECT_FALSE(world.Prefs().HasKey(AudioMgr::SOUND_STATE_RECORD_KEY));
    EXPECT_FALSE(world.Prefs().HasKey(AudioMgr::MUSIC_STATE_RECORD_KEY));

    const int bg = audio.PlayBg("clip/one", true);
    const int second = audio.PlayMusicWithBgm("clip/half", true);
    const int effect = audio.PlaySound("clip/one", true);
    ASSERT_GT(bg, 0);
    ASSERT_GT(second, bg);
    ASSERT_GT(effect, second);
    engine::AudioSource* bgSource = audio.GetBGUnit()->audioSource();
    engine::AudioSource* secondSource = Unit::GetAudioUnitByID(second)->audioSource();
    engine::AudioSource* effectSource = Unit::GetAudioUnitByID(effect)->audioSource();

    audio.isSoundEnable(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(world.Prefs().GetInt(AudioMgr::SOUND_STATE_RECORD_KEY, -1), 0);
    EXPECT_TRUE(bgSource->Enabled());
    EXPECT_FALSE(secondSource->Enabled()) << "the sound switch covers the second music unit";
    EXPECT_FALSE(effectSource->Enabled());
    audio.isMusicEnable(false);
    EXPECT_EQ(world.Prefs().GetInt(AudioMgr::MUSIC_STATE_RECORD_KEY, -1), 0);
    EXPECT_FALSE(bgSource->Enabled());

    audio.isSoundEnable(true);
    EXPECT_EQ(world.Prefs().GetInt(AudioMgr::SOUND_STATE_RECORD_KEY, -1), 1);
    EXPECT_TRUE(effectSource->Enabled());
    // Asking for the background clip that is already running starts nothing new and returns its
    // present id.
    EXPECT_EQ(audio.PlayBg("clip/one", true, {}, 7), bg) << "the same name goes on";
}

TEST(AudioMgrStartTest, StoredSwitchesAreReadAtStart) {
    tovex_test::AudioWorld world;
    // The keys are stored before the first call of Audio(), so the service finds them when it
    // starts. The 5 shows that a nonzero number other than 1 also reads as on.
    world.Prefs().SetInt(AudioMgr::SOUND_STATE_RECORD_KEY, 0);
    world.Prefs().SetInt(AudioMgr::MUSIC_STATE_RECORD_KEY, 5);
    EXPECT_FALSE(world.Audio().isSoundEnable());
    EXPECT_TRUE(world.Audio().isMusicEnable());
}

TEST_F(AudioMgrTest, AFailedLoadGivesMinusOneAndLeavesNoUnitBehind) {
    struct Case {
        const char* name;
        const char* logged;
    };
    // Three ways to fail: a name the test resource kind accepts by its "clip/" prefix but cannot
    // load, an asset that loads but holds text, and a name no resource kind accepts. The first has
    // no log text to check.
    for (const Case& c : {Case{"clip/missing", nullptr}, Case{"clip/text", "Asset Is Invalid AudioClip:clip/text"},
                          Case{"nothing/makes/this", "Not Find ResCreate For Res:nothing/makes/this"}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const int sourcesBefore = SourceCount();
        EXPECT_EQ(audio.PlaySound(c.name, false), -1);
        EXPECT_EQ(audio.PlaySoundShoot(c.name), -1);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        EXPECT_TRUE(Unit::RegisteredIDs().empty());
        // Two plays failed, yet at most one source may be added, because the second play reuses
        // the unit the first one gave back.
        EXPECT_LE(SourceCount(), sourcesBefore + 1) << "the released unit went back to the pool with its source";
    }
    EXPECT_EQ(audio.PlaySound("", false), -1);
    EXPECT_EQ(audio.PlayBg("clip/missing", false), -1);
    // The unit whose load failed is usable again.
    EXPECT_GT(audio.PlaySound("clip/short", false), 0);
}

TEST_F(AudioMgrTest, AMissingClipIsOneErrorLineForTheLifeOfTheService) {
    // Twelve plays fail here, through three different calls and under two names, and only the
    // first failure of each name may be logged as an error.
    for (int press = 0; press < 3; ++press) {
        EXPECT_LT(audio.PlaySoundShoot("no_such_clip"), 0);
        EXPECT_EQ(audio.PlaySound("no_such_clip", false), -1);
        EXPECT_EQ(audio.PlayBg("no_such_clip", true), -1);
        EXPECT_LT(audio.PlaySoundShoot("other_missing"), 0);
    }
    std::vector<std::string> errors;
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Not Find ResCreate For Res:no_such_clip",
                                                "Not Find ResCreate For Res:other_missing"}));
    EXPECT_GT(audio.PlaySoundShoot("button"), 0) << "other names still load";
}

TEST_F(AudioMgrTest, PausingAOneSecondClipAtPointThreeFinishesPointNineAfterResuming) {
    std::vector<float> finishedAt;
    const int id = audio.PlaySound("clip/one", false, [&](int) { finishedAt.push_back(engine::Time::TimeSinceStart()); });
    ASSERT_GT(id, 0);
    world.Runtime().Run(0.3);
    EXPECT_TRUE(audio.Pause(id));
    // The pause lasts longer than the 1.2 s the whole play would take, so a finish timer that kept
    // running would fire here.
    world.Runtime().Run(2.0);
    EXPECT_TRUE(finishedAt.empty());
    const float resumed = engine::Time::TimeSinceStart();
    EXPECT_TRUE(audio.Resume(id));
    EXPECT_TRUE(Unit::GetAudioUnitByID(id)->audioSource()->IsPlaying());
    RunUntilReleased(id);
    ASSERT_EQ(finishedAt.size(), 1u);
    // 0.3 s were played before the pause, which leaves 0.7 s of the clip plus the 0.2 s margin.
    EXPECT_NEAR(finishedAt[0] - resumed, 0.9f, 2 * kFrame);
    EXPECT_FALSE(audio.Pause(id));
    EXPECT_FALSE(audio.Resume(id));
}

TEST_F(AudioMgrTest, ALoopingPlayFinishesEveryLengthAndSendsItsEventUntilStopped) {
    struct Listener {
        int events = 0;
        void On(int, fw::EventParams params) {
            ++events;
            ASSERT_EQ(params.size(), 1u);
            // The event's single parameter is the unit itself. The cast must name the exact
            // pointer type, as std::any_cast throws on any other.
            EXPECT_NE(std::any_cast<AudioMgr::AudioUnitPtr>(params[0]), nullptr);
        }
    } listener;
    const fw::OnEvent handler = [&](int key, fw::EventParams params) { listener.On(key, params); };
    fw::EnumEventSystem::S().Register(4242, handler);
    int finishes = 0;
    // A callback with a wrong id adds 100, so the count of 3 below checks the ids as well as the
    // number of finishes.
    const int id = audio.PlaySound("clip/short", true, [&](int got) { finishes += got == id ? 1 : 100; }, 4242);
    ASSERT_GT(id, 0);
    // Finishes fall at about 0.3, 0.6 and 0.9 s; the fourth would come at 1.2 s, well clear of the
    // end of this run.
    world.Runtime().Run(1.0);  // 0.3 s per play
    EXPECT_EQ(finishes, 3);
    EXPECT_EQ(listener.events, 3);
    EXPECT_EQ(Unit::GetAudioUnitByID(id)->playCount(), 3);
    EXPECT_TRUE(audio.Stop(id));
    world.Runtime().Run(1.0);
    EXPECT_EQ(finishes, 3);
    fw::EnumEventSystem::S().UnRegister(4242, handler);
}

TEST_F(AudioMgrTest, ASingletonPlayRefusesOrReplacesTheRunningOne) {
    const int first = audio.PlaySoundSingleton("clip/one", false);
    ASSERT_GT(first, 0);
    EXPECT_EQ(audio.PlaySoundSingleton("clip/one", false), -1);
    std::vector<int> stopped;
    // The stop listener shows that the replacing play really stops the first one and reports the
    // old id, rather than leaving both running.
    Unit::GetAudioUnitByID(first)->SetOnStopListener([&](int id) { stopped.push_back(id); });
    const int second = audio.PlaySoundSingleton("clip/one", true);
    EXPECT_GT(second, first);
    EXPECT_EQ(stopped, std::vector<int>{first});
    EXPECT_EQ(audio.PlaySoundShoot("clip/one"), second) << "the shoot shares the singleton's unit";
    EXPECT_TRUE(audio.Stop(second));
    EXPECT_GT(audio.PlaySoundShoot("clip/one"), second) << "a stopped unit left the map";
    EXPECT_FALSE(log.Contains("WTF! Not Impossible."));
}

TEST_F(AudioMgrTest, UnitsReleasedIntoAFullCacheLoseTheirSources) {
    std::vector<int> ids;
    // The seven plays overlap, so no unit is free for reuse and each needs a source of its own.
    for (int i = 0; i < 7; ++i) ids.push_back(audio.PlaySound("clip/short", false));
    EXPECT_EQ(SourceCount(), 7);
    for (int id : ids) RunUntilReleased(id);
    world.Runtime().Step();
    EXPECT_EQ(SourceCount(), 5) << "five units cached with their sources; two sources destroyed";
    // A steady stream of short sounds reuses the cached sources.
    for (int i = 0; i < 3; ++i) RunUntilReleased(audio.PlaySound("clip/short", false));
    EXPECT_EQ(SourceCount(), 5);
}

TEST_F(AudioMgrTest, VolumePitchAndListenersReachOnlyKnownIds) {
    const int id = audio.PlaySound("clip/one", false);
    EXPECT_TRUE(audio.SetVolume(id, 0.4f));
    EXPECT_TRUE(audio.SetPitch(id, 1.5f));
    // The pointer is taken while the id is known and still used after the release. That works
    // because the unit goes into the cache together with its source, which is not destroyed.
    engine::AudioSource* source = Unit::GetAudioUnitByID(id)->audioSource();
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    int finished = 0;
    EXPECT_TRUE(audio.SetOnFinishListener(id, [&](int) { ++finished; }));
    RunUntilReleased(id);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f) << "clean-up resets the cached source";
    EXPECT_FALSE(audio.SetVolume(id, 0.5f));
    EXPECT_FALSE(audio.SetPitch(id, 0.5f));
    EXPECT_FALSE(audio.SetOnFinishListener(id, {}));
}

// A finish listener may start a new clip on the very unit that is reporting its finish. The unit
// then has a new id, and the rest of the old play's finish must not release it.
TEST_F(AudioMgrTest, AListenerThatStartsAnotherClipOnItsUnitEndsTheOldPlaysHandling) {
    AudioMgr::AudioUnitPtr unit = Unit::Allocate();
    unit->SetAudio(audio.Owner(), "clip/short", false, true);
    const int first = unit->id();
    unit->SetOnFinishListener([&](int) { unit->SetAudio(audio.Owner(), "clip/half", false, true); });
    // The short clip finishes at about 0.3 s and its listener starts the half-second one, which
    // still has most of its 0.7 s to go when the checks run.
    world.Runtime().Run(0.4);
    EXPECT_GT(unit->id(), first);
    EXPECT_EQ(unit->audioName(), "clip/half");
    // Without this the listener would start the clip again at every finish, and the unit would
    // never return to the pool.
    unit->SetOnFinishListener({});
    RunUntilReleased(unit->id());
    EXPECT_TRUE(Unit::RegisteredIDs().empty());
}

}  // namespace
