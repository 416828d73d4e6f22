// The main of every setup program (see setup.h):
//   e2e_setup_<name> --data-dir DIR --app-folder APP
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/folders.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/secure_settings.h"
#include "tests/e2e/setup/setup.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a scripted run's saved data"};
    std::string dataDir, appFolder;
    app.add_option("--data-dir", dataDir, "the run's data folder")->required();
    app.add_option("--app-folder", appFolder, "the application folder (its Resources/Config/SecureSettings.json)")->required();
    // Returns from main by itself on bad arguments or --help.
    CLI11_PARSE(app, argc, argv);

    const std::string settingsFile = appFolder + "/Resources/Config/SecureSettings.json";
    std::ifstream in(settingsFile);
    std::stringstream text;
    text << in.rdbuf();
    const auto settings = fw::SecureSettings::Parse(text.str());
    // A file that did not open leaves the stream failed; one that opened but did not parse leaves
    // settings empty. Either way the program ends before any data is written.
    if (!in || !settings) {
        std::fprintf(stderr, "setup: no cipher settings in %s\n", settingsFile.c_str());
        return 1;
    }
    // The folders and the cipher settings are in place before the runtime starts and the setup
    // writes its data.
    engine::folders::SetApplicationFolder(appFolder);
    engine::folders::SetDataFolder(dataDir);
    fw::SecureSettings::Install(*settings);
    {
        engine::Runtime runtime;
        e2e_setup::WriteSavedData();
        // Saved while the runtime still lives; the store is closed only after the inner scope has
        // destroyed it.
        fw::CSecurePrefs::Save();
    }
    engine::ClosePreferences();
    std::printf("setup: saved data written to %s\n", dataDir.c_str());
    return 0;
}
