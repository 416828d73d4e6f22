#pragma once
// The hub's own pages: their component types (for templates) and their panel records. Called once
// from the application's list of registrations, before start-up.

namespace hub {

void RegisterHubPages();
// Opens the logo page, the first screen of the game layer.
void OpenLogoPanel();

}  // namespace hub
