/*
 * Opens panels one after another through a chain and checks which of them is visible as steps are
 * closed or lose their panel. Opening takes several frames, so OpenInChain pumps the runtime until
 * the panel manager has the panel and is no longer dirty. Panels of older steps stay alive but
 * hidden, and closing the top step shows the one below.
 */
#include "framework/ui/chain/panel_chain.h"

#include <gtest/gtest.h>

#include "tests/framework/ui/panel_fixture.h"

namespace panel_test {
namespace {

class PanelChainTest : public PanelFixture {
protected:
    template <class T>
    T* OpenInChain() {
        // Returns null if the panel has not appeared when pumping ends, so callers check the
        // result before relying on it. The extra frame lets the visibility changes settle.
        m_Chain.Open(fw::UIInfoConfigOf<T>(), nullptr);
        PumpUntil([this] { return Mgr().FindPanel<T>() != nullptr && !Mgr().IsDirty(); });
        m_Runtime.Step();
        return Mgr().FindPanel<T>();
    }
    fw::PanelChain m_Chain;
};

TEST_F(PanelChainTest, OnlyTheNewestStepShowsAndClosingGoesBackStepByStep) {
    // Closing an empty chain is allowed and leaves the count at 0.
    m_Chain.CloseTopPanel();
    EXPECT_EQ(m_Chain.panelCount(), 0);

    PanelA* a = OpenInChain<PanelA>();
    PanelB* b = OpenInChain<PanelB>();
    PanelC* c = OpenInChain<PanelC>();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(m_Chain.panelCount(), 3);
    EXPECT_FALSE(a->customVisibleFlag());
    EXPECT_FALSE(b->customVisibleFlag());
    EXPECT_TRUE(c->customVisibleFlag());

    m_Chain.CloseTopPanel();
    m_Runtime.Step();
    EXPECT_EQ(Mgr().FindPanel<PanelC>(), nullptr);
    EXPECT_TRUE(b->customVisibleFlag());
    EXPECT_FALSE(a->customVisibleFlag());

    m_Chain.CloseTopPanel();
    m_Runtime.Step();
    EXPECT_EQ(Mgr().FindPanel<PanelB>(), nullptr);
    EXPECT_TRUE(a->customVisibleFlag());
    EXPECT_EQ(m_Chain.panelCount(), 1);
}

TEST_F(PanelChainTest, AStepWhosePanelWasDestroyedOpensItAgain) {
    OpenInChain<PanelA>();
    PanelB* b = OpenInChain<PanelB>();
    engine::Destroy(&b->Owner());
    m_Runtime.Step();
    // The step outlives its panel: it keeps its place in the chain and reads null.
    EXPECT_EQ(m_Chain.steps()[1]->panel(), nullptr);

    OpenInChain<PanelC>();
    m_Chain.CloseTopPanel();
    ASSERT_TRUE(PumpUntil([&] { return Mgr().FindPanel<PanelB>() != nullptr; }));
    // The manager may know the reopened panel before the step does, so the two are awaited
    // separately.
    ASSERT_TRUE(PumpUntil([&] { return m_Chain.steps()[1]->panel() != nullptr; }));
    EXPECT_TRUE(m_Chain.steps()[1]->panel()->customVisibleFlag());
    EXPECT_FALSE(m_Chain.steps()[0]->panel()->customVisibleFlag());

    // A step closed while its panel is gone does nothing.
    engine::Destroy(&m_Chain.steps()[1]->panel()->Owner());
    m_Runtime.Step();
    // The step still leaves the chain, taking the count from 2 to 1, and the panel below survives.
    m_Chain.CloseTopPanel();
    EXPECT_EQ(m_Chain.panelCount(), 1);
    EXPECT_NE(Mgr().FindPanel<PanelA>(), nullptr);
}

}  // namespace
}  // namespace panel_test
