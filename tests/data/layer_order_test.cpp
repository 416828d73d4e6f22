// The layers call one way: engine <- framework <- sdk <- hub <- data <- games <- app. A source file
// may include headers of its own layer and of the layers before it, never of a later one; the
// word data stands before the games that check words against it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 7> kLayers = {"engine", "framework", "sdk", "hub", "data", "games", "app"};

int Rank(std::string_view layer) {
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        if (kLayers[i] == layer) return static_cast<int>(i);
    }
    return -1;
}

TEST(LayerOrder, NoLayerIncludesALaterOne) {
    namespace fs = std::filesystem;
    const fs::path root = TOVEX_SOURCE_FOLDER;
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
    int files = 0;
    for (std::string_view layer : kLayers) {
        const fs::path folder = root / layer;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& item : fs::recursive_directory_iterator(folder)) {
            const std::string ext = item.path().extension().string();
            if (!item.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            std::ifstream in(item.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (line.find("#include \"") == std::string::npos) continue;  // the cheap test first
                if (std::regex_search(line, m, include) && Rank(m[1].str()) > Rank(layer)) {
                    ADD_FAILURE() << fs::relative(item.path(), root).string() << ":" << number << " (" << layer
                                  << ") includes the later layer " << m[1] << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(files, 100);  // the folders were really read
}

}  // namespace
