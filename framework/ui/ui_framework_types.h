#pragma once
// Registers the UI framework's component types (UIRoot, the page and panel bases, the pointer
// relay, the buttons and text widgets, the camera size adjuster) for templates. Panel classes
// register their own types with their panels.

namespace fw {

void RegisterUiFrameworkTypes();

}  // namespace fw
