#pragma once
// Animation clips as data: tracks of keyframes, each driving one property of one object below the
// animated root (the object of the player that plays the clip). Animators, timelines and the
// skeletal stand-in all play this form; templates carry it through the field tables:
//
//   {"name": "Pop", "loop": false, "tracks": [
//       {"path": "icon", "property": "scale", "interpolation": "curve",
//        "keys": [[0, 1], [0.15, 1.2], [0.3, 1]]},
//       {"path": "icon", "property": "color", "keys": [[0, "#FFFFFF"], [0.3, "#FFFFFF00"]]}]}

#include <string>
#include <vector>

#include "engine/anim/keyframe.h"
#include "engine/core/field_record.h"

namespace engine {

struct ClipTrack {
    std::string path;      // '/'-separated child names below the root; empty: the root itself
    std::string property;  // an animated property name (animated_property.h)
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // in time order once the clip is prepared

    static const FieldTable<ClipTrack>& Fields();
};

struct AnimationClip {
    std::string name;
    float length = 0;   // seconds; 0 or less: the time of the latest key
    bool loop = false;  // wraps at its end (else it holds the last pose)
    std::vector<ClipTrack> tracks;

    // The clip's length in seconds (see `length`).
    float Length() const;
    // Puts every track's keys in time order; players call it on their copy when they bind a clip.
    void Prepare();
    // Adds a track (for clips made in code); returns the clip for chaining.
    AnimationClip& Track(std::string path, std::string property, std::vector<Keyframe> keys,
                         Interpolation interpolation = Interpolation::Linear);

    static const FieldTable<AnimationClip>& Fields();
};

// The clip of that name in `clips`, or nullptr.
const AnimationClip* FindClip(const std::vector<AnimationClip>& clips, std::string_view name);

}  // namespace engine
