#pragma once
// The phone platform's bridge, answered as a desktop would: the package version code comes from
// the application configuration, the language and country from the desktop's locale, toasts are
// written to the log and there is no network country (no SIM). Main thread only.

#include "engine/platform/device_locale.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A platform lookup that the desktop cannot answer.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidBridge {
public:
    explicit AndroidBridge(EnvironmentReader environment = ReadProcessEnvironment);

    // The version code of the application configuration. A code below 1 is refused (logged) and
    // leaves the code unset, since stored code 0 would read as a first install at every start.
    void SetVersionCode(int versionCode);
    // Throws PlatformError while no version code was set.
    int GetAppVersionCode() const;

    // Upper-case language code of the locale ("PT" for pt_BR.UTF-8); empty for C, POSIX or no
    // locale, which makes the caller use its fallback language.
    std::string GetLanguageFromResources() const;
    // Upper-case country code of the locale ("BR"); empty when the locale names none.
    std::string GetCountryFormResources() const;
    // The network (SIM) country: a desktop has none, so always empty.
    std::string GetCountryFromSim() const;

    // A desktop has no toasts: the text goes to the engine log.
    void ShowToast(std::string_view message) const;
    void ShowAndroidToast(std::string_view message, bool longDuration) const;

private:
    EnvironmentReader m_Environment;
    std::optional<int> m_VersionCode;
};

// The process-wide bridge, reading the process environment.
AndroidBridge& GetAndroidBridge();

}  // namespace engine
