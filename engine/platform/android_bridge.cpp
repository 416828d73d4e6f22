/*
 * Answers phone platform queries on a desktop from a stored version code, the locale variables and
 * the log. The environment reader given at construction is asked again at each locale query, so
 * nothing is cached.
 */
#include "engine/platform/android_bridge.h"

#include "engine/core/log.h"

#include <cctype>

namespace engine {

AndroidBridge::AndroidBridge(EnvironmentReader environment) : m_Environment(std::move(environment)) {}

void AndroidBridge::SetVersionCode(int versionCode) {
    // A refused code changes nothing: after 5, a call with 0 still leaves 5.
    if (versionCode < 1) {
        log::Error("platform: version code {} refused (must be 1 or more); the code stays unset", versionCode);
        return;
    }
    m_VersionCode = versionCode;
}

int AndroidBridge::GetAppVersionCode() const {
    if (!m_VersionCode) throw PlatformError("no version code in the application configuration");
    return *m_VersionCode;
}

std::string AndroidBridge::GetLanguageFromResources() const {
    std::string code = ReadDeviceLocale(m_Environment).language;
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string AndroidBridge::GetCountryFormResources() const {
    return ReadDeviceLocale(m_Environment).country;
}

std::string AndroidBridge::GetCountryFromSim() const {
    return {};
}

void AndroidBridge::ShowToast(std::string_view message) const {
    ShowAndroidToast(message, false);
}

void AndroidBridge::ShowAndroidToast(std::string_view message, bool longDuration) const {
    log::Info("platform: toast ({}): {}", longDuration ? "long" : "short", message);
}

AndroidBridge& GetAndroidBridge() {
    // Built on the first call with the default reader, then shared by every caller.
    static AndroidBridge bridge;
    return bridge;
}

}  // namespace engine
