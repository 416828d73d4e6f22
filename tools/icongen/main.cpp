// tovex_icongen: draws one PNG icon per entry of the game list (Config/game_config.json): a
// 256x256 rounded tile in the entry's background colour with a light disc and a ring in its
// help-page colour, written to <out>/<icon name>.png (the icon name "Resources/Icons/Chess" gives
// <out>/Resources/Icons/Chess.png). Then touches the stamp file.
//   tovex_icongen --out build/staging/res --stamp icons.stamp res/Resources/Config/game_config.json
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "engine/render/png_io.h"
#include "engine/render/texture.h"

namespace {

constexpr int kSize = 256;

// "#RRGGBB" only: the game list's colours are written so.
std::optional<engine::Color32> ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    try {
        const unsigned long value = std::stoul(text.substr(1), nullptr, 16);
        return engine::Color32{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value), 255};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

engine::Texture DrawIcon(engine::Color32 tile, engine::Color32 ring) {
    engine::Texture texture(kSize, kSize);
    const float centre = (kSize - 1) / 2.0f;
    const float corner = 40;  // radius of the tile's rounded corners, pixels
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance outside the rounded rectangle's inner box decides the corners.
            const float dx = std::max(std::abs(x - centre) - (centre - corner), 0.0f);
            const float dy = std::max(std::abs(y - centre) - (centre - corner), 0.0f);
            if (std::hypot(dx, dy) > corner) continue;
            const float r = std::hypot(x - centre, y - centre);
            engine::Color32 c = tile;
            if (r < 64) c = {255, 255, 255, 255};
            else if (r < 84) c = ring;
            texture.SetPixel(x, y, c);
        }
    }
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game list's icons"};
    std::string outDir, stamp, config;
    app.add_option("--out", outDir, "resource folder the files go below")->required();
    app.add_option("--stamp", stamp, "file touched after a successful run");
    app.add_option("config", config, "the game list (JSON array)")->required();
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(config);
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) {
        std::cerr << config << ": not a JSON array\n";
        return 1;
    }
    int written = 0;
    for (const auto& entry : list) {
        const std::string icon = entry.value("icon", "");
        const auto tile = ParseColour(entry.value("background", ""));
        const auto ring = ParseColour(entry.value("gameBackground", ""));
        if (icon.empty() || icon.find("..") != std::string::npos || icon.front() == '/' || !tile || !ring) {
            std::cerr << config << ": entry " << entry.value("id", 0) << " needs an icon name and two #RRGGBB colours\n";
            return 1;
        }
        const auto path = std::filesystem::path(outDir) / (icon + ".png");
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        const auto saved = engine::SavePng(DrawIcon(*tile, *ring), path.string());
        if (!saved.Ok()) {
            std::cerr << saved.Error() << "\n";
            return 1;
        }
        ++written;
    }
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << written << " icons\n";
    return 0;
}
