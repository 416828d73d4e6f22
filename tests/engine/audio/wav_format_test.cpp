// WAV reading and writing, and the sound synthesiser behind the build step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/sound_synth.h"
#include "engine/audio/wav_format.h"
#include "engine/resources/audio_clip.h"

using namespace engine;

namespace {

// Builds the first 56 bytes of a WAV file: the RIFF tag, a LIST chunk, a 16-byte fmt chunk and the
// head of a data chunk that announces dataBytes. It adds no samples, so the caller appends them.
// The damage test below patches and cuts at fixed offsets into this layout (format at 32, channels
// at 34, bits at 46, data chunk at 48), so changing the order or size of a field here means
// changing those offsets too.
std::vector<std::uint8_t> Header(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                 std::uint32_t dataBytes) {
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, so the lowest byte goes first: put(8000, 4) appends 40 1F 00
    // 00 in hex.
    auto put = [&](std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("LIST");  // a chunk to skip, of odd size with its pad byte
    put(3, 4);
    // Three bytes of content and one of padding. Chunks start at even offsets, so a reader that
    // stepped by the stated size alone would look for the next chunk one byte early.
    put(0, 4);
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame: 8000 Hz, two channels and 16 bits give 32000 and 4.
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    tag("data");
    put(dataBytes, 4);
    return b;
}

TEST(WavFormat, ReadsEverySampleFormat) {
    struct Case {
        const char* name;
        std::uint16_t format, bits;
        std::vector<std::uint8_t> sample;  // one sample of about -0.5
        float expected;
    };
    // Each row stores -0.5 in its own way. Eight-bit PCM is unsigned around 128, so 64 gives (64 -
    // 128) / 128. The wider PCM rows are signed: 0xC000 is -16384 out of 32768. The float row is
    // the IEEE pattern 0xBF000000.
    for (const Case& c : {Case{"pcm8", 1, 8, {64}, -0.5f}, Case{"pcm16", 1, 16, {0x00, 0xC0}, -0.5f},
                          Case{"pcm24", 1, 24, {0x00, 0x00, 0xC0}, -0.5f},
                          Case{"pcm32", 1, 32, {0x00, 0x00, 0x00, 0xC0}, -0.5f},
                          Case{"float", 3, 32, {0x00, 0x00, 0x00, 0xBF}, -0.5f}}) {
        SCOPED_TRACE(c.name);
        // Four samples in two channels make two frames, whatever the sample width.
        std::vector<std::uint8_t> bytes = Header(c.format, 2, 8000, c.bits, static_cast<std::uint32_t>(4 * c.sample.size()));
        for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), c.sample.begin(), c.sample.end());
        Result<DecodedClip> clip = DecodeWav(bytes);
        ASSERT_TRUE(clip) << clip.Error();
        EXPECT_EQ(clip->channels, 2);
        EXPECT_EQ(clip->frames, 2);
        EXPECT_EQ(clip->sampleRate, 8000);
        // Index 3 is the second channel of the second frame, so a wrong step from sample to sample
        // can show here.
        EXPECT_NEAR(clip->samples[3], c.expected, 1e-6f);
    }
}

TEST(WavFormat, RefusesDamagedFilesAndKeepsWholeFramesOfACutOne) {
    // A 56-byte header and 8 zero bytes: four mono 16-bit frames. The damaged cases after the
    // first two are made from this file.
    std::vector<std::uint8_t> good = Header(1, 1, 8000, 16, 8);
    good.insert(good.end(), 8, 0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Copies the good file and overwrites one byte. The patched fields hold small little-endian
    // numbers, so the low byte alone sets the value: 12 at offset 46 turns 16 bits into 12.
    auto with = [&](std::size_t at, std::uint8_t v) {
        std::vector<std::uint8_t> b = good;
        b[at] = v;
        return b;
    };
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 48);  // up to the data chunk
    for (const Case& c : {Case{"empty", {}, "not a RIFF/WAVE"}, Case{"text", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE"},
                          Case{"no data", noData, "no data chunk"}, Case{"adpcm", with(32, 2), "unsupported sample format 2"},
                          Case{"no channels", with(34, 0), "channel count 0"}, Case{"12 bits", with(46, 12), "12 bits"}}) {
        SCOPED_TRACE(c.name);
        Result<DecodedClip> clip = DecodeWav(c.bytes);
        ASSERT_FALSE(clip);
        EXPECT_NE(clip.Error().find(c.error), std::string::npos) << clip.Error();
    }
    // The header still announces 8 bytes but 5 are left. At 2 bytes a frame that is two whole
    // frames and a stray byte, and the decoder must return the two frames instead of failing.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);  // 2.5 of 4 frames left
    Result<DecodedClip> clip = DecodeWav(cut);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames, 2);
}

