#pragma once
// The cipher settings that must stay the same for every build that reads stored values and files:
// the pass phrase of the preference cipher and the two key texts of the JSON-file envelope. They
// are kept in the resource folder ("Config/SecureSettings"), not in code; start-up installs them.
// Until then every text is empty, so nothing is encrypted under a made-up key.

#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct SecureSettings {
    std::string cryptoKey;  // 16 ASCII characters: the AES-128 key of preference values
    std::string jsonKey;    // at least 10 characters: first key text of the JSON-file envelope
    std::string jsonIv;     // at least 10 characters: second key text

    // A copy of the installed settings. Safe from any thread.
    static SecureSettings Current();
    static void Install(SecureSettings settings);

    // Reads {"cryptoKey": ..., "jsonKey": ..., "jsonIv": ...}; a malformed text logs an error and
    // gives nullopt.
    static std::optional<SecureSettings> Parse(std::string_view json);
};

}  // namespace fw
