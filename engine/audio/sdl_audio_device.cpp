#include <SDL.h>
#include <dlfcn.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// ALSA reports every step of a failed device search on stderr (eight lines on a machine without a
// sound card) before SDL returns its own error, which the log gets in one line. Its handler is set
// through the library SDL itself loads; the library stays loaded for the process, since the handler
// lives in it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
        return true;
    }();
    (void)done;
}

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(AudioMixer& mixer) : m_Mixer(mixer) {}
    ~SdlAudioDevice() override {
        if (m_Device) SDL_CloseAudioDevice(m_Device);
        if (m_Initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::Warning("No sound: {}", SDL_GetError());
            return false;
        }
        m_Initialised = true;
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = AudioMixer::kChannels;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device's format
        if (m_Device == 0) {
            log::Warning("No sound: no audio device ({})", SDL_GetError());
            return false;
        }
        m_Rate = have.freq;
        SDL_PauseAudioDevice(m_Device, 0);
        return true;
    }

    int SampleRate() const override { return m_Rate; }
    void SetRunning(bool running) override {
        if (running == m_Running) return;
        m_Running = running;
        SDL_PauseAudioDevice(m_Device, running ? 0 : 1);
    }

private:
    // SDL's audio thread.
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* d = static_cast<SdlAudioDevice*>(self);
        d->m_Mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels));
    }

    AudioMixer& m_Mixer;
    SDL_AudioDeviceID m_Device = 0;
    int m_Rate = 48000;
    bool m_Initialised = false;
    bool m_Running = true;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer& mixer) {
    auto device = std::make_unique<SdlAudioDevice>(mixer);
    if (!device->Open()) return nullptr;
    return device;
}

}  // namespace engine
