/*
 * Tests generated sprites through their alpha coverage and their cache, then the font behind the
 * glyph sprites, and last the UTF-8 decoder. Asking twice for the same shape or glyph must return
 * the same pointer, and Find must reach it by name.
 */
#include "engine/render/sprite_factory.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SpriteFactory, ShapesAreAntialiasedAndCachedByName) {
    auto rr = sprites::RoundedRect(100, 60, 20);
    ASSERT_TRUE(rr);
    EXPECT_EQ(rr->Name(), "RoundedRect_100x60_20");
    EXPECT_EQ(sprites::RoundedRect(100, 60, 20), rr);
    EXPECT_EQ(sprites::Find("RoundedRect_100x60_20"), rr);
    EXPECT_EQ(rr->Border(), (Vector4{20, 20, 20, 20}));
    const Texture& t = *rr->GetTexture();
    EXPECT_EQ(t.GetPixel(50, 30).a, 255);
    EXPECT_EQ(t.GetPixel(0, 0).a, 0);     // the rounded-off corner
    EXPECT_EQ(t.GetPixel(50, 0).a, 255);  // a straight edge is full
    // The corner's arc is centred at (20, 20) with radius 20. This pixel's centre (5.5, 6.5) is
    // about 19.8 away, so the arc cuts through the pixel.
    const std::uint8_t edge = t.GetPixel(5, 6).a;  // on the corner's arc: partly covered
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);

    auto ring = sprites::Ring(100, 10);
    EXPECT_EQ(ring->GetTexture()->GetPixel(50, 50).a, 0);
    // Row 4 lies about 45.5 from the centre, inside the band between radius 40 and 50.
    EXPECT_EQ(ring->GetTexture()->GetPixel(50, 4).a, 255);
    EXPECT_EQ(sprites::Circle(100)->GetTexture()->GetPixel(50, 50).a, 255);

    auto g = sprites::Gradient(10, 100, Color::Black(), Color::White());
    EXPECT_LT(g->GetTexture()->GetPixel(5, 99).r, 5);   // bottom: from
    EXPECT_GT(g->GetTexture()->GetPixel(5, 0).r, 250);  // top: to
    EXPECT_EQ(sprites::Find("NoSuchSprite"), nullptr);
}

TEST(SpriteFactory, GlyphsOfTheSystemFont) {
    auto king = sprites::Glyph("\u2654", 64);
    ASSERT_TRUE(king);
    EXPECT_EQ(king, sprites::Glyph("\u2654", 64));
    EXPECT_EQ(sprites::Find(king->Name()), king);
    EXPECT_GT(king->GetRect().width, 20);
    EXPECT_EQ(sprites::Glyph(" ", 64), nullptr);  // blank
    Font& f = Font::Get(FontStyle::Regular, 40);
    EXPECT_GT(f.Ascent(), 0);
    EXPECT_LT(f.Descent(), 0);
    EXPECT_TRUE(f.HasGlyph(U'\u00e3'));
    EXPECT_TRUE(f.HasGlyph(U'\u2660'));
    const float w = f.MeasureWidth("AVA");
    EXPECT_GT(w, f.Glyph(U'A').advance);
    // The sum of the advances is only an upper limit, as kerning may pull the A and V together.
    EXPECT_LE(w, f.Glyph(U'A').advance * 2 + f.Glyph(U'V').advance);
    EXPECT_GT(Font::Get(FontStyle::Bold, 40).MeasureWidth("wide"), f.MeasureWidth("wide"));
    // The glyph's coverage is in the atlas page, white.
    const GlyphInfo& a = f.Glyph(U'A');
    ASSERT_TRUE(a.page);
    int covered = 0;
    for (int y = 0; y < static_cast<int>(a.pixels.height); ++y) {
        for (int x = 0; x < static_cast<int>(a.pixels.width); ++x) {
            // The glyph's rectangle is a region of the shared page, so its origin is added to each
            // position; the comparison counts as 0 or 1.
            covered += a.page->GetPixel(static_cast<int>(a.pixels.x) + x, static_cast<int>(a.pixels.y) + y).a > 128;
        }
    }
    EXPECT_GT(covered, 50);
}

TEST(SpriteFactory, Utf8DecodingSurvivesBadBytes) {
    struct Case {
        std::string text;
        std::u32string want;
    };
    // A sequence cut short yields one U+FFFD for the whole fragment, not one per byte, and a
    // following "z" is kept rather than swallowed as a continuation byte.
    for (const Case& c : {Case{"a\xc3\xa3", U"a\u00e3"}, Case{"\xe2\x99\x94", U"\u2654"}, Case{"\xf0\x9f\x98\x80", U"\U0001F600"},
                          Case{"\xc3", U"\uFFFD"}, Case{"\xe2\x99", U"\uFFFD"}, Case{"\x80z", U"\uFFFDz"},
                          Case{"\xc3z", U"\uFFFDz"}}) {
        std::u32string got;
        // NextCodepoint moves pos forward itself; it must do so on bad bytes too, or this loop
        // would never end.
        for (std::size_t pos = 0; pos < c.text.size();) got += Font::NextCodepoint(c.text, pos);
        EXPECT_EQ(got, c.want);
    }
}
