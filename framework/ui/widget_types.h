#pragma once
// Registers the widget, layout, mesh-effect, progress, world-UI and animation component types of
// the UI framework, so that templates can carry them.

namespace fw {

void RegisterWidgetTypes();

}  // namespace fw
