/*
 * Builds WAV, PNG and zip data in memory or on disk, and steps a runtime until an asynchronous
 * operation ends. The byte writers feed the WAV builder, and the resulting strings can be written
 * as plain files or packed as archive entries. Contents follow from the arguments, so tests can
 * work out expected lengths and pixels by hand.
 */
#pragma once
// Small asset files for resource and bundle tests, made by the test itself.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/routines/async_operation.h"

namespace tovex_test {

// Steps frames until `op` is done (the work runs on a worker thread), for at most ten seconds.
inline bool StepUntilDone(engine::Runtime& runtime, const engine::AsyncOperation& op) {
    // The steady clock keeps the limit right even if the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op.IsDone() && std::chrono::steady_clock::now() < deadline) {
        runtime.Step();
        // The short sleep leaves the worker time to run, and it is skipped once the step has
        // finished the operation.
        if (!op.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again instead of assumed, so a timeout returns false.
    return op.IsDone();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first, as WAV wants it: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
inline void Put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// Low half first, so 0x12345678 becomes 78 56 34 12.
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct WavShape {
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
    std::uint32_t frames = 8000;
};

// A PCM WAV file of silence.
inline std::string MakeWav(WavShape s) {
    // Bytes per frame over all channels: 2 channels of 16 bits make 4, so 22050 frames take 88200
    // bytes.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(s.channels * s.bits / 8);
    const std::uint32_t dataBytes = s.frames * blockAlign;
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the file is 44 bytes plus the data, hence
    // 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(s.channels));
    Put32(out, static_cast<std::uint32_t>(s.frequency));
    Put32(out, static_cast<std::uint32_t>(s.frequency) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, static_cast<std::uint32_t>(s.bits));
    out += "data";
    Put32(out, dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

// A w x h PNG whose pixel (x, y) is (x * 10, y * 10, 7, 255).
inline std::string MakePng(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr);
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, since SDL may pad them beyond w * 4 bytes.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            // Values wrap past 255: column 26 gives 260, stored as 4.
            row[x * 4 + 0] = static_cast<std::uint8_t>(x * 10);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y * 10);
            row[x * 4 + 2] = 7;
            row[x * 4 + 3] = 255;
        }
    }
    // The encoded image has to fit into these 64 KiB, or the save below fails.
    std::vector<char> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(surface, rw, 0), 0) << IMG_GetError();
    // The write position is the encoded size. It must be read before the stream is closed, which
    // is why the save is told not to close it.
    const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
}

// A zip archive holding the given entries, names written as given (unsafe ones included).
inline void WriteZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // libzip keeps a pointer to the bytes without copying them and reads them in zip_close, so
        // entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(archive), 0);
}

}  // namespace tovex_test
