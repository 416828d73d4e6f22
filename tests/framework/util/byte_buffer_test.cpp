/*
 * The tests pin down ByteBuffer's byte order, growth and positions. Writes append at a write
 * position and reads consume from a read position, and what lies between them is readable. Marks
 * save either position for a later reset, and DiscardReadBytes shifts data, positions and marks
 * down together. Reads and writes with a bad range must throw and leave the positions alone, and
 * the last test writes from several threads at once.
 */
#include "framework/util/byte_buffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

namespace {

using fw::ByteBuffer;
using Bytes = std::vector<uint8_t>;

TEST(ByteBuffer, WritesBigEndianAndReadsTheSameWay) {
    ByteBuffer buffer(4);
    buffer.WriteInt(1);
    EXPECT_EQ(buffer.ToArray(), (Bytes{0, 0, 0, 1}));
    // ToArray did not consume anything, so the value can still be read.
    EXPECT_EQ(buffer.ReadInt(), 1);

    buffer.Clear();
    buffer.WriteShort(-2);
    buffer.WriteUshort(0xBEEF);
    buffer.WriteUint(0xDEADBEEF);
    buffer.WriteLong(std::numeric_limits<int64_t>::min() + 5);
    buffer.WriteUlong(0x0102030405060708ull);
    buffer.WriteFloat(-1.5f);
    buffer.WriteDouble(0.1);
    buffer.WriteByte(0x7F);
    const Bytes bytes = buffer.ToArray();
    // 37 bytes: the shorts fill 0 to 3, the uint 4 to 7, the long 8 to 15, the ulong 16 to 23, the
    // float 24 to 27, the double 28 to 35, and the byte is at 36. The slices below use these
    // offsets.
    ASSERT_EQ(bytes.size(), 2u + 2 + 4 + 8 + 8 + 4 + 8 + 1);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0xFF, 0xFE, 0xBE, 0xEF}));
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 24), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // -1.5f is 0xBFC00000 in IEEE 754, highest byte first.
    EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 28), (Bytes{0xBF, 0xC0, 0, 0}));
    EXPECT_EQ(buffer.ReadShort(), -2);
    EXPECT_EQ(buffer.ReadUshort(), 0xBEEF);
    EXPECT_EQ(buffer.ReadUint(), 0xDEADBEEFu);
    EXPECT_EQ(buffer.ReadLong(), std::numeric_limits<int64_t>::min() + 5);
    EXPECT_EQ(buffer.ReadUlong(), 0x0102030405060708ull);
    EXPECT_EQ(buffer.ReadFloat(), -1.5f);
    EXPECT_EQ(buffer.ReadDouble(), 0.1);
    EXPECT_EQ(buffer.ReadByte(), 0x7F);
    EXPECT_EQ(buffer.ReadableBytes(), 0);
}

TEST(ByteBuffer, GrowthTable) {
    EXPECT_EQ(ByteBuffer::FixLength(0), 2);
    EXPECT_EQ(ByteBuffer::FixLength(2), 2);
    // 4 is skipped: a length of 3 goes straight to 8.
    EXPECT_EQ(ByteBuffer::FixLength(3), 8);
    EXPECT_EQ(ByteBuffer::FixLength(9), 16);
    EXPECT_EQ(ByteBuffer::FixLength(1024), 1024);
    struct Case {
        int capacity;
        int written;
        int grown;
    };
    // The rows fit twice FixLength(capacity), or twice FixLength(needed length) where that is too
    // small. Capacity 9 gives 16 * 2 = 32; capacity 3 gives 16, too little for 100, so 128 * 2 =
    // 256. A buffer that is filled exactly, 16 of 16, does not grow.
    for (Case c : {Case{1, 3, 4}, Case{4, 5, 16}, Case{0, 1, 4}, Case{8, 9, 16}, Case{9, 10, 32}, Case{16, 16, 16},
                   Case{3, 100, 256}}) {
        ByteBuffer buffer(c.capacity);
        EXPECT_EQ(buffer.GetCapacity(), c.capacity);
        buffer.WriteBytes(Bytes(static_cast<size_t>(c.written), 9));
        EXPECT_EQ(buffer.GetCapacity(), c.grown) << c.capacity << " + " << c.written;
        EXPECT_EQ(buffer.ToArray(), Bytes(static_cast<size_t>(c.written), 9));
    }
}

