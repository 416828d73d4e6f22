#pragma once
// The 32-bit string hash of panel names: two interleaved accumulators over the UTF-16 units of
// the text, up to its first zero unit. Ids derived from it are compared across the program, so
// the values are fixed: "" gives 371857150, "abc" 1099313834, "HomePanel" -137618487.

#include <cstdint>
#include <string_view>

namespace fw {

std::int32_t StringHash(std::u16string_view units);
// The hash of the UTF-16 form of a UTF-8 text.
std::int32_t StringHash(std::string_view text);

}  // namespace fw
