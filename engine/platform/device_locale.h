#pragma once
// The desktop's locale as the phone would report it: a language and a country code, read from the
// POSIX locale variables (LC_ALL, then LC_MESSAGES, then LANG; the first one that is set and not
// empty wins, as the C library decides).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DeviceLocale {
    std::string language;  // lower-case ISO 639 code ("pt"); empty when unknown
    std::string country;   // upper-case ISO 3166 code ("BR"); empty when unknown
};

// Reads one environment variable; nullopt when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// The process environment (std::getenv).
std::optional<std::string> ReadProcessEnvironment(const char* name);

// Parses a locale name of the form language[_COUNTRY][.charset][@modifier]: "pt_BR.UTF-8" gives
// ("pt", "BR"). "C", "POSIX" (with any charset) and anything that is not a locale name give two
// empty codes.
DeviceLocale ParseLocaleName(std::string_view name);

DeviceLocale ReadDeviceLocale(const EnvironmentReader& environment);

}  // namespace engine
