/*
 * Computes a stable text hash by feeding alternate UTF-16 units to two accumulators and merging
 * them at the end.
 */
#include "framework/util/string_hash.h"

#include "engine/core/utf16.h"

namespace fw {

std::int32_t StringHash(std::u16string_view units) {
    // Unsigned arithmetic wraps as the 32-bit signed original did.
    std::uint32_t hash1 = 5381;
    std::uint32_t hash2 = 5381;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        // Shift plus add multiplies by 33. For "abc", `hash1` takes 'a' and 'c', `hash2` takes
        // 'b'.
        hash1 = ((hash1 << 5) + hash1) ^ units[i];
        if (i + 1 == units.size() || units[i + 1] == 0) break;
        hash2 = ((hash2 << 5) + hash2) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(hash1 + hash2 * 1566083941u);
}

std::int32_t StringHash(std::string_view text) { return StringHash(engine::ToUtf16(text)); }

}  // namespace fw
