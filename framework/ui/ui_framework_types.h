#pragma once
// Registers the UI framework's component types (UIRoot, the page and panel bases, the pointer
// relay) for templates. Panel classes register their own types with their panels.

namespace fw {

void RegisterUiFrameworkTypes();

}  // namespace fw
