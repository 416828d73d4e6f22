// The help page playing the shipped number puzzle demonstration: the finger's three taps bring
// the small board home, the page's replay comes back after each play, and the captions follow
// the language from the one template.
#include <gtest/gtest.h>

#include "engine/anim/anim_types.h"
#include "engine/core/scene_object.h"
#include "games/logic/numberpuzzle/number_puzzle_game.h"
#include "games/logic/numberpuzzle/number_puzzle_how_to_play.h"
#include "games/logic/numberpuzzle/number_puzzle_panel.h"
#include "hub/help/help_panel.h"
#include "tests/games/logic/numberpuzzle/number_puzzle_world.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace games::numberpuzzle::test {
namespace {

// Fixture that opens the help page on the shipped demonstration template and reads the
// demonstration back through its scene objects: captions by child name, tiles by their position on
// the board.
class NumberPuzzleHowToPlayTest : public side_test::SidePageFixture {
protected:
    NumberPuzzleHowToPlayTest() {
        engine::RegisterAnimTypes();
        RegisterNumberPuzzle();
        // With no copy options, copy_file throws if the target exists, so the UI folder must not
        // already hold this template.
        std::filesystem::copy_file(hub_test::SourceUI() / "HowToPlay_NumberPuzzle.tpl.json",
                                   UIFolder() / "HowToPlay_NumberPuzzle.tpl.json");
        // Captions come from the shipped string files, and a path with no file gives nullopt
        // instead of a failed read. The device language is fixed to English, which the first
        // test's captions rely on.
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view path) -> std::optional<std::string> {
                                         const std::filesystem::path file = hub_test::SourceRes() / "Resources" / (std::string(path) + ".json");
                                         if (!std::filesystem::exists(file)) return std::nullopt;
                                         return hub_test::ReadText(file);
                                     },
                                     .prefs = m_Store.get(),
                                     .deviceLanguage = [] { return std::string("en"); }});
    }
    hub::HelpPanel* OpenHelp() { return Open<hub::HelpPanel>({std::any(side_test::Entry(3, "NumberPuzzle"))}); }
    static std::string Caption(const hub::BaseHowToPlay& demo, const char* name) {
        const engine::SceneObject* step = demo.Owner().FindChild(name);
        const fw::MyTMP* text = step ? step->GetComponent<fw::MyTMP>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The tile of `number` stands on the demonstration board's cell for it in the solved order.
    static bool TileHome(const hub::BaseHowToPlay& demo, int number) {
        const engine::SceneObject* tile = demo.Owner().Find("Board/T" + std::to_string(number));
        if (!tile) return false;
        const auto& t = static_cast<const engine::RectTransform&>(tile->GetTransform());
        // Home gives x as the row from the bottom and y as the column, so y feeds the horizontal
        // position and x the vertical one. Cells are 180 apart around a centre of 0: tile 4 has
        // home (1, 0) and belongs at (-180, 0), tile 8 has home (0, 1) and belongs at (0, -180).
        const Cell home = NumberPuzzleGame::Home(number, 3);  // x from the bottom
        const engine::Vector2 at{-180.0f + 180.0f * static_cast<float>(home.y), -180.0f + 180.0f * static_cast<float>(home.x)};
        // Half a unit of tolerance absorbs rounding at the end of a slide, yet is far less than
        // one cell.
        return std::abs(t.AnchoredPosition().x - at.x) < 0.5f && std::abs(t.AnchoredPosition().y - at.y) < 0.5f;
    }
};

TEST_F(NumberPuzzleHowToPlayTest, TheDemonstrationSlidesTheBoardHomeAndPlaysAgainOnReplay) {
    hub::HelpPanel* page = OpenHelp();
    ASSERT_NE(page, nullptr);
    auto* demo = dynamic_cast<NumberPuzzleHowToPlay*>(page->_play.Get());
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(Caption(*demo, "Step1"), "Tap a tile next to the gap to slide it.");
    EXPECT_EQ(Caption(*demo, "Step2"), "Put the numbers in order.");
    engine::SceneObject& replay = page->RePlay_MyButton->Owner();
    for (int play = 0; play < 2; ++play) {
        // One frame runs before the checks, in the second round after the replay click, so both
        // plays must begin with tile 4 away from home and the button hidden.
        Frame();
        EXPECT_FALSE(TileHome(*demo, 4)) << play;  // the board starts mixed
        EXPECT_FALSE(replay.ActiveSelf()) << play;
        Advance(5.2f);
        // Only 1 to 8 are checked, because 9 stands for the gap in the solved 3 x 3 order.
        for (int k = 1; k <= 8; ++k) EXPECT_TRUE(TileHome(*demo, k)) << "tile " << k << ", play " << play;
        EXPECT_TRUE(replay.ActiveSelf()) << play;
        // Clicking only after the first play keeps the run at two plays, matching the single
        // Click_Again event expected below.
        if (play == 0) page->OnReplayClick();
    }
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Number_Learn_Page_Show", "Number_Learn_Finish",
                                                      "Number_Learn_Click_Again", "Number_Learn_Finish"}));
}

TEST_F(NumberPuzzleHowToPlayTest, SpanishAndPortuguesePlayTheSameTemplateWithTranslatedCaptions) {
    struct Case {
        fw::AllLanguage language;
        const char* first;
        const char* second;
    };
    for (const Case c : {Case{fw::AllLanguage::Spanish, "Toca una ficha junto al hueco para deslizarla.", "Ordena los números."},
                         Case{fw::AllLanguage::Portuguese, "Toque em uma peça ao lado do espaço para deslizá-la.",
                              "Coloque os números em ordem."}}) {
        // The language is set before the page opens, so the captions are read from a page opened
        // in that language.
        fw::I18NMgr::S().language(c.language);
        hub::HelpPanel* page = OpenHelp();
        ASSERT_NE(page, nullptr);
        auto* demo = dynamic_cast<NumberPuzzleHowToPlay*>(page->_play.Get());
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(Caption(*demo, "Step1"), c.first);
        EXPECT_EQ(Caption(*demo, "Step2"), c.second);
        page->OnGotItClick();
        // Waiting until the page is gone makes the next language open a new one instead of meeting
        // the page still closing.
        PumpUntil([this] { return Mgr().FindPanel<hub::HelpPanel>() == nullptr; });
    }
}

}  // namespace
}  // namespace games::numberpuzzle::test
