// Sources on the silent device: timing on the frame clock, and what reaches the output.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/engine/audio/clip_maker.h"

using namespace engine;
using audio_test::MakeClip;

namespace {

// A clip of constant level, so the output's peak is the gain applied to it.
std::shared_ptr<const AudioClip> Level(const std::string& name, float seconds, float level = 0.5f, int rate = 22050) {
    // Rounds instead of truncating, so that a product such as 0.3 x 22050, which may land just
    // under 6615 in float, doesn't lose a frame.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
    return MakeClip(name, rate, 1, std::vector<float>(frames, level));
}

struct AudioFixture : ::testing::Test {
    // Must come before `source`, whose scene object is created in this runtime.
    Runtime rt;
    AudioSource& source = SceneObject::Create("sound").AddComponent<AudioSource>();
    float peak = 0;          // of the last block the silent device mixed
    std::int64_t heard = 0;  // frames with any sound so far

    AudioFixture() {
        // The block is interleaved stereo, so a step of 2 reads one channel and counts each frame
        // once. `peak` starts afresh with every block, while `heard` adds up until a test resets
        // it. Counting non-zero samples measures length correctly because the test clips have a
        // constant level and never cross zero.
        AudioMixer::Get().Silent()->SetTap([this](std::span<const float> block) {
            peak = 0;
            for (std::size_t i = 0; i < block.size(); i += 2) {
                peak = std::max(peak, std::fabs(block[i]));
                heard += block[i] != 0 ? 1 : 0;
            }
        });
    }
    // Frames until the source stops playing (at most `limit` seconds); the time it stopped at.
    double RunUntilSilent(double limit = 10) {
        // The limit keeps a source that never stops, such as a looping one, from hanging the test.
        const double end = Time::TimeSinceStartPrecise() + limit;
        while (source.IsPlaying() && Time::TimeSinceStartPrecise() < end) rt.Step();
        // A point on the clock, not a duration: callers subtract the time they noted at the start.
        return Time::TimeSinceStartPrecise();
    }
};

TEST_F(AudioFixture, AOneShotEndsWhenItsClipWould) {
    rt.Step();
    for (float length : {0.05f, 0.5f, 1.25f}) {
        SCOPED_TRACE(length);
        const double started = Time::TimeSinceStartPrecise();
        heard = 0;
        source.PlayOneShot(Level("c", length));
        EXPECT_TRUE(source.IsPlaying());
        const double ended = RunUntilSilent();
        // The end is noticed only on a frame, so it may come up to 1/60 s late but never early.
        // The 1e-6 absorbs float error in lengths like 0.05f.
        EXPECT_GE(ended - started, length - 1e-6);
        EXPECT_LT(ended - started, length + 1.0 / 60 + 1e-6);
        // The clip's 22050 Hz is converted to the device's rate, so the expected count uses the
        // device's: half a second gives half of kSampleRate.
        EXPECT_NEAR(static_cast<double>(heard), length * SilentAudioDevice::kSampleRate, 2.0)
            << "the mixed output is as long as the clip";
    }
}

TEST_F(AudioFixture, PausingShiftsTheEndByThePausedTime) {
    rt.Step();
    const double started = Time::TimeSinceStartPrecise();
    source.SetClip(Level("c", 1.0f));
    source.Play();
    source.PlayOneShot(Level("shot", 1.0f));
    rt.Run(0.25);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    const float at = source.Time();
    EXPECT_NEAR(at, 0.25f, 1.0f / 60);
    rt.Run(0.5);
    // Exact equality is intended: the position must not move at all during the pause.
    EXPECT_EQ(source.Time(), at);
    EXPECT_EQ(peak, 0.0f) << "paused voices are silent";
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    const double ended = RunUntilSilent();
    EXPECT_NEAR(ended - started, 1.5, 1.0 / 60 + 1e-6) << "1 s of clip + 0.5 s paused";
}

TEST_F(AudioFixture, VolumeMuteAndPitchActOnPlayingOneShots) {
    source.PlayOneShot(Level("c", 2.0f, 0.5f), 0.8f);
    rt.RunFrames(3);
    // 0.5 x 0.8 = 0.4. The peak is that of the last mixed block, so a few frames are run after
    // each change before it is read.
    EXPECT_NEAR(peak, 0.4f, 1e-4f) << "level x volumeScale";
    source.SetVolume(0.5f);
    rt.RunFrames(2);
    EXPECT_NEAR(peak, 0.2f, 1e-4f) << "the source's volume scales the voice already playing";
    // Out of range on purpose: the volume is clamped to 1, which also brings the first voice back
    // to 0.4 for the sum below.
    source.SetVolume(7);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetMute(true);
    // Muting silences the output but the voice keeps advancing, unlike a pause, which also makes
    // IsPlaying false.
    rt.RunFrames(2);
    EXPECT_EQ(peak, 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "muted voices still play";
    source.SetMute(false);
    // Three overlapping one-shots add up.
    source.PlayOneShot(Level("c", 2.0f, 0.2f));
    source.PlayOneShot(Level("c", 2.0f, 0.2f));
    rt.RunFrames(2);
    EXPECT_NEAR(peak, 0.4f + 0.2f + 0.2f, 1e-4f);

    // Double pitch: a 1 s clip ends after 0.5 s.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.SetPitch(2);
    const double started = Time::TimeSinceStartPrecise();
    source.PlayOneShot(Level("c", 1.0f));
    EXPECT_NEAR(RunUntilSilent() - started, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(AudioFixture, LoopPlayStopAndTime) {
    source.SetClip(Level("loop", 0.3f));
    source.SetLoop(true);
    source.Play();
    rt.Run(1.0);
    EXPECT_TRUE(source.IsPlaying());
    // After 1.0 s a 0.3 s loop has run three times and stands at about 0.1 s, within one frame.
    EXPECT_NEAR(source.Time(), std::fmod(1.0f, 0.3f), 1.0f / 60);
    source.SetTime(0.05f);
    EXPECT_NEAR(source.Time(), 0.05f, 1e-6f);
    source.SetLoop(false);
    // From 0.05 s only 0.25 s of the clip is left, so 0.3 s is enough to reach the end. The
    // position then returns to 0.
    rt.Run(0.3);
    EXPECT_FALSE(source.IsPlaying()) << "once the loop is off, it ends at the clip's end";
    EXPECT_EQ(source.Time(), 0.0f);

    source.Play();
    rt.Run(0.1);
    source.Play();  // restarts
    EXPECT_EQ(source.Time(), 0.0f);
    source.SetClip(Level("other", 1.0f));
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";
    EXPECT_EQ(AudioMixer::Get().PlayingVoiceCount(), 0u);
}

TEST_F(AudioFixture, DisabledSourcesPlayNothingAndResumeNothing) {
    source.SetClip(Level("c", 1.0f));
    source.Play();
    source.PlayOneShot(Level("c", 1.0f));
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying()) << "disabling stops every voice";
    LogCapture log;
    source.Play();
    source.PlayOneShot(Level("c", 1.0f));
    EXPECT_FALSE(source.IsPlaying());
    // One message for each refused call, Play and PlayOneShot alike.
    EXPECT_EQ(log.Count("not active and enabled"), 2);
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying()) << "enabling resumes nothing";
    // playOnAwake plays the clip on each enable.
    source.SetPlayOnAwake(true);
    // Hiding and showing the owner counts as an enable, so playOnAwake starts the clip again,
    // where the plain SetEnabled above did not.
    source.Owner().SetActive(false);
    source.Owner().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Several sources on one object play independently; destroying one stops only its voices.
    auto& second = source.Owner().AddComponent<AudioSource>();
    second.PlayOneShot(Level("c", 1.0f));
    // One voice is the clip started by playOnAwake, the other is the new source's one-shot.
    EXPECT_EQ(AudioMixer::Get().PlayingVoiceCount(), 2u);
    // Destroys the component alone, not its object, so `second` lives on. The `source` reference
    // must not be used after this line.
    DestroyImmediate(&source);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(AudioMixer::Get().PlayingVoiceCount(), 1u);
    rt.RunFrames(3);
}

TEST_F(AudioFixture, ClipsByNameInTemplatesAndCopies) {
    AudioClipLibrary::Get().Add(Level("button", 0.1f));
    source.SetVolume(0.25f);
    source.SetClip(AudioClipLibrary::Get().Find("button"));
    nlohmann::json j;
    // Writes each reflected field as a template would. A clip is stored by its library name, so a
    // clip must be in the library to be found again on reading.
    for (const auto* f : AudioSource::StaticType().AllFields()) f->write(source, j[f->name], nullptr);
    EXPECT_EQ(j["clip"], "button");
    EXPECT_EQ(j["volume"], 0.25f);

    SceneObject& copy = Instantiate(source.Owner());
    auto* cs = copy.GetComponent<AudioSource>();
    ASSERT_NE(cs, nullptr);
    // The copy points to the same clip; the samples are not duplicated.
    EXPECT_EQ(cs->Clip(), source.Clip());
    EXPECT_EQ(cs->Volume(), 0.25f);

    AudioSource read;
    LogCapture log;
    // A clip the loader accepted but whose samples cannot be decoded plays nothing, with one error.
    std::string bytes = AudioClipLibrary::Get().Find("button")->bytes;
    // Changes a copy of the bytes, so the library's clip stays intact. Offset 34 holds this field
    // in a WAV file with the plain 44-byte header.
    bytes[34] = 12;  // bits per sample
    Result<AudioClip> odd = ParseWav("odd", bytes);
    ASSERT_TRUE(odd);
    auto oddClip = std::make_shared<const AudioClip>(std::move(odd).Value());
    cs->PlayOneShot(oddClip);
    cs->PlayOneShot(oddClip);
    EXPECT_FALSE(cs->IsPlaying());
    // Two attempts give one message, so a broken clip played over and over doesn't flood the log.
    EXPECT_EQ(log.Count("Audio clip odd cannot be played"), 1);

    j["clip"] = "missing";
    // An unknown name leaves the field null and is logged, rather than failing the read.
    AudioSource::StaticType().FindField("clip")->read(read, j["clip"], nullptr);
    EXPECT_EQ(read.Clip(), nullptr);
    EXPECT_TRUE(log.Contains("Audio clip missing not found"));
}

}  // namespace
