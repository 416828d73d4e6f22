// The help page playing the shipped water-sort demonstration: four single pours on the guide
// level and the report 14.4 s after the start, also when a waiting cover killed every tween in the
// middle; closing the page stops the script and leaves other tweens running.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/tween/tweens.h"
#include "games/levels/watersort/water_sort_how_to_play.h"
#include "games/levels/watersort/water_sort_panel.h"
#include "hub/help/help_panel.h"
#include "tests/games/levels/watersort/water_sort_world.h"
#include "tests/hub/settings/side_page_fixture.h"

namespace games::watersort::test {
namespace {

using V = std::vector<int>;

class WaterSortHowToPlayTest : public side_test::SidePageFixture {
protected:
    WaterSortHowToPlayTest() {
        RegisterWaterSort();
        std::filesystem::copy_file(hub_test::SourceUI() / "HowToPlay_WaterSort.tpl.json", UIFolder() / "HowToPlay_WaterSort.tpl.json");
    }
    ~WaterSortHowToPlayTest() override { WaterSortDataManager::Clear(); }
    // The page with the demonstration; its completion counted in `completions`.
    WaterSortHowToPlay* OpenDemo() {
        page = Open<hub::HelpPanel>({std::any(side_test::Entry(5, "WaterSort"))});
        demo = page ? dynamic_cast<WaterSortHowToPlay*>(page->_play.Get()) : nullptr;
        if (demo) demo->OnPlayComplete = [this] { ++completions; };
        return demo;
    }
    std::vector<int> Tube(int i) const { return Ids(demo->board->Handle(i)->Contents()); }

    hub::HelpPanel* page = nullptr;
    WaterSortHowToPlay* demo = nullptr;
    int completions = 0;
};

TEST_F(WaterSortHowToPlayTest, TheScriptPoursFourUnitsAndReportsOnceAfterFourteenPointFourSeconds) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(Tube(0), (V{0, 5, 2, 2}));
    EXPECT_EQ(Tube(1), (V{0, 5, 2, 5}));
    // The open frame counts: the script started in it.
    Advance(14.35f - 1.0f / 60);
    EXPECT_EQ(completions, 0);
    Advance(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tube(0), (V{0, 2, 2, 2}));
    EXPECT_EQ(Tube(1), (V{0, 0, 0, 0}));
    EXPECT_EQ(Tube(2), (V{0, 5, 5, 5}));
    EXPECT_FALSE(demo->hand->Owner().ActiveSelf());
    EXPECT_NEAR(demo->mask->GetColor().a, WaterSortHowToPlay::kMaskAlpha, 0.01f);
    Advance(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(WaterSortHowToPlayTest, AWaitingCoverThatKillsEveryTweenLeavesTheScriptToFinish) {
    ASSERT_NE(OpenDemo(), nullptr);
    Advance(0.7f);
    engine::Tweens::KillAll();  // what the waiting cover does
    Advance(14.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tube(0), (V{0, 2, 2, 2}));
    EXPECT_EQ(Tube(2), (V{0, 5, 5, 5}));
}

TEST_F(WaterSortHowToPlayTest, ClosingThePageStopsTheScriptButNotAToastElsewhere) {
    ASSERT_NE(OpenDemo(), nullptr);
    engine::SceneObject& toast = engine::SceneObject::Create("Toast");
    engine::CanvasGroup& fade = toast.AddComponent<engine::CanvasGroup>();
    Advance(3.2f);  // in the middle of the first pour
    engine::Tweens::To<float>(fade, [&fade] { return fade.Alpha(); }, [&fade](float a) { fade.SetAlpha(a); }, 0.0f, 1.0f);
    page->OnGotItClick();
    Advance(1.2f);
    EXPECT_EQ(fade.Alpha(), 0.0f) << "the toast faded out";
    Advance(12);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace games::watersort::test
