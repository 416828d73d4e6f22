#pragma once
// Record type codes of the binary object-graph format (RecordTypeEnumeration), shared by the
// reader and the writer.

#include <cstdint>

namespace fw::nrbf_record {

inline constexpr std::uint8_t kHeader = 0;
inline constexpr std::uint8_t kClassWithId = 1;
inline constexpr std::uint8_t kClassWithMembersAndTypes = 5;
inline constexpr std::uint8_t kObjectString = 6;
inline constexpr std::uint8_t kBinaryArray = 7;
inline constexpr std::uint8_t kMemberReference = 9;
inline constexpr std::uint8_t kObjectNull = 10;
inline constexpr std::uint8_t kMessageEnd = 11;
inline constexpr std::uint8_t kLibrary = 12;
inline constexpr std::uint8_t kNullMultiple256 = 13;
inline constexpr std::uint8_t kNullMultiple = 14;
inline constexpr std::uint8_t kArraySingleString = 17;

inline constexpr std::uint8_t kArraySingle = 0;  // BinaryArrayTypeEnumeration.Single

}  // namespace fw::nrbf_record
