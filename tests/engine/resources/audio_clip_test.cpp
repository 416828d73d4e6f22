/*
 * Feeds the WAV parser byte strings built in memory and checks the clip description or the error
 * it returns. Well-formed files come straight from the fixture's builder, while damaged ones are
 * cut from a good file or put together by hand with the same byte writers. The offsets used rely
 * on the builder's layout: a 12-byte RIFF header, the format chunk, then the data chunk at 36.
 */
#include "engine/resources/audio_clip.h"

#include <gtest/gtest.h>

#include "tests/engine/resources/asset_fixtures.h"

namespace {

using tovex_test::MakeWav;
using tovex_test::Put16;
using tovex_test::Put32;

TEST(AudioClip, ReadsTheDescriptionOfWellFormedFiles) {
    struct Case {
        tovex_test::WavShape shape;
        float length;
    };
    // Length is frames over frequency, so 22050 / 44100 gives 0.5, and a file with no frames is
    // valid with length 0.
    const Case cases[] = {
        {{1, 8000, 16, 8000}, 1.0f},
        {{2, 44100, 16, 22050}, 0.5f},
        {{1, 22050, 8, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        auto clip = engine::ParseWav("clip", MakeWav(c.shape));
        ASSERT_TRUE(clip.Ok()) << clip.Error();
        EXPECT_EQ(clip->channels, c.shape.channels);
        EXPECT_EQ(clip->frequency, c.shape.frequency);
        EXPECT_EQ(clip->bitsPerSample, c.shape.bits);
        EXPECT_EQ(clip->samples, c.shape.frames);
        EXPECT_FLOAT_EQ(clip->length, c.length);
        EXPECT_EQ(clip->bytes, MakeWav(c.shape)) << "the file is kept whole";
    }
}

TEST(AudioClip, SkipsPaddedChunksAndCountsACutDataChunk) {
    std::string wav = MakeWav({1, 8000, 16, 800});
    // An odd-sized chunk (padded to even) before "fmt ".
    std::string list = "LIST";
    Put32(list, 3);
    list += "abc";
    list.push_back('\0');
    // Offset 12 is just behind "WAVE". The chunk declares 3 bytes but takes 4, so a reader that
    // ignores the padding would miss "fmt " by one byte.
    wav.insert(12, list);
    auto padded = engine::ParseWav("padded", wav);
    ASSERT_TRUE(padded.Ok()) << padded.Error();
    EXPECT_EQ(padded->samples, 800);

    // 800 frames of 2 bytes are 1600 bytes. The chunk still declares that many, but the 800 left
    // give 400 samples.
    wav.resize(wav.size() - 800);  // half of the samples are missing
    auto cut = engine::ParseWav("cut", wav);
    ASSERT_TRUE(cut.Ok()) << cut.Error();
    EXPECT_EQ(cut->samples, 400);
}

TEST(AudioClip, RefusesDamagedFiles) {
    const std::string good = MakeWav({1, 8000, 16, 10});
    // 12 bytes of header and 24 of format chunk, which ends the file just before "data".
    std::string noData = good.substr(0, 36);
    std::string zeroChannels = good;
    // Low byte of the channel count; the high byte is zero already.
    zeroChannels[22] = 0;
    std::string compressed = good;
    compressed[20] = 2;  // ADPCM
    std::string hugeFmt = good.substr(0, 16);
    // A length near the 32-bit limit with nothing behind it: added to offset 20 in 32 bits, it
    // would wrap round to 4 and seem to fit.
    Put32(hugeFmt, 0xFFFFFFF0u);
    std::string dataFirst = "RIFF";
    Put32(dataFirst, 12);
    dataFirst += "WAVEdata";
    Put32(dataFirst, 0);
    const std::pair<std::string, const char*> cases[] = {
        {"", "no RIFF/WAVE header"},
        {"RIFF\x04\x00\x00\x00WAVX", "no RIFF/WAVE header"},
        {noData, "no \"data\" chunk"},
        {zeroChannels, "empty format"},
        {compressed, "sample format 2"},
        {hugeFmt, "\"fmt \" chunk too short"},
        {dataFirst, "\"data\" before \"fmt \""},
        {good.substr(0, 12), "no \"fmt \" chunk"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        auto clip = engine::ParseWav("bad.wav", bytes);
        ASSERT_FALSE(clip.Ok());
        // An error has to name the file as well as the reason.
        EXPECT_NE(clip.Error().find("bad.wav"), std::string::npos);
        EXPECT_NE(clip.Error().find(message), std::string::npos) << clip.Error();
    }
}

}  // namespace
