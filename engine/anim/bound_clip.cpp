/*
 * Connects a clip's tracks to live objects and writes sampled poses to them. Bind resolves each
 * track to a channel, and the apply methods then evaluate the keys and call each channel's setter.
 */
#include "engine/anim/bound_clip.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void BoundClip::Bind(const AnimationClip& clip, SceneObject& root, std::string_view who) {
    // Works on a copy, so sorting the keys leaves the caller's clip as it was.
    m_Clip = clip;
    m_Clip.Prepare();
    m_Channels.clear();
    m_Bound = true;
    for (std::size_t i = 0; i < m_Clip.tracks.size(); ++i) {
        const ClipTrack& track = m_Clip.tracks[i];
        SceneObject* target = root.Find(track.path);
        if (!target) {
            log::Warning("{} on {}: clip \"{}\" names no object \"{}\"", who, root.Path(), m_Clip.name, track.path);
            continue;
        }
        auto access = animated_properties::Bind(*target, track.property);
        if (!access) {
            log::Warning("{} on {}: clip \"{}\" cannot animate \"{}\" of \"{}\"", who, root.Path(), m_Clip.name,
                         track.property, track.path);
            continue;
        }
        // Tracks that could not be bound have no channel, so each channel stores its track's
        // index.
        m_Channels.push_back({i, track.path, std::move(*access), {}});
    }
}

void BoundClip::Reset() {
    m_Clip = {};
    m_Channels.clear();
    m_Bound = false;
}

// A weight of 1 skips the blend, so no captured start is needed.
void BoundClip::Apply(float time) const { ApplyBlended(time, 1); }

void BoundClip::CaptureBlendStart() {
    for (Channel& c : m_Channels) {
        if (c.access.IsAlive()) c.blendStart = c.access.get();
    }
}

void BoundClip::ApplyBlended(float time, float weight) const {
    for (const Channel& c : m_Channels) {
        if (!c.access.IsAlive()) continue;
        const ClipTrack& track = m_Clip.tracks[c.track];
        Vector4 v = EvaluateKeys(track.keys, track.interpolation, time);
        if (weight < 1) {
            const Vector4& a = c.blendStart;
            // Moves from the captured value towards the sampled one: from 2 to 6 at weight 0.25
            // gives 3.
            v = {a.x + (v.x - a.x) * weight, a.y + (v.y - a.y) * weight, a.z + (v.z - a.z) * weight,
                 a.w + (v.w - a.w) * weight};
        }
        c.access.set(v);
    }
}

}  // namespace engine
