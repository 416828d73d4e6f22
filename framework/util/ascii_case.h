#pragma once
// Text comparison that folds the ASCII letters only (as the invariant culture's ordinal
// ignore-case comparison does for these texts); other bytes compare as they are.

#include <string_view>

namespace fw {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace fw
