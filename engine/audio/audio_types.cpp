/*
 * Hands AudioSource's static type info to the global type registry.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioTypes() { TypeRegistry::Register(AudioSource::StaticType()); }

}  // namespace engine
