#pragma once
// Byte buffers shared by the runtime services: owned bytes and read-only views of them.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fw {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of a text, viewed without copying (the view lives as long as the text).
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace fw
