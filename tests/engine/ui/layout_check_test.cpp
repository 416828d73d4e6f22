// The layout check on small pages: what passes, and each fault it names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/headless_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/contrast.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Kept far apart in lightness, roughly 10.8:1, so a label left at the defaults meets the contrast
// rule at any size and a test fails only for the fault it sets up.
constexpr Color kCream{0.95f, 0.93f, 0.88f, 1};
constexpr Color kInk{0.2f, 0.2f, 0.2f, 1};

// Each Page owns its runtime and starts with one cream panel filling the 1080x1920 canvas. That
// panel is the backdrop for labels placed straight on it, and it counts as one image in every
// report.
struct Page : UiFixture {
    Page() {
        runtime.Service<RenderService>().SetBackend(std::make_unique<HeadlessBackend>(1080, 1920));
        Panel(Root(), "Panel", {0, 0, 1080, 1920}, kCream);
    }
    // The rectangle is x, y, width, height within the parent, so a child of the same size starts
    // at {0, 0}. ImageBox has to attach an Image, because the result of GetComponent is
    // dereferenced unchecked.
    static SceneObject& Panel(SceneObject& parent, const std::string& name, Rect r, Color colour) {
        SceneObject& o = ImageBox(parent, name, r);
        o.GetComponent<Image>()->SetColor(colour);
        return o;
    }
    // The default size of 40 counts as body text, which needs 4.5:1. The Text is returned so that
    // a test can override one property in the same statement.
    static Text& Label(SceneObject& parent, const std::string& name, Rect r, const std::string& s, Color colour = kInk,
                       int size = 40) {
        Text& t = Box(parent, name, r).AddComponent<Text>();
        t.SetText(s);
        t.SetColor(colour);
        t.SetFontSize(size);
        t.SetAlignment(TextAnchor::MiddleCenter);
        return t;
    }
    SceneObject& PanelNode() { return *Root().Find("Panel"); }
    // Steps a frame first, so that whatever the test has just changed is in place before the check
    // looks. It can be called again after a further change.
    LayoutReport Check() {
        runtime.Step();
        return CheckLayout(runtime);
    }
    // Keeps the order of the faults and any repeats: a node with two faults is listed twice.
    static std::vector<std::string> Nodes(const LayoutReport& r) {
        std::vector<std::string> nodes;
        for (const LayoutFault& f : r.faults) nodes.push_back(f.node);
        return nodes;
    }
};

TEST(LayoutCheck, ATidyPagePassesAndLeavesTheFrameAsItWas) {
    Page page;
    SceneObject& button = Page::Panel(page.PanelNode(), "Button", {340, 800, 400, 120}, {0.36f, 0.72f, 0.36f, 1});
    Page::Label(button, "Caption", {0, 0, 400, 120}, "Play", Color::Black());
    Page::Label(page.PanelNode(), "Title", {140, 1600, 800, 140}, "All games");
    const LayoutReport report = page.Check();
    EXPECT_TRUE(report.Passed()) << report.Describe();
    EXPECT_EQ(report.texts, 2);
    // The button and the full-page panel from the constructor.
    EXPECT_EQ(report.images, 2);
    EXPECT_EQ(button.Find("Caption")->GetComponent<Text>()->Tint(), Color::White()) << "texts are shown again";
}

TEST(LayoutCheck, ABrokenPageNamesEachFaultyNode) {
    Page page;
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    Page::Panel(page.PanelNode(), "Card", {100, 1000, 880, 400}, {0.55f, 0.55f, 0.55f, 1});
    SceneObject& card = *page.PanelNode().Find("Card");
    // Grey 0.5 on a card of 0.55 gives about 1.19:1. The box spans 200 to 320 and the subtitle's
    // 230 to 350, so the two share a band 90 units high.
    Page::Label(card, "Heading", {40, 200, 800, 120}, "Grey on grey", grey);
    Page::Label(card, "Subtitle", {40, 230, 800, 120}, "Overlapping", kInk).SetColor(Color::White());
    SceneObject& blank = Page::Panel(card, "Blank", {0, 80, 880, 100}, Color::White());
    Page::Label(blank, "Invisible", {40, 20, 800, 60}, "White on white", Color::White());
    // The box is centred at x = 40 + 150 = 190 in the card. With overflow on, the centred line
    // grows both ways from there and passes the card's left edge once it is wider than 380 units.
    Text& wide = Page::Label(card, "Wide", {40, 20, 300, 100}, "A caption far too long for its card");
    wide.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const LayoutReport report = page.Check();
    const std::vector<std::string> nodes = Page::Nodes(report);
    const std::string heading = "Canvas/Panel/Card/Heading", subtitle = "Canvas/Panel/Card/Subtitle",
                      wideNode = "Canvas/Panel/Card/Wide";
    // These look for the expected faults without counting them, so one node may have others too.
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), heading), nodes.end()) << report.Describe();
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), subtitle), nodes.end()) << report.Describe();
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), wideNode), nodes.end()) << report.Describe();
    EXPECT_NE(report.Describe().find(subtitle + ": overlaps the text " + heading), std::string::npos) << report.Describe();
    // Matches only the start of the figure, so any ratio from 1.00 up to 1.99 will do. The white
    // on white label below has to read exactly 1.00.
    EXPECT_NE(report.Describe().find(heading + ": contrast 1."), std::string::npos) << report.Describe();
    EXPECT_NE(report.Describe().find(wideNode + ": leaves \"Card\""), std::string::npos) << report.Describe();
    EXPECT_NE(report.Describe().find("Canvas/Panel/Card/Blank/Invisible: contrast 1.00:1"), std::string::npos) << report.Describe();
}

