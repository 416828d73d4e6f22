#pragma once
// The one way to the effect panel: every request of the navigation helper (and of the effect
// links' toast) runs as an action on the open panel, which is opened in the top band first when
// it is not open yet. Main thread only.

#include <functional>

namespace hub {

class EffectPanel;

// Runs `action` on the open effect panel at once; when it is not open (or still loading), opens it
// in the top band and runs `action` once it has opened.
void WithEffectPanel(std::function<void(EffectPanel&)> action);
// Opens the effect panel in the top band, with no arguments and no callback (start-up).
void OpenEffectPanel();
// The open effect panel, or nullptr (none is opened).
EffectPanel* FindEffectPanel();

}  // namespace hub
