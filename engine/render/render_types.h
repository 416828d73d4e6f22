#pragma once
// Registers the render components (Camera, SpriteRenderer, LineRenderer) for templates, once at
// start-up, with the other layers' register functions.

namespace engine {
void RegisterRenderTypes();
}
