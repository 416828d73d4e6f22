/*
 * Keeps one shared clip per name for the current runtime; replacing or removing an entry releases
 * only the library's own reference.
 */
#include "engine/audio/audio_clip_library.h"

namespace engine {

AudioClipLibrary& AudioClipLibrary::Get() { return Runtime::Current().Service<AudioClipLibrary>(); }

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // A copy, so the key does not depend on the clip pointer moved from below.
    const std::string name = clip->name;
    m_Clips[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
    auto it = m_Clips.find(name);
    return it == m_Clips.end() ? nullptr : it->second;
}

bool AudioClipLibrary::Remove(std::string_view name) {
    auto it = m_Clips.find(name);
    if (it == m_Clips.end()) return false;
    m_Clips.erase(it);
    return true;
}

}  // namespace engine