TEST(LayoutCheck, LargeTextNeedsThreeToOneAndBodyTextFourAndAHalf) {
    // #777777 on white is 4.48:1: enough for a title, not for body text.
    const Color grey{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1};
    struct Case {
        int size;
        bool bold;
        bool passes;
    };
    // The same grey is used throughout, so only size and weight decide: 56 is large enough for the
    // 3:1 limit when bold but not when regular.
    for (const Case c : {Case{40, false, false}, Case{72, false, true}, Case{56, true, true}, Case{56, false, false}}) {
        Page page;
        // On the default cream the grey would reach only about 3.8:1. White brings it to 4.48:1,
        // just short of the body text limit.
        page.PanelNode().GetComponent<Image>()->SetColor(Color::White());
        Page::Label(page.PanelNode(), "Label", {40, 900, 1000, 200}, "Sample", grey, c.size).SetBold(c.bold);
        const LayoutReport report = page.Check();
        EXPECT_EQ(report.Passed(), c.passes) << c.size << (c.bold ? " bold: " : ": ") << report.Describe();
    }
    EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21, 0.01);
    EXPECT_NEAR(ContrastRatio(grey, Color::White()), 4.48, 0.01);
    EXPECT_EQ(ReadableTextColour({0.21f, 0.31f, 0.44f, 1}), Color::White()) << "on dark blue";
    EXPECT_NE(ReadableTextColour({0.95f, 0.36f, 0.33f, 1}), Color::White()) << "on coral: white is 3.5:1, near-black 5.6:1";
}

TEST(LayoutCheck, AMissingSpriteIsAFlatImage) {
    Page page;
    SceneObject& icon = Page::Panel(page.PanelNode(), "Icon", {440, 900, 200, 200}, Color::White());
    Image& image = *icon.GetComponent<Image>();
    const TypeInfo& type = Image::StaticType();
    // Sets the sprite by name through the field table, as JSON data would, because SetSprite takes
    // a sprite and could not leave an unresolved name behind.
    type.FindField("sprite")->read(image, nlohmann::json("NoSuchIcon"), nullptr);
    EXPECT_EQ(image.MissingSpriteName(), "NoSuchIcon");
    LayoutReport report = page.Check();
    ASSERT_EQ(report.faults.size(), 1u) << report.Describe();
    EXPECT_EQ(report.faults[0].node, "Canvas/Panel/Icon");
    EXPECT_EQ(report.faults[0].what, "draws as a flat colour: no sprite named \"NoSuchIcon\"");

    nlohmann::json written;
    type.FindField("sprite")->write(image, written, nullptr);
    EXPECT_EQ(written, "NoSuchIcon") << "the name survives a write-back";
    image.SetSprite(sprites::Circle(64));
    EXPECT_TRUE(page.Check().Passed());
}

TEST(LayoutCheck, ScrolledOutCoveredAndFadedTextsAreNotLookedAt) {
    Page page;
    // A list whose second row is half scrolled out of its viewport: cut by the scroll view only.
    SceneObject& view = Page::Panel(page.PanelNode(), "List", {0, 200, 1080, 600}, kCream);
    view.AddComponent<RectMask2D>();
    view.AddComponent<ScrollRect>();
    // The row spans 540 to 660 in a list 600 high, so 60 of its 120 units are cut off.
    SceneObject& row = Page::Panel(view, "Row", {0, 540, 1080, 120}, Color::White());
    Page::Label(row, "RowTitle", {0, 0, 1080, 120}, "Half in view");
    // A faded label and one under a dialog's dim backdrop.
    Page::Label(page.PanelNode(), "Faded", {40, 1000, 1000, 100}, "Gone", kInk).SetTint(Color::Clear());
    // On bare cream this colour has a contrast of only about 1.07:1, so the page passes only if
    // the label is skipped.
    Page::Label(page.PanelNode(), "Under", {40, 1400, 1000, 100}, "Behind the dialog", {0.9f, 0.9f, 0.9f, 1});
    // Added after the label, so it draws over it, and its span of 1300 to 1920 takes in the
    // label's 1400 to 1500. An alpha of 0.7 is enough to count as covering.
    Page::Panel(page.PanelNode(), "Backdrop", {0, 1300, 1080, 620}, {0, 0, 0, 0.7f});
    const LayoutReport report = page.Check();
    EXPECT_TRUE(report.Passed()) << report.Describe();
    EXPECT_EQ(report.texts, 1) << "only the row's title";
}

}  // namespace
