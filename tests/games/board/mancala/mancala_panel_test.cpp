// The mancala test page from its shipped template: gravity off, one stone per Test press thrown
// from 500 units into the box in half a second, and the way back with gravity left off.
#include "games/board/mancala/mancala_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/physics/physics_world.h"
#include "engine/time/time.h"
#include "hub/info/game_info_panel.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::mancala::test {
namespace {

class MancalaPanelTest : public hub_test::HubFixture {
protected:
    MancalaPanelTest() {
        const char* file = "MancalaPanel.tpl.json";
        std::filesystem::copy_file(hub_test::SourceUI() / file, m_Dir / "Resources" / "UI" / file);
        RegisterMancala();
    }
    MancalaPanel* Panel() { return Mgr().FindPanel<MancalaPanel>(); }
};

TEST_F(MancalaPanelTest, EachPressThrowsOneStoneIntoTheBoxInHalfASecond) {
    engine::Physics2D::SetGravity({0, -9.81f});
    MancalaPanel* panel =
        OpenAndShow<MancalaPanel>({std::any(hub_test::Entry(16, "Mancala")), std::any(hub::GameDifficulty::Easy), std::any(hub::GameModel::Bot)});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(engine::Physics2D::Gravity(), engine::Vector2(0, 0));
    ASSERT_NE(panel->box.Get(), nullptr);
    ASSERT_NE(panel->Test.Get(), nullptr);
    panel->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::vector<int>{0, 90, 225}));
    const engine::Vector3 centre = panel->box->Position();
    const float angles[] = {0, 90, 225};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        panel->Test->Press();
        ASSERT_EQ(panel->Stones().size(), k + 1);
        const MancalaDot* stone = panel->Stones().back();
        EXPECT_EQ(&stone->GetTransform().Parent()->Owner(), &panel->box->Owner());
        EXPECT_EQ(stone->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
        // 500 units out at the drawn angle, in the box's frame (scale 1 here).
        const engine::Vector3 start = stone->GetTransform().Position();
        const float a = angles[k] * engine::kDeg2Rad;
        EXPECT_NEAR(start.x - centre.x, 500 * std::cos(a), 0.5f);
        EXPECT_NEAR(start.y - centre.y, 500 * std::sin(a), 0.5f);
        Advance(0.25f);
        const float half = (stone->GetTransform().Position() - centre).Magnitude();
        EXPECT_GT(half, 100.0f);
        EXPECT_LT(half, 400.0f);
        // At the box once the half second is over (and the next physics step has run).
        Advance(0.25f + 2.0f / 60);
        const engine::Vector3 there = stone->GetTransform().Position();
        if (k == 0) {
            EXPECT_NEAR(there.x, centre.x, 1.0f);
            EXPECT_NEAR(there.y, centre.y, 1.0f);
        } else {
            // The stones already there are pushed aside; the new one ends at the box or beside
            // what it pushed.
            EXPECT_LT((there - centre).Magnitude(), 130.0f);
        }
        Advance(0.5f);
    }
    EXPECT_EQ(panel->box->ChildCount(), 3);

    panel->Back->Press();
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::GameInfoPanel>() != nullptr && Panel() == nullptr; }));
    Advance(1);
    EXPECT_EQ(engine::Physics2D::Gravity(), engine::Vector2(0, 0));
    EXPECT_FALSE(Logged("Finished:Mancala Win Easy") || Logged("Finished:Mancala Lost Easy"));
}

}  // namespace
}  // namespace games::mancala::test
