// The two-sided turn display: which banner each side and model shows, the tint alone for a
// restored game, and missing nodes skipped.
#include "hub/base/turn_display.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/enum_table.h"

namespace {

using hub::GameModel;

// Drives a turn display bound to one background image and three banners, then reads the tint and
// the banners' alphas back from the scene. A call shows at most one banner at once and starts a
// tint that has settled by 0.35 s, while the banner pops in, holds and fades on its own. These
// effects advance only with runtime frames, so the tests step virtual time between a call and its
// later checks.
class TurnDisplayTest : public testing::Test {
protected:
    TurnDisplayTest() { m_Turns.Bind(m_Background, m_Red, m_Blue, m_Bot); }

    // Adding 0.5 rounds to the nearest whole frame: a product that lands just under 35 still gives
    // 35 frames of 10 ms, where plain truncation would give 34.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) m_Runtime.Step(0.01f);
    }
    // "r", "b" or "k" (the computer) for each banner that is showing.
    std::string Showing() const {
        // The letters come in a fixed order, so two banners showing together would read as "rb"
        // and fail the comparison with a single letter.
        std::string out;
        if (m_Red.Alpha() > 0) out += "r";
        if (m_Blue.Alpha() > 0) out += "b";
        if (m_Bot.Alpha() > 0) out += "k";
        return out;
    }
    static engine::CanvasGroup& Banner(const char* name) {
        engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
        engine::CanvasGroup& group = o.AddComponent<engine::CanvasGroup>();
        // Starts hidden, so Showing() is empty until a turn call reveals a banner.
        group.SetAlpha(0);
        return group;
    }

    engine::Runtime m_Runtime;
    engine::Image& m_Background = engine::SceneObject::CreateWith<engine::RectTransform>("+Background").AddComponent<engine::Image>();
    engine::CanvasGroup& m_Red = Banner("RedTurn");
    engine::CanvasGroup& m_Blue = Banner("BlueTurn");
    engine::CanvasGroup& m_Bot = Banner("BotTurn");
    hub::TurnDisplay m_Turns;
    const engine::Color kRed{1, 0, 0, 1};
    const engine::Color kBlue{0, 0, 1, 1};
};

TEST_F(TurnDisplayTest, EachSideAndModelShowsItsBannerOrOnlyTheTint) {
    struct Case {
        bool redTurn;
        GameModel model;
        bool tintOnly;
        const char* banner;  // what shows right after the call
    };
    // Red shows its own banner in both models, while for the other side the model decides between
    // the computer's banner and the blue one.
    const Case cases[] = {
        {true, GameModel::Bot, false, "r"},     {true, GameModel::Friend, false, "r"},
        {false, GameModel::Bot, false, "k"},    {false, GameModel::Friend, false, "b"},
        {false, GameModel::None, false, ""},    // no blue banner outside the two models
        {true, GameModel::Friend, true, ""},    {false, GameModel::Bot, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.redTurn ? "red " : "blue ") + fw::EnumToString(c.model) + (c.tintOnly ? " tint only" : ""));
        // Back to white each round, so a tint left by the previous case cannot satisfy the check.
        m_Background.SetColor({1, 1, 1, 1});
        m_Turns.UpdateTurn(c.redTurn, kRed, kBlue, c.model, c.tintOnly);
        EXPECT_EQ(Showing(), c.banner);
        Run(0.35f);
        const engine::Color tint = m_Background.GetColor(), want = c.redTurn ? kRed : kBlue;
        EXPECT_NEAR(tint.r, want.r, 1e-4f);
        EXPECT_NEAR(tint.b, want.b, 1e-4f);
        Run(0.5f);  // the banner has faded by 0.7 s
        EXPECT_EQ(Showing(), "");
    }
}

TEST_F(TurnDisplayTest, TheBannerPopsInThenFadesAfterHalfASecond) {
    m_Turns.UpdateToBlueTurn(kBlue, GameModel::Friend);
    // The waits add up: 0.1 s is mid-pop, 0.25 s full size, 0.45 s still opaque and 0.55 s part
    // way through the fade.
    Run(0.1f);
    const float halfway = m_Blue.GetTransform().LocalScale().x;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    Run(0.15f);
    EXPECT_NEAR(m_Blue.GetTransform().LocalScale().x, 1, 1e-4f);
    Run(0.2f);
    EXPECT_EQ(m_Blue.Alpha(), 1) << "held until 0.5 s";
    Run(0.1f);
    EXPECT_GT(m_Blue.Alpha(), 0);
    EXPECT_LT(m_Blue.Alpha(), 1);
}

TEST(TurnDisplay, MissingOrDestroyedNodesAreSkipped) {
    engine::Runtime runtime;
    engine::SceneObject& banner = engine::SceneObject::Create("RedTurn");
    hub::TurnDisplay turns;
    turns.Bind(nullptr, banner.AddComponent<engine::CanvasGroup>(), nullptr, nullptr);
    // The banner dies after Bind, so the display is left with a reference to a destroyed object,
    // next to the nodes that were null from the start.
    engine::DestroyImmediate(&banner);
    turns.UpdateToRedTurn({1, 0, 0, 1});
    turns.UpdateToBlueTurn({0, 0, 1, 1}, GameModel::Friend);
    // Nothing is asserted: the test passes if the calls and the frame after them get through
    // without touching a dead node.
    runtime.Step(0.5f);
}

}  // namespace
