// Sprite descriptions and their painting: the sample set (tests/fixtures/sprites/samples.json)
// holds every shape kind with colours, gradients, outlines and shading; pixels are probed where
// each must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/spritegen/sprite_description.h"
#include "tools/spritegen/sprite_painter.h"

namespace {

using engine::Color32;

const std::filesystem::path kSamples = std::filesystem::path(__FILE__).parent_path() / "../fixtures/sprites/samples.json";

tools::SpriteSheet Samples() {
    std::ifstream in(kSamples);
    std::stringstream text;
    text << in.rdbuf();
    auto sheet = tools::ParseSpriteSheet(text.str(), "samples.json");
    EXPECT_TRUE(sheet.Ok()) << sheet.Error();
    return sheet.Ok() ? std::move(sheet).Value() : tools::SpriteSheet{};
}

engine::Texture Paint(const std::string& name) {
    for (const tools::SpriteDescription& s : Samples().sprites) {
        if (s.name == name) return tools::PaintSprite(s);
    }
    ADD_FAILURE() << "no sample " << name;
    return engine::Texture(1, 1);
}

int Brightness(Color32 c) { return c.r + c.g + c.b; }

TEST(SpriteArt, EveryShapeKindPaintsWhereItShould) {
    const tools::SpriteSheet sheet = Samples();
    EXPECT_EQ(sheet.folder, "samples");
    ASSERT_EQ(sheet.sprites.size(), 6u);

    // A rectangle with a gradient from red at the top to blue at the bottom, opaque all over.
    const engine::Texture rect = Paint("SampleGradientRect");
    EXPECT_GT(rect.GetPixel(20, 0).r, 240);
    EXPECT_GT(rect.GetPixel(20, 39).b, 240);
    EXPECT_EQ(rect.GetPixel(0, 39).a, 255);

    // A card: a rounded rectangle (clear corner, dark outline at the edge, white inside, a little
    // darker at the bottom), a red heart glyph in the middle and a bold letter in the corner.
    const engine::Texture card = Paint("SampleCard");
    EXPECT_EQ(card.GetPixel(1, 1).a, 0);
    EXPECT_LT(Brightness(card.GetPixel(60, 2)), 150);
    EXPECT_EQ(card.GetPixel(60, 2).a, 255);
    EXPECT_GT(Brightness(card.GetPixel(60, 20)), Brightness(card.GetPixel(60, 150)));
    EXPECT_EQ(card.GetPixel(60, 84), (Color32{0xD0, 0x20, 0x30, 255}));
    int letter = 0;
    for (int y = 10; y < 40; ++y) {
        for (int x = 6; x < 34; ++x) letter += card.GetPixel(x, y) == Color32{0xD0, 0x20, 0x30, 255};
    }
    EXPECT_GT(letter, 60);

    // A round-shaded circle: lit at the upper left, dark at the lower right, clear in the corners.
    const engine::Texture fruit = Paint("SampleFruit");
    EXPECT_EQ(fruit.GetPixel(2, 94).a, 0);
    EXPECT_EQ(fruit.GetPixel(48, 60).a, 255);
    EXPECT_GT(Brightness(fruit.GetPixel(34, 32)), Brightness(fruit.GetPixel(48, 60)) + 60);
    EXPECT_LT(Brightness(fruit.GetPixel(78, 78)), Brightness(fruit.GetPixel(48, 60)));
    EXPECT_EQ(fruit.GetPixel(48, 2), (Color32{0x5A, 0x3A, 0x1A, 255}));  // the later layer on top

    // A circle in an unequal box (58 x 26) is an ellipse, here with a 2-pixel outline around it.
    const engine::Texture ghost = Paint("SampleGhost");
    EXPECT_EQ(ghost.GetPixel(32, 16), (Color32{0xF0, 0xF0, 0xFF, 255}));
    EXPECT_EQ(ghost.GetPixel(6, 16), (Color32{0xF0, 0xF0, 0xFF, 255}));
    EXPECT_EQ(ghost.GetPixel(32, 1), (Color32{0x60, 0x60, 0xA0, 255}));
    EXPECT_GT(ghost.GetPixel(1, 16).a, 240);
    EXPECT_EQ(ghost.GetPixel(3, 3).a, 0);

    // A ring: the band shows, the middle and the corners are clear.
    const engine::Texture ring = Paint("SampleRing");
    EXPECT_EQ(ring.GetPixel(32, 32).a, 0);
    EXPECT_EQ(ring.GetPixel(32, 6), (Color32{0x20, 0xA0, 0x60, 255}));
    EXPECT_EQ(ring.GetPixel(1, 1).a, 0);

    // A chess king of the font, white with a black outline, centred on its ink.
    const engine::Texture king = Paint("SampleKing");
    int white = 0, black = 0, minX = 128, maxX = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Color32 c = king.GetPixel(x, y);
            if (c.a < 255) continue;
            if (Brightness(c) > 700) ++white;
            if (Brightness(c) < 60) ++black;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(black, 500);
    EXPECT_NEAR((minX + maxX) / 2.0, 64, 2);
    EXPECT_EQ(king.GetPixel(0, 0).a, 0);
}

TEST(SpriteArt, AGlyphTheFontLacksIsReported) {
    auto sheet = tools::ParseSpriteSheet(
        R"({"folder": "x", "sprites": [{"name": "Odd", "size": [8, 8], "layers": [{"shape": "glyph", "text": "\uE000", "fontSize": 8}]}]})", "odd.json");
    ASSERT_TRUE(sheet.Ok()) << sheet.Error();
    std::vector<std::string> missing;
    const engine::Texture t = tools::PaintSprite(sheet->sprites[0], &missing);
    EXPECT_EQ(missing, (std::vector<std::string>{"\xEE\x80\x80"}));
    EXPECT_EQ(t.GetPixel(4, 4).a, 0);
}

TEST(SpriteArt, BadDescriptionsNameTheFileTheSpriteAndTheMember) {
    const auto sheet = [](const std::string& sprite) {
        return R"({"folder": "chess", "sprites": [)" + sprite + "]}";
    };
    const std::string layerOk = R"({"shape": "circle"})";
    struct Case { std::string text, error; };
    const Case cases[] = {
        {"[]", "d.json: must be an object"},
        {"{\"sprites\": []}", "needs \"folder\""},
        {R"({"folder": "../up", "sprites": []})", "\"folder\" must be a folder below"},
        {R"({"folder": "x", "sprites": [], "extra": 1})", "unknown member \"extra\""},
        {sheet(R"({"name": "bad name", "size": [8, 8], "layers": [)" + layerOk + "]}"), "sprite 1: \"name\" must be"},
        {sheet(R"({"name": "A", "size": [0, 8], "layers": [)" + layerOk + "]}"), "sprite \"A\": \"size\" must be"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": []})"), "sprite \"A\": \"layers\" must be"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "star"}]})"), "layer 1: \"shape\" must be"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "circle", "radius": 2}]})"), "only it, takes radius"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "ring"}]})"), "takes thickness"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "glyph", "text": "x", "fontSize": 8, "size": [2, 2]}]})"),
         "a glyph takes fontSize"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "rect", "color": "red"}]})"), "\"color\" must be"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "rect", "colour": "#FFFFFF"}]})"), "unknown member \"colour\""},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "rect", "outline": {"color": "#000000", "width": 0}}]})"),
         "outline: \"width\" must be"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [{"shape": "rect", "shade": {"light": 2}}]})"), "shade: \"light\" must be"},
        {sheet(R"({"name": "A", "size": [8, 8], "layers": [)" + layerOk + R"(]}, {"name": "A", "size": [8, 8], "layers": [)" +
                   layerOk + "]}"),
         "two sprites named \"A\""},
    };
    for (const Case& c : cases) {
        auto r = tools::ParseSpriteSheet(c.text, "d.json");
        ASSERT_FALSE(r.Ok()) << c.text;
        EXPECT_NE(r.Error().find(c.error), std::string::npos) << c.text << "\n" << r.Error();
        EXPECT_EQ(r.Error().rfind("d.json", 0), 0u) << r.Error();
    }
}

}  // namespace
