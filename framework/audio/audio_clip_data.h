#pragma once
// AudioClipData: a list of clips kept together (a set of variations of one sound), with a lookup
// by clip name built on first use. The list holds shared clips; the name map is never stored.
// A list that names one clip twice finds the first of them. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/audio_clip.h"

namespace fw {

class AudioClipData {
public:
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    AudioClipData() = default;
    explicit AudioClipData(std::vector<ClipPtr> clips) : m_AudioClips(std::move(clips)) {}

    // A clip drawn with RandomHelper's process-wide generator; null for an empty list.
    ClipPtr GetRandomClip() const;
    // The clip at `index`; null outside the list.
    ClipPtr GetAudioClip(int index) const;
    const std::vector<ClipPtr>& audioClipList() const { return m_AudioClips; }
    bool isEmpty() const { return m_AudioClips.empty(); }

    // Appends a clip whose name the list does not hold yet; null clips are ignored.
    void AddAudioClip(ClipPtr clip);
    void ClearAllData();
    // The clip of that name, or null.
    ClipPtr Find(std::string_view clipName);
    // Orders the clips by the number after the last "_" of their names ("a_1", "a_2", "a_10"),
    // stably. Names without "_", or whose part after it is no decimal number, come first.
    void SortAsFileName();

private:
    void BuildMap();

    std::vector<ClipPtr> m_AudioClips;
    std::optional<std::map<std::string, ClipPtr, std::less<>>> m_AudioMap;  // built on first use
};

}  // namespace fw
