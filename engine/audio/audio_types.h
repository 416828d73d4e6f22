#pragma once

namespace engine {

// Registers the audio component types by name, for templates.
void RegisterAudioTypes();

}  // namespace engine
