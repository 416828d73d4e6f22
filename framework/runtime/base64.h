#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks.

#include "framework/runtime/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw {

std::string Base64Encode(ByteView bytes);

// Decodes a Base64 text. Blanks, tabs and line breaks anywhere are skipped; anything else that is
// not of the alphabet, a length that is not a multiple of 4 or misplaced padding gives nullopt.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace fw
