#pragma once
// Growable byte buffer with separate read and write positions and saved marks. Typed values are
// written and read big-endian (most significant byte first). Bytes [0, write position) hold
// data; a read past them throws std::out_of_range and consumes nothing.
//
// Writes are serialised by the buffer's own lock; reads and position changes take no lock, so a
// buffer is shared between threads only for writing.

#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace fw {

class ByteBuffer {
public:
    // An empty buffer on a zeroed store of `capacity` bytes.
    explicit ByteBuffer(int capacity);
    // A buffer on the given store, taken over without copying; nothing is readable until
    // written.
    explicit ByteBuffer(std::vector<uint8_t> bytes);
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    static ByteBuffer Allocate(int capacity) { return ByteBuffer(capacity); }
    static ByteBuffer Allocate(std::vector<uint8_t> bytes) { return ByteBuffer(std::move(bytes)); }

    // 2 for lengths up to 2, else the smallest power of two at least `length` and at least 8.
    static int FixLength(int length);
    // Grows the store when `futureLen` > `currLen` (to twice the fixed length of `currLen`, or
    // of `futureLen` when that is not enough); returns `futureLen`.
    int FixSizeAndReset(int currLen, int futureLen);

    // Appends `length` bytes of `bytes` from `startIndex`; a range outside `bytes` throws
    // std::out_of_range and writes nothing.
    void WriteBytes(std::span<const uint8_t> bytes, int startIndex, int length);
    void WriteBytes(std::span<const uint8_t> bytes, int length) { WriteBytes(bytes, 0, length); }
    void WriteBytes(std::span<const uint8_t> bytes);
    // Appends the other buffer's bytes [0, its write position) when it has readable bytes.
    void Write(const ByteBuffer& buffer);
    void WriteByte(uint8_t value);
    void WriteShort(int16_t value);
    void WriteUshort(uint16_t value);
    void WriteInt(int32_t value);
    void WriteUint(uint32_t value);
    void WriteLong(int64_t value);
    void WriteUlong(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);

    uint8_t ReadByte();
    // A copy of the next `len` bytes.
    std::vector<uint8_t> Read(int len);
    int16_t ReadShort();
    uint16_t ReadUshort();
    int32_t ReadInt();
    uint32_t ReadUint();
    int64_t ReadLong();
    uint64_t ReadUlong();
    float ReadFloat();
    double ReadDouble();
    // Fills `bytes` from `startIndex` with the next `length` bytes.
    void ReadBytes(std::span<uint8_t> bytes, int startIndex, int length);

    int ReadableBytes() const { return writeIndex - readIndex; }
    std::vector<uint8_t> ToArray() const;
    // Drops the bytes before the read position; positions and marks move down with the data.
    void DiscardReadBytes();
    // Both positions and both marks become 0; the store stays as it was.
    void Clear();
    // Ignores a negative index.
    void SetReaderIndex(int index);
    void JumpReaderIndex(int count);
    void MarkReaderIndex() { markReadIndex = readIndex; }
    void MarkWriterIndex() { markWirteIndex = writeIndex; }
    void ResetReaderIndex() { readIndex = markReadIndex; }
    void ResetWriterIndex() { writeIndex = markWirteIndex; }
    // The backing store itself; valid until the next write or discard.
    const std::vector<uint8_t>& GetReadAbleArray() const { return buf; }
    // The backing store's length in bytes.
    int GetCapacity() const { return static_cast<int>(buf.size()); }
    int GetReadIndex() const { return readIndex; }

private:
    // Appends raw bytes under the write lock.
    void Append(const uint8_t* bytes, int length);
    template <class U>
    void WriteBigEndian(U value);
    template <class U>
    U ReadBigEndian();
    // Throws unless `length` bytes are readable at the read position.
    void CheckReadable(int64_t length) const;

    std::vector<uint8_t> buf;
    int readIndex = 0;
    int writeIndex = 0;
    int markReadIndex = 0;
    int markWirteIndex = 0;
    std::mutex m_WriteLock;
};

}  // namespace fw
