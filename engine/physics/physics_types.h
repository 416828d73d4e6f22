#pragma once

namespace engine {

// Registers the physics component types by name, for templates.
void RegisterPhysicsTypes();

}  // namespace engine
