/*
 * Checks how text is measured, stripped of tags, cut into quads, aligned and fitted to a rect.
 * Some tests call LayoutText directly with a TextSettings and a rect, which needs no scene. Others
 * put a Text component under the fixture's canvas and step the runtime before they read its mesh
 * or current layout. Many expectations compare two layouts, such as a narrow rect against a wide
 * one, so they hold without knowing exact glyph sizes.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

Text& MakeText(UiFixture& f, const std::string& s, Rect r) {
    Text& t = UiFixture::Box(f.Root(), "text", r).AddComponent<Text>();
    t.SetText(s);
    return t;
}

TEST(Text, PreferredHeightGrowsWithWrapping) {
    UiFixture f;
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    Text& wide = MakeText(f, sentence, {0, 0, 2000, 100});
    Text& narrow = MakeText(f, sentence, {0, 0, 300, 100});
    Text& narrower = MakeText(f, sentence, {0, 0, 150, 100});
    const float line = wide.PreferredHeight();
    EXPECT_GT(line, 40);  // one line of the 40-unit font
    EXPECT_LT(line, 60);
    // At least two lines. The one unit of slack lets the wrapped height come out slightly under
    // twice the single line.
    EXPECT_GT(narrow.PreferredHeight(), 2 * line - 1);
    EXPECT_GT(narrower.PreferredHeight(), narrow.PreferredHeight());
    // Preferred width is the unwrapped width, whatever the rect.
    EXPECT_FLOAT_EQ(narrow.PreferredWidth(), wide.PreferredWidth());
    EXPECT_GT(wide.PreferredWidth(), 300);
    // Overflow mode keeps one line.
    narrow.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(narrow.PreferredHeight(), line);
    // Sizes and metrics come from the font, so they are stable numbers.
    TextSettings s;
    s.fontSize = 40;
    EXPECT_FLOAT_EQ(LayoutText("AAAA", s, {0, 0, 1000, 100}, false).width,
                    4 * LayoutText("A", s, {0, 0, 1000, 100}, false).width);
}

TEST(Text, RichTagsStyleAndVanishWhileBrokenTagsShow) {
    EXPECT_EQ(StripRichText("a<color=#ff0000>b</color><b>c</b><size=20>d</size>"), "abcd");
    // A colour that does not parse leaves its closing tag in place too, so the string comes back
    // whole.
    EXPECT_EQ(StripRichText("<color=nope>x</color>"), "<color=nope>x</color>");
    EXPECT_EQ(StripRichText("1 < 2 </b>"), "1 < 2 </b>");

    TextSettings s;
    // The tag #00ff00 carries no alpha of its own, so the 0.5 set here must show up in both quads.
    s.color = {0, 0, 0, 0.5f};
    const TextLayout l = LayoutText("a<color=#00ff00>b</color>", s, {0, 0, 500, 100}, true);
    ASSERT_EQ(l.quads.size(), 2u);
    EXPECT_EQ(l.quads[0].color, Color32::From({0, 0, 0, 0.5f}));
    EXPECT_EQ(l.quads[1].color, Color32::From({0, 1, 0, 0.5f}));  // tag colour, text alpha
    EXPECT_TRUE(l.quads[1].visible);

    // A size tag makes a taller line; bold is wider.
    const float plain = LayoutText("x", s, {0, 0, 500, 500}, false).height;
    EXPECT_GT(LayoutText("x<size=80>y</size>", s, {0, 0, 500, 500}, false).height, plain * 1.5f);
    EXPECT_GT(LayoutText("<b>mmmm</b>", s, {0, 0, 500, 500}, false).width, LayoutText("mmmm", s, {0, 0, 500, 500}, false).width);
}

TEST(Text, OneQuadPerUtf16UnitAndTruncatedLinesHide) {
    UiFixture f;
    // "é" is one unit, the emoji two, the space and line break one each.
    Text& t = MakeText(f, "é \xF0\x9F\x98\x80\nz", {0, 0, 500, 500});
    f.runtime.Step();
    // 2 + 1 + 4 + 1 + 1 = 9 bytes of UTF-8 become 1 + 1 + 2 + 1 + 1 = 6 units.
    EXPECT_EQ(t.CharacterCount(), 6);
    EXPECT_EQ(t.GetMesh().vertices.size(), 6u * 4u);

    // A rect one line high shows the first line only; the rest keep empty quads.
    Text& cut = MakeText(f, "one\ntwo", {0, 0, 500, 50});
    f.runtime.Step();
    const TextLayout& l = cut.CurrentLayout();
    // 3 + 1 + 3 units, so index 4 is the 't' that starts the second line.
    ASSERT_EQ(l.quads.size(), 7u);
    EXPECT_TRUE(l.quads[0].visible);
    EXPECT_FALSE(l.quads[4].visible);
}

TEST(Text, AlignmentPlacesLinesInTheRect) {
    TextSettings s;
    // Centred on the origin with y pointing up: x runs from -250 to 250 and the top edge is at
    // 100.
    const Rect r{-250, -100, 500, 200};
    s.alignment = TextAnchor::UpperLeft;
    const TextLayout ul = LayoutText("Hi", s, r, false);
    EXPECT_FLOAT_EQ(ul.lines[0].top, 100);
    EXPECT_FLOAT_EQ(ul.quads[0].penX, -250);
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout mc = LayoutText("Hi", s, r, false);
    EXPECT_NEAR(mc.lines[0].top, mc.lines[0].height / 2, 1e-3f);
    EXPECT_NEAR(mc.quads[0].penX, -mc.width / 2, 1e-3f);
    s.alignment = TextAnchor::LowerRight;
    const TextLayout lr = LayoutText("Hi", s, r, false);
    // Top minus height is the line's lower edge, which must rest on the rect's bottom.
    EXPECT_NEAR(lr.lines[0].top - lr.lines[0].height, -100, 1e-3f);
    EXPECT_NEAR(lr.quads[0].penX, 250 - lr.width, 1e-3f);
}

TEST(Text, BestFitShrinksToTheRect) {
    TextSettings s;
    s.bestFit = true;
    s.bestFitMinSize = 10;
    s.bestFitMaxSize = 100;
    // With wrapping on, line breaks could satisfy the width at a larger size; here only shrinking
    // can.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayout l = LayoutText("A long line of text", s, {0, 0, 200, 200}, false);
    EXPECT_LT(l.fontSize, 40);
    EXPECT_GE(l.fontSize, 10);
    EXPECT_LE(l.width, 200);
    TextSettings bigger = s;
    bigger.bestFit = false;
    // One unit larger must already be too wide, which shows that the fit chose the largest size
    // and not just one that fits.
    bigger.fontSize = l.fontSize + 1;
    EXPECT_GT(LayoutText("A long line of text", bigger, {0, 0, 200, 200}, false).width, 200);
}

}  // namespace
