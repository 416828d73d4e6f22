#pragma once
// BoundClip: a clip bound to the objects below one root — each track resolved once to its object
// and property, so sampling is a walk over ready accesses. Tracks whose object or property cannot
// be found are skipped, with one warning per bind. A written object that has been freed since is
// skipped silently. Holds its own copy of the clip.

#include <string_view>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animation_clip.h"

namespace engine {

class SceneObject;

class BoundClip {
public:
    // Binds `clip` below `root`; `who` names the player in warnings.
    void Bind(const AnimationClip& clip, SceneObject& root, std::string_view who);
    void Reset();
    bool IsBound() const { return m_Bound; }
    const AnimationClip& Clip() const { return m_Clip; }

    // Writes every track's value at `time` (seconds from the clip's start).
    void Apply(float time) const;
    // Records each property's present value, the start of a blend.
    void CaptureBlendStart();
    // Writes the blend at `weight` (0..1) from the captured values to the clip's values at `time`.
    void ApplyBlended(float time, float weight) const;

    struct Channel {
        std::size_t track;  // index in Clip().tracks
        std::string path;   // of the written object below the root, for the players' bookkeeping
        PropertyAccess access;
        Vector4 blendStart;
    };
    const std::vector<Channel>& Channels() const { return m_Channels; }

private:
    AnimationClip m_Clip;
    std::vector<Channel> m_Channels;
    bool m_Bound = false;
};

}  // namespace engine
