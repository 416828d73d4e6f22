/*
 * Stores typed values as text in a preference store and reads them back, optionally through a
 * cipher. The typed setters turn the value into text and end in SetString; the number getters go
 * through GetString and a parser. Store picks the store for each call, and PassPhrase checks the
 * key again on each encrypted access, so a newly installed store or phrase takes effect at once.
 */
#include "framework/runtime/c_secure_prefs.h"

#include "framework/runtime/crypto_utility.h"
#include "framework/runtime/secure_settings.h"
#include "framework/util/number_parse.h"
#include "framework/util/number_text.h"

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <type_traits>

namespace fw {

namespace {

engine::PreferenceStore* g_Store = nullptr;

// Looked up per call, so UseStore(nullptr) switches back to the engine's store.
engine::PreferenceStore& Store() { return g_Store != nullptr ? *g_Store : engine::Preferences(); }

// The installed pass phrase, or nullopt (reported once per phrase) when it is not 16 ASCII characters.
std::optional<std::string> PassPhrase() {
    std::string phrase = SecureSettings::Current().cryptoKey;
    // The range leaves out the space, control characters and DEL, so a phrase with a blank in it
    // is refused even at the right length.
    bool ascii = std::all_of(phrase.begin(), phrase.end(), [](char c) { return c > 0x20 && c < 0x7F; });
    if (phrase.size() == 16 && ascii) return phrase;
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    // The insert succeeds only the first time a phrase is seen, which keeps repeated reads from
    // filling the log.
    if (reported.insert(phrase).second) {
        engine::log::Error("secure prefs: the pass phrase is not 16 ASCII characters; encrypted values are not read or written");
    }
    return std::nullopt;
}

// Invariant text of a number; floats and doubles in their shortest round-trip form.
template <class T>
std::string NumberText(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return ToText(value, "R");
    } else {
        return ToText(value);
    }
}

// Shared by the int, long and float getters. The default travels through GetString as text, so a
// stored empty text parses back to the default without an error. Text that does not decrypt and
// text that does not parse both end in the error below.
template <class T, class Parse>
T ReadNumber(std::string_view key, T defaultValue, bool crypto, Parse parse) {
    if (!CSecurePrefs::HasKey(key)) return defaultValue;
    // PassPhrase has already reported a bad phrase; leaving here avoids a second, misleading error
    // about the number.
    if (crypto && !PassPhrase()) return defaultValue;
    auto text = CSecurePrefs::GetString(key, NumberText(defaultValue), crypto);
    if (text) {
        if (auto number = parse(*text)) return *number;
    }
    engine::log::Error("secure prefs: the value of {} does not read as a number", key);
    return defaultValue;
}

}  // namespace

void CSecurePrefs::UseStore(engine::PreferenceStore* store) { g_Store = store; }

std::optional<std::string> CSecurePrefs::GetString(std::string_view key, std::string_view defaultValue, bool crypto) {
    std::string stored = Store().GetString(key);
    // Tested before decrypting, because SetString stores empty values as they are even with crypto
    // on.
    if (stored.empty()) return std::string(defaultValue);
    if (!crypto) return stored;
    auto phrase = PassPhrase();
    if (!phrase) return std::string(defaultValue);
    return CryptoUtility::DecryptString(stored, *phrase);
}

void CSecurePrefs::SetString(std::string_view key, std::string_view value, bool crypto) {
    if (!crypto || value.empty()) return Store().SetString(key, value);
    auto phrase = PassPhrase();
    // Returning without a write keeps the value already stored under the key; a failed encryption
    // below does the same.
    if (!phrase) return;
    if (auto cipher = CryptoUtility::EncryptString(value, *phrase)) Store().SetString(key, *cipher);
}

int CSecurePrefs::GetInt(std::string_view key, int defaultValue, bool crypto) {
    return ReadNumber(key, defaultValue, crypto, ParseInt32);
}
void CSecurePrefs::SetInt(std::string_view key, int value, bool crypto) { SetString(key, NumberText(value), crypto); }

std::int64_t CSecurePrefs::GetLong(std::string_view key, std::int64_t defaultValue, bool crypto) {
    return ReadNumber(key, defaultValue, crypto, ParseInt64);
}
void CSecurePrefs::SetLong(std::string_view key, std::int64_t value, bool crypto) { SetString(key, NumberText(value), crypto); }

float CSecurePrefs::GetFloat(std::string_view key, float defaultValue, bool crypto) {
    return ReadNumber(key, defaultValue, crypto, ParseFloat);
}
void CSecurePrefs::SetFloat(std::string_view key, float value, bool crypto) { SetString(key, NumberText(value), crypto); }

// Follows ReadNumber except after GetString: a text that does not decrypt gives 0 without an error
// here, so the shared helper cannot replace it.
double CSecurePrefs::GetDouble(std::string_view key, double defaultValue, bool crypto) {
    if (!HasKey(key)) return defaultValue;
    if (crypto && !PassPhrase()) return defaultValue;
    auto text = GetString(key, DoubleToString(defaultValue), crypto);
    if (!text || text->empty()) return 0;
    if (auto number = ParseDouble(*text)) return *number;
    engine::log::Error("secure prefs: the value of {} does not read as a number", key);
    return defaultValue;
}
void CSecurePrefs::SetDouble(std::string_view key, double value, bool crypto) { SetString(key, DoubleToString(value), crypto); }

bool CSecurePrefs::GetBool(std::string_view key, bool defaultValue, bool crypto) {
    if (!HasKey(key)) return defaultValue;
    // The default is passed on as 1 or 0, so a default of true survives a value that does not
    // parse: GetInt returns 1 and the comparison holds.
    return GetInt(key, defaultValue ? 1 : 0, crypto) == 1;
}
void CSecurePrefs::SetBool(std::string_view key, bool value, bool crypto) { SetInt(key, value ? 1 : 0, crypto); }

bool CSecurePrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void CSecurePrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void CSecurePrefs::Save() { Store().Save(); }

std::string CSecurePrefs::DoubleToString(double value) { return NumberText(value); }

double CSecurePrefs::StringToDouble(std::string_view text) {
    if (text.empty()) return 0;
    // Unlike GetDouble, this reports nothing on a bad text, so a caller cannot tell it from a real
    // 0.
    return ParseDouble(text).value_or(0);
}

}  // namespace fw
