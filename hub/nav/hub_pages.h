#pragma once
// The hub's own pages: their component types (with the engine's and the framework's UI types their
// templates use) and their panel records. Called once from the application's list of
// registrations, before start-up.

namespace hub {

void RegisterHubPages();
// Opens the logo page, the first screen of the game layer.
void OpenLogoPanel();

}  // namespace hub
