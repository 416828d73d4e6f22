/*
 * Hands the type descriptions of the four animation components to the shared TypeRegistry, one
 * Register call each, and keeps no state of its own.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_emitter.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/timeline.h"
#include "engine/core/field_table.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry::Register(Animator::StaticType());
    TypeRegistry::Register(Timeline::StaticType());
    TypeRegistry::Register(SkeletonAnimation::StaticType());
    TypeRegistry::Register(ParticleEmitter::StaticType());
}

}  // namespace engine
