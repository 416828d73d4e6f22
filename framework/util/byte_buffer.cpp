/*
 * Keeps bytes in one growable vector with separate read and write positions, so new values can be
 * appended before earlier ones are read. Typed and bulk writes end in Append, which takes the
 * lock, grows the store, copies the bytes and then moves the write position. Reads pass
 * CheckReadable before they touch the store. DiscardReadBytes drops consumed bytes by shifting the
 * rest to the front.
 */
#include "framework/util/byte_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace fw {

namespace {

constexpr int64_t kMaxSize = std::numeric_limits<int>::max();

// Positions are ints, so sizes are worked out in 64 bits and narrowed here. The test is on the
// upper bound alone; a negative value passes through unchanged.
int CheckedSize(int64_t size) {
    if (size > kMaxSize) {
        throw std::length_error("ByteBuffer larger than 2^31 - 1 bytes");
    }
    return static_cast<int>(size);
}

// Works in 64 bits because doubling 2^30 would overflow an int. Lengths 3 to 8 give 8, and 9 gives
// 16.
int64_t FixLength64(int64_t length) {
    if (length <= 2) {
        return 2;
    }
    int64_t size = 8;
    while (size < length) {
        size *= 2;
    }
    return size;
}

}  // namespace

ByteBuffer::ByteBuffer(int capacity) {
    if (capacity < 0) {
        throw std::out_of_range("ByteBuffer capacity is negative");
    }
    buf.assign(static_cast<size_t>(capacity), 0);
}

ByteBuffer::ByteBuffer(std::vector<uint8_t> bytes) : buf(std::move(bytes)) {
    CheckedSize(static_cast<int64_t>(buf.size()));
}

int ByteBuffer::FixLength(int length) {
    return CheckedSize(FixLength64(length));
}

int ByteBuffer::FixSizeAndReset(int currLen, int futureLen) {
    if (futureLen <= currLen) {
        return futureLen;
    }
    // With currLen 10 the first try is 2 * 16 = 32, enough for futureLen 20. For futureLen 100 it
    // falls short, so the size becomes 2 * 128 = 256.
    int64_t size = 2 * FixLength64(currLen);
    if (size < futureLen) {
        size = 2 * FixLength64(futureLen);
    }
    // Never below the current store, whatever `currLen` says: data past it stays.
    if (size > static_cast<int64_t>(buf.size())) {
        buf.resize(static_cast<size_t>(CheckedSize(size)), 0);
    }
    return futureLen;
}

void ByteBuffer::Append(const uint8_t* bytes, int length) {
    std::lock_guard lock(m_WriteLock);
    const int future = CheckedSize(int64_t{writeIndex} + length);
    FixSizeAndReset(static_cast<int>(buf.size()), future);
    // An empty span may carry a null pointer, which memcpy must not get even for zero bytes.
    if (length > 0) {
        std::memcpy(buf.data() + writeIndex, bytes, static_cast<size_t>(length));
    }
    // Moved last, so a failed growth leaves the written range as it was.
    writeIndex = future;
}

void ByteBuffer::WriteBytes(std::span<const uint8_t> bytes, int startIndex, int length) {
    // The sum is made in 64 bits so that a large startIndex plus length can't wrap around and pass
    // the test.
    if (startIndex < 0 || length < 0 ||
        int64_t{startIndex} + length > static_cast<int64_t>(bytes.size())) {
        throw std::out_of_range("ByteBuffer write range outside the source");
    }
    Append(bytes.data() + startIndex, length);
}

void ByteBuffer::WriteBytes(std::span<const uint8_t> bytes) {
    WriteBytes(bytes, 0, CheckedSize(static_cast<int64_t>(bytes.size())));
}

void ByteBuffer::Write(const ByteBuffer& buffer) {
    if (buffer.ReadableBytes() > 0) {
        // Works on a copy so that a buffer can be written to itself: growing the store in Append
        // would invalidate pointers into it.
        const std::vector<uint8_t> bytes = buffer.ToArray();
        WriteBytes(bytes);
    }
}

void ByteBuffer::WriteByte(uint8_t value) {
    Append(&value, 1);
}

template <class U>
void ByteBuffer::WriteBigEndian(U value) {
    uint8_t bytes[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i) {
        // The first byte takes the highest 8 bits: 0x1234 as uint16_t is shifted by 8 for 0x12,
        // then by 0 for 0x34.
        bytes[i] = static_cast<uint8_t>(value >> (8 * (sizeof(U) - 1 - i)));
    }
    // One Append for the whole value keeps its bytes together when several threads write.
    Append(bytes, static_cast<int>(sizeof(U)));
}

