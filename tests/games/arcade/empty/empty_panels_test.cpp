// The three game pages without a game: each opens through the panel manager from its shipped
// template; the duel pages bind their twelve children and run no countdown; bubble shooter
// ignores its arguments.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>

#include "games/arcade/empty/empty_panels.h"
#include "hub/nav/game_helper.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::empty::test {
namespace {

class EmptyPanelsTest : public hub_test::HubFixture {
protected:
    EmptyPanelsTest() {
        // The templates must be in the fixture's UI folder before a test opens a panel. copy_file
        // without options throws if the source is missing or the target exists, so a lost template
        // fails every test here at construction.
        for (const char* name : {"BubbleShooterPanel", "FruitDuelPanel", "HammerHitPanel"}) {
            const std::string file = std::string(name) + ".tpl.json";
            std::filesystem::copy_file(hub_test::SourceUI() / file, m_Dir / "Resources" / "UI" / file);
        }
        RegisterEmptyGames();
    }

    // Works for both duel panels because their fields share the same names. A failed ASSERT leaves
    // only this helper, so the caller still goes on to the next panel.
    template <class Panel>
    void ExpectIdleDuelPage() {
        // Both panels get the FruitDuel entry, so HammerHitPanel is opened with another game's
        // entry.
        Panel* panel = OpenAndShow<Panel>({std::any(hub_test::Entry(31, "FruitDuel")), std::any(hub::GameDifficulty::Hard)});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->fields.BoundCount(), 12);
        EXPECT_EQ(panel->fields.RedScore->GetText(), "0");
        EXPECT_EQ(panel->fields.BlueScore->GetText(), "0");
        Advance(2);
        EXPECT_FALSE(panel->fields.Countdown_GameCountdown->Owner().ActiveInHierarchy()) << "no countdown runs";
        EXPECT_EQ(panel->fields.RedScore->GetText(), "0");
        EXPECT_FALSE(Logged("Event:User_Game_Finish"));
    }
};

TEST_F(EmptyPanelsTest, TheDuelPagesBindTheirTwelveChildrenAndStayIdle) {
    ExpectIdleDuelPage<FruitDuelPanel>();
    ExpectIdleDuelPage<HammerHitPanel>();
    EXPECT_TRUE(hub::GameHelper::GamePanelName(hub::GameType::FruitDuel).empty()) << "no game-list entry opens them";
    EXPECT_TRUE(hub::GameHelper::GamePanelName(hub::GameType::HammerHit).empty());
}

TEST_F(EmptyPanelsTest, BubbleShooterOpensAsAGameWithAnyArguments) {
    EXPECT_TRUE(hub::GameHelper::IsGamePanelRegistered(hub::GameType::BubbleShooter));
    EXPECT_FALSE(hub::GameHelper::IsComingSoon(hub::GameType::BubbleShooter));
    // An int and a string stand where the duel pages get an entry and a difficulty; an unchecked
    // any_cast to those types would throw here.
    auto* panel = OpenAndShow<BubbleShooterPanel>({std::any(42), std::any(std::string("ignored"))});
    ASSERT_NE(panel, nullptr);
    Advance(1);
    // Looks the panel up again instead of using the old pointer, which would dangle had the panel
    // closed.
    EXPECT_NE(Mgr().FindPanel<BubbleShooterPanel>(), nullptr) << "nothing closes it";
}

}  // namespace
}  // namespace games::empty::test