TEST(SoundSynth, WritesAValidWavAsLongAsItsDescription) {
    const nlohmann::json description = nlohmann::json::parse(R"({
        "folder": "Resources/Audio", "sampleRate": 22050,
        "sounds": [
          {"name": "button", "duration": 0.08, "gain": 0.8, "layers": [
            {"wave": "sine", "frequency": 1200, "frequencyEnd": 700, "decay": 0.03, "sustain": 0.3}]},
          {"name": "swoosh", "duration": 0.5, "layers": [
            {"wave": "noise", "start": 0.1, "duration": 0.2, "seed": 3},
            {"wave": "square", "frequency": 200, "frequencyEnd": 400, "sweep": "linear", "duty": 0.25, "gain": 0.3},
            {"wave": "triangle", "frequency": 300}, {"wave": "saw", "frequency": 100, "start": 0.4}]}]})");
    Result<SynthBank> bank = ParseSynthBank(description);
    ASSERT_TRUE(bank) << bank.Error();
    EXPECT_EQ(bank->folder, "Resources/Audio");
    for (const SynthSound& s : bank->sounds) {
        SCOPED_TRACE(s.name);
        const std::vector<float> samples = RenderSound(s, bank->sampleRate);
        const std::vector<std::uint8_t> file = EncodeWav16(bank->sampleRate, 1, samples);
        // The loader's view of the file (its header) and the mixer's (its samples) agree.
        Result<AudioClip> header = ParseWav(s.name, std::string(file.begin(), file.end()));
        ASSERT_TRUE(header) << header.Error();
        // At 22050 Hz the button's 0.08 s is 1764 samples and the swoosh's 0.5 s is 11025.
        EXPECT_EQ(header->samples, std::lround(s.duration * 22050.0f));
        EXPECT_EQ(header->channels, 1);
        EXPECT_EQ(header->bitsPerSample, 16);
        EXPECT_NEAR(header->length, s.duration, 1.0 / 22050);
        Result<DecodedClip> clip = DecodeWav(file);
        ASSERT_TRUE(clip) << clip.Error();
        EXPECT_EQ(clip->frames, header->samples);
        float peak = 0;
        for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.05f) << "the release fades it out without a click";
    }
    // The same description renders the same samples (noise included).
    EXPECT_EQ(RenderSound(bank->sounds[1], 22050), RenderSound(bank->sounds[1], 22050));
}

TEST(SoundSynth, BadDescriptionsAreRefusedWithTheirReason) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is well-formed JSON, so the refusal comes from ParseSynthBank and not from
    // json::parse, which would throw. The expected text is a fragment of the message, so its other
    // words are free to change.
    for (const Case& c : {
             Case{R"([])", "not a JSON object"},
             Case{R"({"sounds": [{"duration": 1, "layers": [{}]}]})", "no \"name\""},
             Case{R"({"sounds": [{"name": "a", "layers": [{}]}]})", "sound \"a\": no \"duration\""},
             Case{R"({"sounds": [{"name": "a", "duration": 1}]})", "no \"layers\""},
             Case{R"({"sounds": [{"name": "a", "duration": 1, "layers": [{"wave": "organ"}]}]})", "unknown wave"},
             Case{R"({"sounds": [{"name": "a", "duration": 1, "layers": [{"frequency": -5}]}]})", "\"frequency\" = -5"},
             Case{R"({"sounds": [{"name": "../x", "duration": 1, "layers": [{}]}]})", "not a plain file name"},
             Case{R"({"folder": "/etc", "sounds": []})", "\"folder\""},
             Case{R"({"sounds": [{"name": "a", "duration": 1, "layers": [{}]}, {"name": "a", "duration": 1, "layers": [{}]}]})",
                  "described twice"},
         }) {
        SCOPED_TRACE(c.json);
        Result<SynthBank> bank = ParseSynthBank(nlohmann::json::parse(c.json));
        ASSERT_FALSE(bank);
        EXPECT_NE(bank.Error().find(c.error), std::string::npos) << bank.Error();
    }
}

}  // namespace
