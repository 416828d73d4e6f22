#pragma once
// Where the mixer's output goes. The SDL device pulls blocks on SDL's audio thread; the silent
// device pulls the same number of frames on the frame clock, so timing and mixing are alike in
// headless runs.

#include <functional>
#include <memory>
#include <span>

namespace engine {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int SampleRate() const = 0;
    // Called once per frame with the unscaled frame time (seconds).
    virtual void Advance(double /*seconds*/) {}
    // The mixer stops a device that has had nothing to play for a while (a stopped device costs
    // no wake-ups) and starts it again with the next voice.
    virtual void SetRunning(bool /*running*/) {}
};

// No sound: mixes as many frames as the frame clock advanced and hands them to an optional tap.
class SilentAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    explicit SilentAudioDevice(AudioMixer& mixer) : m_Mixer(mixer) {}
    int SampleRate() const override { return kSampleRate; }
    void Advance(double seconds) override;
    // Receives each mixed block (interleaved stereo).
    void SetTap(std::function<void(std::span<const float>)> tap) { m_Tap = std::move(tap); }

private:
    AudioMixer& m_Mixer;
    double m_PendingFrames = 0;
    std::vector<float> m_Block;
    std::function<void(std::span<const float>)> m_Tap;
};

// SDL's default output device at 48 kHz stereo float, or nullptr when there is none.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer& mixer);

}  // namespace engine
