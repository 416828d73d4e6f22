#pragma once
// AnimatorHelper: the length of an animator's clip by name.

#include <string_view>

#include "engine/anim/animator.h"

namespace fw::AnimatorHelper {

// Seconds; 0 when the animator has no clip of that name.
inline float GetAnimatorLength(const engine::Animator& animator, std::string_view name) {
    return animator.HasClip(name) ? animator.ClipLength(name) : 0.0f;
}

}  // namespace fw::AnimatorHelper
