/*
 * Converts elapsed seconds into whole frames, has the mixer fill a block of them and passes it to
 * the tap if set; the leftover fraction carries into the next call.
 */
#include <cmath>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

void SilentAudioDevice::Advance(double seconds) {
    m_PendingFrames += seconds * kSampleRate;
    const double whole = std::floor(m_PendingFrames);
    m_PendingFrames -= whole;
    const auto frames = static_cast<std::size_t>(whole);
    if (frames == 0) return;
    m_Block.resize(frames * AudioMixer::kChannels);
    m_Mixer.Mix(m_Block.data(), static_cast<int>(frames));
    if (m_Tap) m_Tap(m_Block);
}

}  // namespace engine
