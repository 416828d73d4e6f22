#pragma once
// Typed values under plain keys in the engine's preference store, each kept as text and, with
// `crypto` on, encrypted with CryptoUtility under the pass phrase of SecureSettings. Nothing marks
// whether a value was encrypted: a reader must pass the same flag as the writer.
//
// Numbers are written in the invariant culture, floats and doubles as their shortest round-trip
// text, bools as the int 1 or 0. A typed read of a missing key gives the default without touching
// the cipher; a stored empty text reads as the default; a value that does not decrypt or does not
// parse gives the default and one error naming the key (GetDouble gives 0 for one that does not
// decrypt). A pass phrase that is not 16 ASCII characters is reported once; encrypted reads then
// give their defaults and encrypted writes store nothing, so no stored value is lost to another key.
//
// The cipher only keeps values from casual reading and editing: the key ships with the game, ECB
// gives equal cipher texts for equal values, and nothing binds a value to its key.
//
// Main thread only, like the store.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace fw {

struct CSecurePrefs {
    // The store the calls use: `store`, or the engine's process-wide store when null. Not owned;
    // it must outlive its use here.
    static void UseStore(engine::PreferenceStore* store);

    // The stored text (a missing key reads as empty); the default for an empty text; with
    // `crypto`, the decrypted text, nullopt when it does not decrypt.
    static std::optional<std::string> GetString(std::string_view key, std::string_view defaultValue, bool crypto);
    static void SetString(std::string_view key, std::string_view value, bool crypto);

    static int GetInt(std::string_view key, int defaultValue, bool crypto);
    static void SetInt(std::string_view key, int value, bool crypto);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue, bool crypto);
    static void SetLong(std::string_view key, std::int64_t value, bool crypto);
    static float GetFloat(std::string_view key, float defaultValue, bool crypto);
    static void SetFloat(std::string_view key, float value, bool crypto);
    static double GetDouble(std::string_view key, double defaultValue, bool crypto);
    static void SetDouble(std::string_view key, double value, bool crypto);
    // GetInt(key, 1 or 0, crypto) == 1: any other number reads false.
    static bool GetBool(std::string_view key, bool defaultValue, bool crypto);
    static void SetBool(std::string_view key, bool value, bool crypto);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Flushes the store to disk.
    static void Save();

    // The round-trip text of a double; 0 for an empty text or one that is not a number.
    static std::string DoubleToString(double value);
    static double StringToDouble(std::string_view text);
};

}  // namespace fw
