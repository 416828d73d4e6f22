// tovex_spritegen: draws the PNG sprites of every description given (see sprite_description.h)
// into <out>/<folder>/<name>.png, then writes the stamp file: the list of files written, so the
// next run removes the sprites whose descriptions are gone. Any problem in any description names
// the file, the sprite and the member, writes nothing more and fails the build.
//   tovex_spritegen --out build/staging/res --stamp sprites.stamp tools/sprites/*.json
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/render/png_io.h"
#include "engine/resources/safe_path.h"
#include "tools/spritegen/sprite_painter.h"

int main(int argc, char** argv) {
    CLI::App app{"Draws PNG sprites from their descriptions"};
    std::string outDir, stamp;
    std::vector<std::string> descriptions;
    app.add_option("--out", outDir, "content root the folders go below (the staging copy of res/)")->required();
    app.add_option("--stamp", stamp, "file touched after a successful run");
    app.add_option("descriptions", descriptions, "description files (JSON)");
    CLI11_PARSE(app, argc, argv);

    // Everything is read and checked before anything is written.
    std::vector<tools::SpriteSheet> sheets;
    for (const std::string& file : descriptions) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << file << ": cannot be read\n";
            return 1;
        }
        auto sheet = tools::ParseSpriteSheet(text.str(), file);
        if (!sheet) {
            std::cerr << sheet.Error() << "\n";
            return 1;
        }
        sheets.push_back(std::move(sheet).Value());
    }
    std::vector<std::string> written;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        for (const tools::SpriteDescription& sprite : sheets[i].sprites) {
            std::vector<std::string> missing;
            const engine::Texture texture = tools::PaintSprite(sprite, &missing);
            for (const std::string& text : missing) {
                std::cerr << descriptions[i] << ": sprite \"" << sprite.name << "\": the font has no glyph for \"" << text << "\"\n";
            }
            if (!missing.empty()) return 1;
            const auto path = engine::SafeJoin(outDir, sheets[i].folder + "/" + sprite.name + ".png");
            std::error_code ec;
            if (path) std::filesystem::create_directories(path.Value().parent_path(), ec);
            const auto saved = path ? engine::SavePng(texture, path.Value().string()) : engine::Result<bool>(engine::Fail(path.Error()));
            if (!saved.Ok()) {
                std::cerr << descriptions[i] << ": " << saved.Error() << "\n";
                return 1;
            }
            written.push_back(path.Value().string());
        }
    }
    if (stamp.empty()) return 0;
    // Sprites no description makes any more go, and so do the folders they leave empty.
    std::ifstream before(stamp);
    for (std::string line; std::getline(before, line);) {
        if (line.empty() || std::find(written.begin(), written.end(), line) != written.end()) continue;
        std::error_code ec;
        std::filesystem::remove(line, ec);
        for (auto folder = std::filesystem::path(line).parent_path(); folder != std::filesystem::path(outDir) && folder.has_relative_path();
             folder = folder.parent_path()) {
            if (!std::filesystem::is_empty(folder, ec) || ec || !std::filesystem::remove(folder, ec)) break;
        }
    }
    std::ofstream after(stamp, std::ios::trunc);
    for (const std::string& file : written) after << file << "\n";
    return after ? 0 : 1;
}
