// The debug page: one row per level game of the list, numbers clamped into the level counts,
// text that is no number refused, the word-search row on the current language's key.
#include "hub/debug/debug_panel.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "hub/constants.h"
#include "hub/debug/debug_item.h"
#include "hub/save_data.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace side_test {
namespace {

using hub::DebugItem;
using hub::DebugPanel;
using hub::GameDifficulty;

// Covers the debug page from its number rules up to the saved levels. The first test checks the
// parsing and clamping functions alone; the others open the panel on a made-up game list, type
// into a row's field, call its click handler and compare the field with what hub::SaveData
// returns. Saved levels and the language are process-wide inputs, so a test sets them before it
// opens the panel.
TEST(DebugItemNumbers, WholeNumbersOnlyAndLevelsClampIntoTheCount) {
    struct Parse { const char* text; std::optional<int> value; };
    // Surrounding spaces and one leading sign are accepted. A fraction, trailing letters, two
    // signs or a value beyond the range of int (99999999999) give no number, not a partial one.
    for (const Parse p : {Parse{"12", 12}, Parse{" 7 ", 7}, Parse{"+3", 3}, Parse{"-4", -4}, Parse{"0", 0},
                          Parse{"", std::nullopt}, Parse{"abc", std::nullopt}, Parse{"1.5", std::nullopt},
                          Parse{"12a", std::nullopt}, Parse{"+-1", std::nullopt}, Parse{"99999999999", std::nullopt}}) {
        EXPECT_EQ(DebugItem::ParseWholeNumber(p.text), p.value) << '"' << p.text << '"';
    }
    struct Clamp { int number, count, level; };
    // Levels run from 1 to the count, and 1 wins when the count is 0: 9999 of 120 gives 120, -5
    // gives 1, and 5 of 0 gives 1.
    for (const Clamp c : {Clamp{9999, 120, 120}, Clamp{0, 120, 1}, Clamp{-5, 120, 1}, Clamp{60, 120, 60},
                          Clamp{5, 0, 1}}) {
        EXPECT_EQ(DebugItem::ClampLevel(c.number, c.count), c.level) << c.number << " of " << c.count;
    }
}

// Supplies six games of which four get a row. Snake and DrawOneLine are left out, so the row
// indexes are 0 ColorConnect, 1 WordSearch, 2 WaterSort and 3 TwoDots; adding or moving an entry
// shifts the indexes that the tests use.
class DebugPanelTest : public SidePageFixture {
protected:
    DebugPanelTest() {
        // The numbers are the Easy, Medium and Hard level counts. WaterSort has no Easy levels on
        // purpose, to reach the empty case of the clamp.
        m_List = {Entry(1, "ColorConnect", 120, 80, 40), Entry(2, "Snake"), Entry(3, "WordSearch", 30, 30, 30),
                  Entry(4, "WaterSort", 0, 10, 10), Entry(5, "TwoDots", 50, 50, 50), Entry(6, "DrawOneLine", 9, 9, 9)};
    }
    // Collects the rows from the children of the content node, so the vector follows the order on
    // screen.
    std::vector<DebugItem*> Rows(DebugPanel& panel) {
        std::vector<DebugItem*> rows;
        const engine::SceneObject& list = panel.content->Owner();
        for (int i = 0; i < list.ChildCount(); ++i) rows.push_back(list.Child(i)->GetComponent<DebugItem>());
        return rows;
    }
};

TEST_F(DebugPanelTest, OneRowPerLevelGameInListOrderShowingTheStoredLevels) {
    // Saved before the panel opens, so that row 0 has one stored level (7) to show beside an Easy
    // field with nothing saved, which shows 1.
    hub::SaveData::SaveColorConnectGameLevel(GameDifficulty::Medium, 7);
    DebugPanel* panel = Open<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    const std::vector<DebugItem*> rows = Rows(*panel);
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> titles;
    for (DebugItem* row : rows) titles.push_back(row->title->GetText());
    EXPECT_EQ(titles, (std::vector<std::string>{"ColorConnect", "WordSearch", "WaterSort", "TwoDots"}));
    EXPECT_EQ(rows[0]->easyInput->GetText(), "1");
    EXPECT_EQ(rows[0]->mediumInput->GetText(), "7");
}

TEST_F(DebugPanelTest, ConfirmClampsStoresAndShowsTheLevelAndRefusesText) {
    DebugPanel* panel = Open<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    DebugItem& connect = *Rows(*panel)[0];
    DebugItem& water = *Rows(*panel)[2];

    // The clamped number must reach both places: 9999 becomes 120 in the field and in the store.
    connect.easyInput->SetText("9999");
    connect.OnEasyClick();
    EXPECT_EQ(connect.easyInput->GetText(), "120");
    EXPECT_EQ(hub::SaveData::GetColorConnectGameLevel(GameDifficulty::Easy), 120);
    connect.hardInput->SetText("0");
    connect.OnHardClick();
    EXPECT_EQ(hub::SaveData::GetColorConnectGameLevel(GameDifficulty::Hard), 1);
    EXPECT_EQ(connect.hardInput->GetText(), "1");

    // A known 5 is stored first, so that any write caused by the refused text would be noticed.
    // The field keeps what was typed.
    hub::SaveData::SaveColorConnectGameLevel(GameDifficulty::Medium, 5);
    connect.mediumInput->SetText("twelve");
    connect.OnMediumClick();
    EXPECT_EQ(connect.mediumInput->GetText(), "twelve");
    EXPECT_EQ(hub::SaveData::GetColorConnectGameLevel(GameDifficulty::Medium), 5) << "nothing stored";

    // With a count of 0 the typed 4 falls to 1, the lowest level.
    water.easyInput->SetText("4");  // no Easy levels
    water.OnEasyClick();
    EXPECT_EQ(hub::SaveData::GetWaterSortGameLevel(GameDifficulty::Easy), 1);
    // One past the Medium count of 10, so the highest level is stored.
    water.mediumInput->SetText("11");
    water.OnMediumClick();
    EXPECT_EQ(hub::SaveData::GetWaterSortGameLevel(GameDifficulty::Medium), 10);
}

TEST_F(DebugPanelTest, TheWordSearchRowUsesTheCurrentLanguagesProgress) {
    // The language is part of the storage key, so it has to be set before the save and before the
    // panel reads its rows.
    fw::I18NMgr::S().language(fw::AllLanguage::Spanish);
    hub::SaveData::SaveWordSearchGameLevel(GameDifficulty::Easy, 4);
    DebugPanel* panel = Open<DebugPanel>();
    ASSERT_NE(panel, nullptr);
    DebugItem& search = *Rows(*panel)[1];
    EXPECT_EQ(search.easyInput->GetText(), "4");
    search.easyInput->SetText("9");
    search.OnEasyClick();
    const std::string key = std::string(hub::Constants::KEY_WORD_SEARCH_LEVEL) + "1";
    // Looks at the stored keys directly: Spanish progress has the suffix "_Spanish", English has
    // none. Reading through SaveData alone would not show which key was written.
    EXPECT_TRUE(OnDisk(key + "_Spanish").has_value());
    EXPECT_FALSE(OnDisk(key).has_value()) << "the English progress is untouched";
    fw::I18NMgr::S().language(fw::AllLanguage::English);
    // Nothing was saved in English, so the default 1 comes back, while Spanish still holds 9.
    EXPECT_EQ(hub::SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), 1);
    fw::I18NMgr::S().language(fw::AllLanguage::Spanish);
    EXPECT_EQ(hub::SaveData::GetWordSearchGameLevel(GameDifficulty::Easy), 9);
}

}  // namespace
}  // namespace side_test
