#pragma once
// A scripted run's setup program: what a player's earlier sessions would have saved, written
// before the run's first launch. Each setup is one source file in this folder that defines
// WriteSavedData with calls to hub::SaveData (and the games' own record types); the shared main
// (setup_main.cpp) opens the run's data folder with the application's cipher settings around it,
// and saves and closes the store afterwards. A runtime exists meanwhile (virtual clock at the
// present instant), so the values that follow the calendar get the run's dates.
//
// An entry of tests/e2e/CMakeLists.txt names the source: tovex_e2e(... SETUP setup/<name>.cpp).

namespace e2e_setup {

void WriteSavedData();

}  // namespace e2e_setup
