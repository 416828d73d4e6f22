#pragma once
// The settings, help, feedback, debug and message pages: their component types (with the engine's
// and the framework's UI types their templates use) and their panel records. RegisterSidePages is
// called once from the application's list of registrations, before start-up.

#include "hub/game_config.h"

namespace hub {

void RegisterSidePages();

// The pages' openers for the screens that lead to them.
void OpenSettingPanel();
void OpenFeedbackPanel();
void OpenHelpPanel(const GameConfig& config);

}  // namespace hub
