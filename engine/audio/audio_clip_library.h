#pragma once
// The runtime's clips by name: whoever loads clips adds them here; templates name a source's clip
// and find it here.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/resources/audio_clip.h"

namespace engine {

class AudioClipLibrary : public RuntimeService {
public:
    explicit AudioClipLibrary(Runtime&) {}
    static AudioClipLibrary& Get();

    // Adds or replaces the clip of its name; sources playing the old one go on with it.
    void Add(std::shared_ptr<const AudioClip> clip);
    // The clip of that name, or nullptr.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    bool Remove(std::string_view name);
    std::size_t Count() const { return m_Clips.size(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_Clips;
};

}  // namespace engine
