// A headless screenshot of the start position against the computer, drawn with the generated
// piece sprites: the cells in their two colours, white pieces light on rows 0 and 1, black ones
// dark on rows 6 and 7. Set TOVEX_CHESS_SCREENSHOT to a PNG path to keep the picture.
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/png_io.h"
#include "engine/render/render_service.h"
#include "engine/resources/png_decode.h"
#include "engine/ui/canvas.h"
#include "games/chess/rules/fen.h"
#include "tests/games/chess/chess_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace games::chess::test {
namespace {

#ifdef TOVEX_STAGING_RES
constexpr int kWidth = 1080;
constexpr int kHeight = 1200;
constexpr float kOrigin = -3.5f * kCell;  // the cells' parent: the board centred on the canvas

engine::SpritePtr LoadStaged(const std::string& name) {
    std::ifstream in(std::string(TOVEX_STAGING_RES) + "/chess/" + name + ".png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto image = engine::DecodePng(bytes.str(), name);
    if (!image) return nullptr;
    auto texture = std::make_shared<engine::Texture>(image->width, image->height);
    texture->MutablePixels() = std::move(image->pixels);
    return engine::Sprite::Create(texture);
}

class BoardScreenshotTest : public ChessWorld {
protected:
    BoardScreenshotTest() {
        auto backend = std::make_unique<engine::HeadlessBackend>(kWidth, kHeight);
        m_Runtime.Service<engine::RenderService>().SetBackend(std::move(backend));
        auto& camera = engine::SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
        camera.isMain = true;
        root->AddComponent<engine::Canvas>();
        Chess().dataHandle.SetSpriteSource([](const std::string& name) { return LoadStaged(name); });
    }
    // The pixel at a point of cell (x, y), offsets in canvas units from its centre (y up).
    engine::Color32 Pixel(const engine::Texture& shot, int x, int y, float dx = 0, float dy = 0) {
        const float sx = kWidth / 2.0f + kOrigin + x * kCell + dx;
        const float sy = kHeight / 2.0f + kOrigin + y * kCell + dy;
        return shot.GetPixel(static_cast<int>(sx), kHeight - 1 - static_cast<int>(sy));
    }
    // The share of the pixels of a cell's middle (60 x 60 units, from the centre up) whose
    // brightness (r + g + b) passes `test`.
    template <class Test>
    float Share(const engine::Texture& shot, int x, int y, Test test) {
        int hits = 0, all = 0;
        for (int dy = 0; dy < 60; dy += 2) {
            for (int dx = -30; dx < 30; dx += 2, ++all) {
                const engine::Color32 c = Pixel(shot, x, y, static_cast<float>(dx), static_cast<float>(dy));
                hits += test(c.r + c.g + c.b) ? 1 : 0;
            }
        }
        return static_cast<float>(hits) / static_cast<float>(all);
    }
};

TEST_F(BoardScreenshotTest, TheStartPositionAgainstTheComputer) {
    BuildGame(std::string(kStartPlacement));
    for (engine::SceneObject* parent : {cells, pieces}) {
        dynamic_cast<engine::RectTransform&>(parent->GetTransform()).SetAnchoredPosition({kOrigin, kOrigin});
    }
    for (const auto& cell : Chess().BoardViewItemList) {
        cell->m_RectTransform->SetSizeDelta({kCell, kCell});
        auto& edge = dynamic_cast<engine::RectTransform&>(cell->DownImage->Owner().GetTransform());
        edge.SetSizeDelta({kCell, 16});
        edge.SetAnchoredPosition({0, -kCell / 2 - 8});
    }
    Step(0.1f);
    engine::TexturePtr shot = m_Runtime.Service<engine::RenderService>().Capture();
    ASSERT_TRUE(shot);
    ASSERT_TRUE(engine::SavePng(*shot, (m_Dir / "chess_start.png").string()).Ok());
    if (const char* keep = std::getenv("TOVEX_CHESS_SCREENSHOT")) {
        EXPECT_TRUE(engine::SavePng(*shot, keep).Ok());
    }

    EXPECT_FALSE(m_Capture.Contains("is missing"));
    // Empty cells in their plain colours: d4 light, e4 dark.
    EXPECT_EQ(Pixel(*shot, 3, 3), (engine::Color32{237, 214, 176, 255}));
    EXPECT_EQ(Pixel(*shot, 4, 3), (engine::Color32{198, 167, 140, 255}));
    // Pieces stand on their cells, drawn upwards from a little below the centre: the white set
    // cream, the black set dark (brighter than the light cells / darker than the dark ones).
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        for (int y : {0, 1}) EXPECT_GT(Share(*shot, x, y, [](int b) { return b > 660; }), 0.05f) << y;
        for (int y : {6, 7}) EXPECT_GT(Share(*shot, x, y, [](int b) { return b < 250; }), 0.05f) << y;
        for (int y : {2, 3, 4, 5}) EXPECT_EQ(Share(*shot, x, y, [](int b) { return b < 250 || b > 660; }), 0.0f) << y;
    }
}
#endif

}  // namespace
}  // namespace games::chess::test
