#pragma once
// Simple (one-to-one) Unicode case mapping of UTF-16 units, the same rule for every culture:
// Basic Latin, Latin-1 Supplement, Latin Extended-A, Latin Extended Additional, Greek and Cyrillic.
// There is no Turkish rule ("i" and "I" map to each other; "ı" and "İ" stay as they are), and
// characters without a one-to-one mapping ("ß", "ŉ") stay. Units outside these blocks, surrogates
// included, stay as they are.

#include <string>
#include <string_view>

namespace fw {

char16_t ToUpperUnit(char16_t unit);
char16_t ToLowerUnit(char16_t unit);

// The whole text mapped unit by unit.
std::string ToUpperText(std::string_view text);
std::string ToLowerText(std::string_view text);

}  // namespace fw
