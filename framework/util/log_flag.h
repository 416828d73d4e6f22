/*
 * Defines the log channels as bits of a signed 32-bit integer, so one LogFlag can hold a whole
 * set, and supplies the operators that a scoped enum lacks. The macro list feeds both the enum and
 * its table, so a channel is added in one place.
 */
#pragma once
// The channels of the filtered log, a bit set. Combine with |, &, ~.

#include <cstdint>

#include "framework/util/enum_table.h"

namespace fw {

// Each channel needs its own power of two; ALL is the low 31 bits, which leaves the sign bit
// clear.
#define FW_LOG_FLAGS(X)                                                                       \
    X(None, 0) X(Normal, 1) X(Warning, 2) X(Error, 4) X(Exception, 8) X(Editor, 16)           \
    X(Android, 32) X(SDK, 64) X(SDK_ERROR, 128) X(Net, 256) X(Net_ERROR, 512) X(AD, 1024)     \
    X(AD_ERROR, 2048) X(Framework, 4096) X(Framework_ERROR, 8192) X(Game, 16384)              \
    X(Game_ERROR, 32768) X(TMP_Event, 65536) X(ALL, 2147483647)
enum class LogFlag : std::int32_t { FW_LOG_FLAGS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(LogFlag, FW_LOG_FLAGS, Flags)

constexpr LogFlag operator|(LogFlag a, LogFlag b) {
    return static_cast<LogFlag>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr LogFlag operator&(LogFlag a, LogFlag b) {
    return static_cast<LogFlag>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// The complement also sets the sign bit, so it serves as a mask for &: ~Normal is -2.
constexpr LogFlag operator~(LogFlag a) { return static_cast<LogFlag>(~static_cast<std::int32_t>(a)); }
constexpr LogFlag& operator|=(LogFlag& a, LogFlag b) { return a = a | b; }
constexpr LogFlag& operator&=(LogFlag& a, LogFlag b) { return a = a & b; }

// The set at program start: Normal, Warning and Error.
inline constexpr LogFlag kDefaultLogFlags = LogFlag::Normal | LogFlag::Warning | LogFlag::Error;

}  // namespace fw
