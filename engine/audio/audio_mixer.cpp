/*
 * Decodes clips, keeps the playing voices and mixes them into the device's stereo blocks. Each
 * voice is in two lists: m_Playing, timed by Advance on the frame clock, and m_Mixing, read by Mix
 * under m_Lock, possibly on an audio thread. The two sides find the end of a voice separately, one
 * from elapsed seconds, the other from the sample cursor. The voice's mix settings are written
 * under the same lock.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/wav_format.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Adds one voice to the block; true when it has played to its end.
bool MixVoice(AudioVoice::Mix& m, const DecodedClip& clip, float* out, int frames, int rate) {
    const std::int64_t n = clip.frames;
    if (n == 0) return true;
    // Source frames per output frame: a 44100 Hz clip at 48000 Hz and pitch 1 steps 0.91875. A
    // step of zero or less adds nothing and keeps the voice.
    const double step = static_cast<double>(clip.sampleRate) / rate * m.pitch;
    if (step <= 0) return false;
    const float* s = clip.samples.data();
    const int ch = clip.channels;
    for (int i = 0; i < frames; ++i) {
        if (m.cursor >= static_cast<double>(n)) {
            if (!m.loop) return true;
            // Keeps the fraction, so loops stay in step: with 100 frames, cursor 100.5 becomes
            // 0.5.
            m.cursor = std::fmod(m.cursor, static_cast<double>(n));
        }
        const auto i0 = static_cast<std::int64_t>(m.cursor);
        std::int64_t i1 = i0 + 1;
        // The last frame blends into the first when looping, otherwise with itself, so no read
        // passes the end.
        if (i1 >= n) i1 = m.loop ? 0 : i0;
        const auto frac = static_cast<float>(m.cursor - static_cast<double>(i0));
        const float* a = s + i0 * ch;
        const float* b = s + i1 * ch;
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left;
        out[2 * i] += m.gain * left;
        out[2 * i + 1] += m.gain * right;
        m.cursor += step;
    }
    return false;
}

}  // namespace

AudioMixer::AudioMixer(Runtime& runtime) : m_Runtime(runtime) {
    auto silent = std::make_unique<SilentAudioDevice>(*this);
    m_Silent = silent.get();
    m_Device = std::move(silent);
    m_Hook = runtime.AddPhaseHook(FramePhase::EarlyUpdate, [this] { Advance(); }, -200);
}

AudioMixer::~AudioMixer() {
    // The hook goes first, as Advance uses m_Device.
    m_Runtime.RemovePhaseHook(m_Hook);
    m_Device.reset();  // SDL's device stops calling Mix before it closes
}

AudioMixer& AudioMixer::Get() { return Runtime::Current().Service<AudioMixer>(); }

bool AudioMixer::OpenSdlDevice() {
    // m_Silent is null once the switch has been made, so a second call changes nothing.
    if (!m_Silent) return true;
    std::unique_ptr<AudioDevice> device = OpenSdlAudioDevice(*this);
    if (!device) return false;
    {
        std::lock_guard lock(m_Lock);
        m_Rate = device->SampleRate();
    }
    // The silent device now sits in the local pointer and is destroyed on return.
    std::swap(m_Device, device);
    m_Silent = nullptr;
    m_QuietSeconds = 0;
    return true;
}

std::size_t AudioMixer::PlayingVoiceCount() const {
    return static_cast<std::size_t>(std::count_if(m_Playing.begin(), m_Playing.end(), [](const auto& v) { return !v->ended; }));
}

std::shared_ptr<const DecodedClip> AudioMixer::Decode(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return nullptr;
    auto it = m_Decoded.find(clip.get());
    // The key is a raw address, which a new clip may reuse after the old one is freed; comparing
    // the locked weak pointer rejects such a stale entry.
    if (it != m_Decoded.end() && it->second.clip.lock() == clip) return it->second.decoded;
    std::erase_if(m_Decoded, [](const auto& e) { return e.second.clip.expired(); });
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(clip->bytes.data());
    Result<DecodedClip> decoded = DecodeWav({bytes, clip->bytes.size()});
    // A failed decode is cached as null too, so later calls for that clip return null without
    // decoding or logging again.
    CacheEntry entry{clip, nullptr};
    if (decoded) entry.decoded = std::make_shared<const DecodedClip>(std::move(decoded).Value());
    else log::Error("Audio clip {} cannot be played: {}", clip->name, decoded.Error());
    m_Decoded[clip.get()] = entry;
    return entry.decoded;
}

// The clip must not be null, since Advance and Mix dereference it; Decode can return null, so
// check its result first.
std::shared_ptr<AudioVoice> AudioMixer::Start(std::shared_ptr<const DecodedClip> clip, const AudioVoice::Mix& settings) {
    auto voice = std::make_shared<AudioVoice>();
    voice->clip = std::move(clip);
    voice->mix = settings;
    voice->mix.cursor = 0;
    voice->mix.paused = false;
    voice->mix.stopped = false;
    m_Playing.push_back(voice);
    ++m_VoicesStarted;
    m_QuietSeconds = 0;
    // Called before m_Lock is taken: a device that waits here for a running Mix would deadlock if
    // this thread held the lock.
    if (m_Device) m_Device->SetRunning(true);
    std::lock_guard lock(m_Lock);
    m_Mixing.push_back(voice);
    return voice;
}

void AudioMixer::Update(AudioVoice& voice, float gain, float pitch, bool loop) {
    std::lock_guard lock(m_Lock);
    voice.mix.gain = gain;
    voice.mix.pitch = pitch;
    voice.mix.loop = loop;
}

void AudioMixer::SetPaused(AudioVoice& voice, bool paused) {
    voice.paused = paused;
    std::lock_guard lock(m_Lock);
    voice.mix.paused = paused;
}

void AudioMixer::Seek(AudioVoice& voice, double seconds) {
    // Both positions move together: 1.5 seconds in a 44100 Hz clip sets the cursor to 66150.
    voice.elapsed = seconds;
    std::lock_guard lock(m_Lock);
    voice.mix.cursor = seconds * voice.clip->sampleRate;
}

void AudioMixer::Stop(AudioVoice& voice) {
    voice.ended = true;
    std::lock_guard lock(m_Lock);
    voice.mix.stopped = true;
}

void AudioMixer::Advance() {
    const double dt = m_Runtime.Clocks().unscaledDeltaTime;
    for (const auto& v : m_Playing) {
        // A paused voice stays in m_Playing, which also keeps the device from being stopped as
        // quiet.
        if (v->ended || v->paused) continue;
        // pitch and loop are written only by this thread, so reading them here needs no lock.
        v->elapsed += dt * v->mix.pitch;
        const double length = v->clip->Length();
        if (v->elapsed < length) continue;
        // A looping 2 second clip at 4.5 seconds goes back to 0.5. An empty clip ends even when
        // looping.
        if (v->mix.loop && length > 0) v->elapsed = std::fmod(v->elapsed, length);
        else v->ended = true;
    }
    std::erase_if(m_Playing, [](const auto& v) { return v->ended; });
    // m_Lock must be free here, because the silent device mixes within this call and Mix takes the
    // lock.
    m_Device->Advance(dt);
    // A device with nothing left to mix stops after a second (the last blocks have played by then).
    if (m_Playing.empty() && m_QuietSeconds < kStopAfterQuietSeconds) {
        bool mixing = false;
        {
            std::lock_guard lock(m_Lock);
            // m_Mixing may still hold voices that m_Playing has dropped, such as one stopped since
            // the last block; the quiet time starts once Mix has removed them.
            mixing = !m_Mixing.empty();
        }
        m_QuietSeconds = mixing ? 0 : m_QuietSeconds + dt;
        if (m_QuietSeconds >= kStopAfterQuietSeconds) m_Device->SetRunning(false);
    }
}

// `out` must have room for frames x kChannels floats.
void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    std::lock_guard lock(m_Lock);
    // Mixing happens inside the predicate, so one walk both adds each voice and removes the
    // finished ones.
    std::erase_if(m_Mixing, [&](const std::shared_ptr<AudioVoice>& v) {
        if (v->mix.stopped) return true;
        if (v->mix.paused) return false;
        return MixVoice(v->mix, *v->clip, out, frames, m_Rate);
    });
    // Clamped after summing, so voices adding up to 1.5 come out as 1.
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