void ByteBuffer::WriteShort(int16_t value) { WriteBigEndian(static_cast<uint16_t>(value)); }
void ByteBuffer::WriteUshort(uint16_t value) { WriteBigEndian(value); }
void ByteBuffer::WriteInt(int32_t value) { WriteBigEndian(static_cast<uint32_t>(value)); }
void ByteBuffer::WriteUint(uint32_t value) { WriteBigEndian(value); }
void ByteBuffer::WriteLong(int64_t value) { WriteBigEndian(static_cast<uint64_t>(value)); }
void ByteBuffer::WriteUlong(uint64_t value) { WriteBigEndian(value); }
void ByteBuffer::WriteFloat(float value) { WriteBigEndian(std::bit_cast<uint32_t>(value)); }
void ByteBuffer::WriteDouble(double value) { WriteBigEndian(std::bit_cast<uint64_t>(value)); }

void ByteBuffer::CheckReadable(int64_t length) const {
    // SetReaderIndex and JumpReaderIndex can leave the position past the written bytes, and a jump
    // can make it negative; the next read catches both here.
    if (length < 0 || readIndex < 0 || int64_t{readIndex} + length > writeIndex) {
        throw std::out_of_range("ByteBuffer read of " + std::to_string(length) + " bytes at " +
                                std::to_string(readIndex) + " past the written " +
                                std::to_string(writeIndex));
    }
}

uint8_t ByteBuffer::ReadByte() {
    CheckReadable(1);
    return buf[static_cast<size_t>(readIndex++)];
}

std::vector<uint8_t> ByteBuffer::Read(int len) {
    CheckReadable(len);
    const auto begin = buf.begin() + readIndex;
    std::vector<uint8_t> bytes(begin, begin + len);
    readIndex += len;
    return bytes;
}

template <class U>
U ByteBuffer::ReadBigEndian() {
    CheckReadable(sizeof(U));
    U value = 0;
    for (size_t i = 0; i < sizeof(U); ++i) {
        value = static_cast<U>(value << 8 | buf[static_cast<size_t>(readIndex) + i]);
    }
    readIndex += static_cast<int>(sizeof(U));
    return value;
}

int16_t ByteBuffer::ReadShort() { return static_cast<int16_t>(ReadBigEndian<uint16_t>()); }
uint16_t ByteBuffer::ReadUshort() { return ReadBigEndian<uint16_t>(); }
int32_t ByteBuffer::ReadInt() { return static_cast<int32_t>(ReadBigEndian<uint32_t>()); }
uint32_t ByteBuffer::ReadUint() { return ReadBigEndian<uint32_t>(); }
int64_t ByteBuffer::ReadLong() { return static_cast<int64_t>(ReadBigEndian<uint64_t>()); }
uint64_t ByteBuffer::ReadUlong() { return ReadBigEndian<uint64_t>(); }
float ByteBuffer::ReadFloat() { return std::bit_cast<float>(ReadBigEndian<uint32_t>()); }
double ByteBuffer::ReadDouble() { return std::bit_cast<double>(ReadBigEndian<uint64_t>()); }

void ByteBuffer::ReadBytes(std::span<uint8_t> bytes, int startIndex, int length) {
    if (startIndex < 0 || length < 0 ||
        int64_t{startIndex} + length > static_cast<int64_t>(bytes.size())) {
        throw std::out_of_range("ByteBuffer read range outside the target");
    }
    // Checks the whole length first, so a short buffer throws before the target is touched.
    CheckReadable(length);
    for (int i = 0; i < length; ++i) {
        bytes[static_cast<size_t>(startIndex + i)] = ReadByte();
    }
}

std::vector<uint8_t> ByteBuffer::ToArray() const {
    return std::vector<uint8_t>(buf.begin(), buf.begin() + writeIndex);
}

void ByteBuffer::DiscardReadBytes() {
    // A read position past the written bytes drops them all.
    const int r = std::min(readIndex, writeIndex);
    if (r < 1) {
        return;
    }
    // Shortens the store as well, so GetCapacity falls by r. With read position 3 and write
    // position 8, five bytes remain and the write position becomes 5.
    buf.erase(buf.begin(), buf.begin() + r);
    writeIndex -= r;
    markReadIndex -= r;
    markWirteIndex -= r;
    // A read mark on discarded bytes falls back to the first byte left.
    if (markReadIndex < 0) {
        markReadIndex = 0;
    }
    if (markWirteIndex < 0 || markWirteIndex < markReadIndex || markWirteIndex < r) {
        markWirteIndex = writeIndex;
    }
    readIndex = 0;
}

void ByteBuffer::Clear() {
    readIndex = 0;
    writeIndex = 0;
    markReadIndex = 0;
    markWirteIndex = 0;
}

void ByteBuffer::SetReaderIndex(int index) {
    if (index >= 0) {
        readIndex = index;
    }
}

void ByteBuffer::JumpReaderIndex(int count) {
    // The sum can exceed an int, so it is clamped in 64 bits; comparison with the written bytes
    // waits for the next read.
    const int64_t index = int64_t{readIndex} + count;
    readIndex = static_cast<int>(std::clamp<int64_t>(index, std::numeric_limits<int>::min(), kMaxSize));
}

}  // namespace fw
