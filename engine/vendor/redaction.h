#pragma once
// What the stand-ins keep out of their event log: the values of listed parameter keys (free text
// typed by the player) are written as their length, and secrets (SDK keys, app tokens) as their
// last four characters. Event names, numbers and event tokens are written as they are.

#include <set>
#include <string>
#include <string_view>

namespace engine::vendor {

struct Redaction {
    std::set<std::string, std::less<>> maskedKeys;  // parameter keys whose values are masked

    bool Masks(std::string_view key) const { return maskedKeys.find(key) != maskedKeys.end(); }
};

// "<redacted: N chars>", N counting Unicode characters of the UTF-8 text.
std::string MaskAsLength(std::string_view value);

// "****" followed by the last four characters; "****" alone for four characters or fewer, and ""
// for an empty secret.
std::string MaskSecret(std::string_view secret);

}  // namespace engine::vendor
