// tovex_icongen: draws one PNG icon per entry of the game list (Config/game_config.json) from the
// pictogram descriptions (tools/icongen/pictograms.json):
//
//   {"size": 400,                          the icons' width and height in pixels: the size the
//                                          game-info page shows them at (home shows them smaller)
//    "base": [layers],                     drawn first in every icon
//    "pictograms": {"Chess": [layers], …}}  one per game type of the list, drawn over the base
//
// Layers are the sprite descriptions' (tools/spritegen/sprite_description.h); a colour may also
// be "tile" (the entry's "background") or "light" (its "gameBackground"). The icon of the name
// "Resources/Icons/Chess" goes to <out>/Resources/Icons/Chess.png. An entry without a pictogram,
// a bad colour or a bad layer names the entry and fails the run before anything is written.
//   tovex_icongen --out build/staging/res --stamp icons.stamp res/Resources/Config/game_config.json
//                 tools/icongen/pictograms.json
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/png_io.h"
#include "engine/resources/safe_path.h"
#include "tools/spritegen/sprite_painter.h"

namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The layers with "tile" and "light" replaced by the entry's colours.
nlohmann::json WithColours(nlohmann::json layers, const std::string& tile, const std::string& light) {
    for (auto& layer : layers) {
        if (!layer.is_object() || !layer.contains("color")) continue;
        if (layer["color"] == "tile") layer["color"] = tile;
        else if (layer["color"] == "light") layer["color"] = light;
    }
    return layers;
}

struct Icon {
    std::filesystem::path file;
    tools::SpriteDescription sprite;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the game list's icons"};
    std::string outDir, stamp, config, pictograms;
    app.add_option("--out", outDir, "resource folder the files go below")->required();
    app.add_option("--stamp", stamp, "file touched after a successful run");
    app.add_option("config", config, "the game list (JSON array)")->required();
    app.add_option("pictograms", pictograms, "the pictogram descriptions (JSON)")->required();
    CLI11_PARSE(app, argc, argv);

    const nlohmann::json list = ReadJson(config);
    const nlohmann::json art = ReadJson(pictograms);
    if (!list.is_array()) {
        std::cerr << config << ": not a JSON array\n";
        return 1;
    }
    if (!art.is_object() || !art.value("size", nlohmann::json()).is_number_integer() || !art.value("base", nlohmann::json()).is_array() ||
        !art.value("pictograms", nlohmann::json()).is_object()) {
        std::cerr << pictograms << ": needs \"size\", \"base\" and \"pictograms\"\n";
        return 1;
    }
    const int size = art["size"].get<int>();
    const std::regex hex("#[0-9A-Fa-f]{6}");
    std::vector<Icon> icons;
    for (const auto& entry : list) {
        const std::string type = entry.value("type", ""), icon = entry.value("icon", "");
        const std::string tile = entry.value("background", ""), light = entry.value("gameBackground", "");
        const std::string where = config + ": entry " + std::to_string(entry.value("id", 0)) + " (" + type + ")";
        if (icon.empty() || !std::regex_match(tile, hex) || !std::regex_match(light, hex)) {
            std::cerr << where << " needs an icon name and two #RRGGBB colours\n";
            return 1;
        }
        if (!art["pictograms"].contains(type) || !art["pictograms"][type].is_array()) {
            std::cerr << pictograms << ": no pictogram for " << type << "\n";
            return 1;
        }
        const auto file = engine::SafeJoin(outDir, icon + ".png");
        if (!file) {
            std::cerr << where << ": " << file.Error() << "\n";
            return 1;
        }
        nlohmann::json layers = WithColours(art["base"], tile, light);
        for (const auto& layer : WithColours(art["pictograms"][type], tile, light)) layers.push_back(layer);
        const std::string name = std::filesystem::path(icon).filename().string();
        const nlohmann::json sheet = {{"folder", "icons"}, {"sprites", {{{"name", name}, {"size", {size, size}}, {"layers", layers}}}}};
        auto parsed = tools::ParseSpriteSheet(sheet.dump(), pictograms);
        if (!parsed) {
            std::cerr << parsed.Error() << "\n";
            return 1;
        }
        icons.push_back({file.Value(), std::move(parsed).Value().sprites.at(0)});
    }
    for (const Icon& icon : icons) {
        std::vector<std::string> missing;
        const engine::Texture texture = tools::PaintSprite(icon.sprite, &missing);
        for (const std::string& text : missing) std::cerr << pictograms << ": " << icon.sprite.name << ": the font has no glyph for \"" << text << "\"\n";
        if (!missing.empty()) return 1;
        std::error_code ec;
        std::filesystem::create_directories(icon.file.parent_path(), ec);
        const auto saved = engine::SavePng(texture, icon.file.string());
        if (!saved.Ok()) {
            std::cerr << saved.Error() << "\n";
            return 1;
        }
    }
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << icons.size() << " icons\n";
    return 0;
}
