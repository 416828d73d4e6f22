/*
 * Holds the clip data's field tables and the few operations on clips: measuring, sorting keys,
 * adding tracks and finding by name. Each field table is built on first use and then shared.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine {

const FieldTable<ClipTrack>& ClipTrack::Fields() {
    static const FieldTable<ClipTrack> table = FieldTable<ClipTrack>()
                                                   .Field("path", &ClipTrack::path)
                                                   .Field("property", &ClipTrack::property)
                                                   .Field("interpolation", &ClipTrack::interpolation)
                                                   .Field("keys", &ClipTrack::keys);
    return table;
}

const FieldTable<AnimationClip>& AnimationClip::Fields() {
    static const FieldTable<AnimationClip> table = FieldTable<AnimationClip>()
                                                       .Field("name", &AnimationClip::name)
                                                       .Field("length", &AnimationClip::length)
                                                       .Field("loop", &AnimationClip::loop)
                                                       .Field("tracks", &AnimationClip::tracks);
    return table;
}

// An explicit length wins even if keys lie beyond it. Otherwise, keys at 0, 0.15 and 0.3 give 0.3,
// and a clip without keys gives 0.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0;
    for (const ClipTrack& t : tracks) {
        for (const Keyframe& k : t.keys) last = std::max(last, k.time);
    }
    return last;
}

void AnimationClip::Prepare() {
    for (ClipTrack& t : tracks) SortKeys(t.keys);
}

AnimationClip& AnimationClip::Track(std::string path, std::string property, std::vector<Keyframe> keys,
                                    Interpolation interpolation) {
    // Sorts the new track's keys only; tracks filled in directly stay unsorted until Prepare.
    SortKeys(keys);
    tracks.push_back({std::move(path), std::move(property), interpolation, std::move(keys)});
    return *this;
}

// The first match wins. The pointer leads into the vector, so it must not be kept across changes
// to it.
const AnimationClip* FindClip(const std::vector<AnimationClip>& clips, std::string_view name) {
    for (const AnimationClip& c : clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace engine
