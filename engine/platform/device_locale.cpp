/*
 * Finds the locale in the environment and cuts its name into a language and a country.
 * ReadDeviceLocale picks the variable through the given reader, and ParseLocaleName checks and
 * cases the parts.
 */
#include "engine/platform/device_locale.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

// True for empty text, so callers check the length too.
bool AllLetters(std::string_view text) {
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string Cased(std::string_view text, bool upper) {
    std::string out(text);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
    }
    return out;
}

}  // namespace

std::optional<std::string> ReadProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

DeviceLocale ParseLocaleName(std::string_view name) {
    // Without a charset or modifier the search gives npos and the whole name is kept.
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    std::string_view language = base.substr(0, base.find('_'));
    std::string_view country;
    if (auto bar = base.find('_'); bar != std::string_view::npos) country = base.substr(bar + 1);

    // Language codes are two or three letters, so "C" and "POSIX" name no language.
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return {};
    DeviceLocale locale{Cased(language, false), ""};
    // A bad country is dropped but the language stays: "es_419" gives "es" and no country.
    if ((country.size() == 2 || country.size() == 3) && AllLetters(country)) locale.country = Cased(country, true);
    return locale;
}

DeviceLocale ReadDeviceLocale(const EnvironmentReader& environment) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = environment(variable);
        // The first non-empty value decides even if it names no language: LC_ALL=C hides
        // LANG=pt_BR.
        if (value && !value->empty()) return ParseLocaleName(*value);
    }
    return {};
}

}  // namespace engine