TEST(ByteBuffer, ReadsPastTheWrittenBytesFailAndConsumeNothing) {
    // A buffer made on an array starts with its write position at 0, so the four bytes count as
    // room and not as data.
    ByteBuffer onArray(Bytes{1, 2, 3, 4});
    EXPECT_EQ(onArray.ReadableBytes(), 0);
    EXPECT_THROW(onArray.ReadByte(), std::out_of_range);
    onArray.WriteShort(0x0A0B);
    EXPECT_EQ(onArray.GetReadAbleArray(), (Bytes{0x0A, 0x0B, 3, 4}));  // written over, no copy
    EXPECT_THROW(onArray.ReadInt(), std::out_of_range);
    EXPECT_THROW(onArray.Read(3), std::out_of_range);
    EXPECT_THROW(onArray.Read(-1), std::out_of_range);
    Bytes target(4, 0);
    // Three bytes are more than the two readable; in the next line two bytes from offset 3 overrun
    // the target of four.
    EXPECT_THROW(onArray.ReadBytes(target, 0, 3), std::out_of_range);
    EXPECT_THROW(onArray.ReadBytes(target, 3, 2), std::out_of_range);
    EXPECT_EQ(onArray.GetReadIndex(), 0);
    onArray.ReadBytes(target, 2, 2);
    EXPECT_EQ(target, (Bytes{0, 0, 0x0A, 0x0B}));

    // A negative position is ignored, so the reader stays at 2, where the good read left it.
    onArray.SetReaderIndex(-1);
    EXPECT_EQ(onArray.GetReadIndex(), 2);
    // A jump back past the start makes the next read throw; setting a valid position makes the
    // buffer usable again.
    onArray.JumpReaderIndex(-5);
    EXPECT_THROW(onArray.ReadByte(), std::out_of_range);
    onArray.SetReaderIndex(1);
    EXPECT_EQ(onArray.Read(1), Bytes{0x0B});
}

TEST(ByteBuffer, WriteRangesAreChecked) {
    ByteBuffer buffer(2);
    const Bytes source = {1, 2, 3};
    EXPECT_THROW(buffer.WriteBytes(source, 2, 2), std::out_of_range);
    EXPECT_THROW(buffer.WriteBytes(source, -1, 1), std::out_of_range);
    EXPECT_EQ(buffer.ReadableBytes(), 0);
    buffer.WriteBytes(source, 1, 2);
    // With two arguments the number is a length from the start, so this appends 1, whereas the
    // call above starts at offset 1 and appends 2 and 3.
    buffer.WriteBytes(source, 1);
    EXPECT_EQ(buffer.ToArray(), (Bytes{2, 3, 1}));
}

TEST(ByteBuffer, DiscardReadBytesMovesDataPositionsMarksAndCapacity) {
    ByteBuffer buffer(16);
    buffer.WriteBytes(Bytes{1, 2, 3, 4, 5, 6});
    buffer.ReadByte();
    buffer.MarkReaderIndex();  // at 1
    buffer.ReadByte();
    buffer.ReadByte();
    buffer.MarkWriterIndex();  // at 6
    // Three bytes are read by now, so data, positions and capacity drop by three: 16 becomes 13
    // and the write mark goes from 6 to 3.
    buffer.DiscardReadBytes();
    EXPECT_EQ(buffer.GetReadIndex(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 13);
    EXPECT_EQ(buffer.ToArray(), (Bytes{4, 5, 6}));
    EXPECT_EQ(buffer.ReadByte(), 4);

    // The read mark pointed at discarded bytes: it falls back to the first byte left.
    buffer.ResetReaderIndex();
    EXPECT_EQ(buffer.GetReadIndex(), 0);
    buffer.WriteByte(7);
    buffer.ResetWriterIndex();  // the write mark moved down with the data, to 3
    // The reset put the write position back to 3, so 8 replaces the 7 just written.
    buffer.WriteByte(8);
    EXPECT_EQ(buffer.ToArray(), (Bytes{4, 5, 6, 8}));

    // A read position past the written bytes drops them all.
    buffer.SetReaderIndex(50);
    buffer.DiscardReadBytes();
    EXPECT_EQ(buffer.ReadableBytes(), 0);
    EXPECT_EQ(buffer.GetReadIndex(), 0);
}

TEST(ByteBuffer, WriteOfAnotherBufferCopiesItsWrittenBytes) {
    ByteBuffer source(4);
    source.WriteBytes(Bytes{1, 2, 3});
    source.ReadByte();
    ByteBuffer target(1);
    target.Write(source);
    // One byte of source had been read already, yet the copy starts at its first written byte.
    EXPECT_EQ(target.ToArray(), (Bytes{1, 2, 3}));
    source.Read(2);
    target.Write(source);  // nothing readable: nothing appended
    EXPECT_EQ(target.ReadableBytes(), 3);
    // Source and target share one array, which has to grow during the append, and the content must
    // still be doubled correctly.
    target.Write(target);
    EXPECT_EQ(target.ToArray(), (Bytes{1, 2, 3, 1, 2, 3}));
}

TEST(ByteBufferThreaded, ConcurrentWritesAllLand) {
    ByteBuffer buffer(1);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&buffer] {
            for (int i = 0; i < 1000; ++i) {
                // The four bytes differ, so a write mixed with another thread's would read back as
                // a different number. Starting at capacity 1 makes the buffer grow while the
                // threads compete.
                buffer.WriteInt(0x01020304);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(buffer.ReadableBytes(), 4 * 1000 * 4);
    for (int i = 0; i < 4000; ++i) {
        ASSERT_EQ(buffer.ReadInt(), 0x01020304);
    }
}

}  // namespace
