#pragma once
// Registers the animation components (Animator, Timeline, SkeletonAnimation, ParticleEmitter) for
// templates, and the animated properties of the other modules' components. Call once at start-up
// with the other modules' register functions; calling it again is harmless.

namespace engine {

void RegisterAnimTypes();

}  // namespace engine
