#pragma once
// The states of a resource object, stored as a 16-bit value.

#include <cstdint>

namespace fw::eResState {

inline constexpr std::int16_t kWaiting = 0;    // created, not loaded; also after a failure or a release
inline constexpr std::int16_t kLoading = 1;    // a load is under way
inline constexpr std::int16_t kReady = 2;      // loaded
inline constexpr std::int16_t kDisposing = 4;  // never entered

inline constexpr bool isReady(std::int16_t value) { return value == kReady; }

}  // namespace fw::eResState
