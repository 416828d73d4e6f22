// The mixer on SDL's audio thread (SDL's dummy driver), under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/engine/audio/clip_maker.h"

using namespace engine;

TEST(AudioDeviceThreaded, SourcesChangeAndGoWhileTheDeviceMixes) {
    // Must be set before the device is opened, since SDL reads the driver's name when its audio
    // starts. The 1 overwrites a value already in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeOptions options;
    options.virtualClock = false;
    Runtime rt(options);
    ASSERT_TRUE(AudioMixer::Get().OpenSdlDevice());
    EXPECT_EQ(AudioMixer::Get().Silent(), nullptr);
    // 44100 samples over two channels make half a second of sound, far longer than one round, so
    // both voices are still playing when their object goes.
    auto clip = audio_test::MakeClip("tone", 44100, 2, std::vector<float>(44100, 0.1f));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int round = 0;
    while (std::chrono::steady_clock::now() < until) {
        SceneObject& o = SceneObject::Create("voice");
        auto& s = o.AddComponent<AudioSource>();
        s.SetClip(clip);
        s.SetLoop(true);
        s.Play();
        s.PlayOneShot(clip, 0.5f);
        s.SetVolume(0.3f + 0.01f * static_cast<float>(round % 50));
        s.SetPitch(0.5f + 0.1f * static_cast<float>(round % 20));
        rt.Step();
        if (round % 3 == 0) s.Pause();
        s.SetTime(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Pausing every third round and switching the way of destruction every second one covers
        // each combination within six rounds.
        if (round % 2 == 0) DestroyImmediate(&o);
        else Destroy(&o);
        ++round;
    }
    // Destroy is deferred, so the last round's object may need one more frame before its voices
    // are gone.
    rt.Step();
    EXPECT_EQ(AudioMixer::Get().PlayingVoiceCount(), 0u);
}
