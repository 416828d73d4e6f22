#pragma once
// Registers every UI component type by name, for templates. Call once at start-up (app/ and tests
// that load templates); registering twice is harmless.

namespace engine {

void RegisterUiTypes();

}  // namespace engine
