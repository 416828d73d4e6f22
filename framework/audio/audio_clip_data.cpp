/*
 * Holds an ordered list of audio clips with a name map beside it. The map is built on the first
 * Find or non-null add, and later adds update both. Index and random access read the list alone,
 * and sorting reorders it without touching the map.
 */
#include "framework/audio/audio_clip_data.h"

#include <algorithm>
#include <charconv>

#include "framework/util/random_helper.h"

namespace fw {

namespace {

// The number after the last "_" of a clip's name; nullopt when there is no "_" or no decimal
// number after it.
std::optional<long long> FileNumber(const AudioClipData::ClipPtr& clip) {
    if (!clip) return std::nullopt;
    const std::string& name = clip->name;
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos) return std::nullopt;
    const char* first = name.data() + underscore + 1;
    const char* last = name.data() + name.size();
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole tail must be a number that fits: "step_12" gives 12, while "step_12b" and "step_"
    // give nullopt.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

}  // namespace

AudioClipData::ClipPtr AudioClipData::GetRandomClip() const {
    if (m_AudioClips.empty()) return nullptr;
    return m_AudioClips[static_cast<std::size_t>(RandomHelper::Range(0, static_cast<int>(m_AudioClips.size())))];
}

AudioClipData::ClipPtr AudioClipData::GetAudioClip(int index) const {
    if (index < 0 || index >= static_cast<int>(m_AudioClips.size())) return nullptr;
    return m_AudioClips[static_cast<std::size_t>(index)];
}

void AudioClipData::BuildMap() {
    m_AudioMap.emplace();
    // From the last clip to the first, so the first of two equal names wins.
    for (auto it = m_AudioClips.rbegin(); it != m_AudioClips.rend(); ++it) {
        if (*it) (*m_AudioMap)[(*it)->name] = *it;
    }
}

void AudioClipData::AddAudioClip(ClipPtr clip) {
    if (!clip) return;
    if (!m_AudioMap) BuildMap();
    // A clip whose name is already known is dropped, so the earlier one stays.
    if (m_AudioMap->contains(clip->name)) return;
    (*m_AudioMap)[clip->name] = clip;
    m_AudioClips.push_back(std::move(clip));
}

void AudioClipData::ClearAllData() {
    // The map is emptied but still counts as built, which matches the empty list, so later adds
    // fill it directly.
    if (m_AudioMap) m_AudioMap->clear();
    m_AudioClips.clear();
}

AudioClipData::ClipPtr AudioClipData::Find(std::string_view clipName) {
    if (!m_AudioMap) BuildMap();
    auto it = m_AudioMap->find(clipName);
    return it == m_AudioMap->end() ? nullptr : it->second;
}

void AudioClipData::SortAsFileName() {
    std::stable_sort(m_AudioClips.begin(), m_AudioClips.end(), [](const ClipPtr& a, const ClipPtr& b) {
        const auto na = FileNumber(a);
        const auto nb = FileNumber(b);
        // Clips without a number sort before numbered ones and keep their order among themselves:
        // "b_10", "a", "b_2" becomes "a", "b_2", "b_10".
        if (!nb) return false;
        if (!na) return true;
        return *na < *nb;
    });
}

}  // namespace fw
