/*
 * Saves a small texture as PNG in a temporary folder, loads it back and compares name, size and
 * pixels, then expects failed results from unusable paths and contents.
 */
#include "engine/render/png_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

TEST(PngIo, RoundTripsRgbaAndReportsBadFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("tovex_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Texture t(3, 2);
    t.SetPixel(0, 0, {255, 0, 0, 255});
    t.SetPixel(2, 0, {0, 0, 255, 128});
    // Fully transparent yet coloured: its RGB must survive the trip too.
    t.SetPixel(1, 1, {10, 20, 30, 0});
    // The loaded name ends at the first dot, giving "shot".
    const std::string path = (dir / "shot.final.png").string();
    ASSERT_TRUE(SavePng(t, path).Ok());
    auto back = LoadPng(path);
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value()->Name(), "shot");
    ASSERT_EQ(back.Value()->Width(), 3);
    ASSERT_EQ(back.Value()->Height(), 2);
    EXPECT_EQ(back.Value()->Pixels(), t.Pixels());

    // The temporary stream closes at the end of this statement, so the bytes are written before
    // LoadPng reads them.
    std::ofstream(dir / "bad.png") << "not a picture";
    const auto bad = LoadPng((dir / "bad.png").string());
    EXPECT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("bad.png"), std::string::npos);
    EXPECT_FALSE(LoadPng((dir / "missing.png").string()).Ok());
    EXPECT_FALSE(SavePng(t, (dir / "no/such/folder.png").string()).Ok());
    std::filesystem::remove_all(dir);
}
