/*
 * Checks how UIMgr opens, stacks, hides and closes panels, on real templates and the shipped root.
 * An open records the panel at once, loads the template over some frames, creates a dormant copy,
 * and activates it when the manager next sorts, which is when the hooks run. The tests therefore
 * wait for the panel and then step once more before they look at events. Sort numbers, sibling
 * order, layers and positions show where a panel stands, and the active list shows which records
 * are left.
 */
#include "framework/ui/ui_mgr.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/key_code_event_info.h"
#include "framework/ui/ui_data_table.h"
#include "tests/framework/ui/panel_fixture.h"

namespace panel_test {
namespace {

using fw::PanelType;

// The table is static and keeps its entries after the test, so the ids used here must not be those
// of another panel.
TEST(UIDataTableTest, FirstRegistrationWinsAndMinusOneIsRefused) {
    EXPECT_EQ(fw::UIDataTable::IdOf("HomePanel"), -137618487);
    EXPECT_TRUE(fw::UIDataTable::AddPanelData(424242, "First", std::nullopt, true, 2));
    // A refused registration changes nothing: the entry keeps its first name and its cache count
    // of 2.
    EXPECT_FALSE(fw::UIDataTable::AddPanelData(424242, "Second", std::nullopt, true, 5));
    EXPECT_EQ(fw::UIDataTable::Get(424242)->name(), "First");
    EXPECT_EQ(fw::UIDataTable::Get(424242)->cacheCount(), 2);
    EXPECT_EQ(fw::UIDataTable::Get(424243), nullptr);
    engine::LogCapture capture;
    // Id -1 is refused with a log line, and asking for its name gives an empty string.
    EXPECT_FALSE(fw::UIDataTable::AddPanelData(-1, "Nothing", std::nullopt, true, 0));
    EXPECT_TRUE(capture.Contains("id -1"));
    EXPECT_EQ(fw::UIDataTable::uiName(-1), "");
    fw::UIDataTable::AddPanelDataCache(fw::EngineUI::UIParticlePanel, 1);
    // Engine panels are stored under their enum value, here 100005, with the enumerator's name.
    EXPECT_EQ(fw::UIDataTable::Get(100005)->name(), "UIParticlePanel");
}

TEST_F(PanelFixture, OpenByClassCreatesDormantThenActivatesAtReSort) {
    // Null means that the load is under way, not that it failed. The panel arrives in a later
    // frame.
    EXPECT_EQ(Mgr().OpenPanel<PanelA>(Args("one")), nullptr);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<PanelA>() != nullptr; }));
    PanelA* a = Mgr().FindPanel<PanelA>();
    // Created and bound, not yet shown: no hook ran.
    if (!a->Owner().ActiveSelf()) {
        // Looked at only while the panel is dormant, since the last pumped frame may already have
        // activated it.
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(a->Owner().Parent(), Mgr().uiRoot()->panelRoot());
    }
    EXPECT_GT(a->panelID(), 0);
    m_Runtime.Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"PanelA:init", "PanelA:open", "PanelA:args:one"}));
    // Layer 5 is one the UI camera draws. Hidden panels are moved to layer 10, which it does not.
    EXPECT_EQ(a->Owner().Layer(), 5);

    bool called = false;
    // Opening by class while the panel is open gives back the same panel and a log line. The
    // listener and the new arguments are dropped, which differs from opening by id below.
    EXPECT_EQ(Mgr().OpenPanel<PanelA>(PanelType::Auto, [&](PanelA*) { called = true; }, Args("two")), a);
    EXPECT_TRUE(m_Capture.Contains("PanelTest.PanelA Is Opened"));
    m_Runtime.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(Count("PanelA:args:two"), 0u);

    // By id: moved to the band top, listener at once, open delivered again (OnOpen not again).
    OpenAndShow<PanelB>();
    // PanelB was opened above PanelA, so PanelA has room to move up and its index must grow.
    const int before = InfoOf(a)->sortIndex();
    EXPECT_EQ(Mgr().OpenPanel(a->uiID(), PanelType::Auto, [&](fw::AbstractPanel* p) { called = p == a; }, Args("three")), a);
    EXPECT_TRUE(called);
    EXPECT_GT(InfoOf(a)->sortIndex(), before);
    m_Runtime.Step();
    EXPECT_EQ(Mgr().activePanelInfoList().back()->abstractPanel(), a);
    EXPECT_EQ(Count("PanelA:args:three"), 1u);
    EXPECT_EQ(Count("PanelA:open"), 1u);
}

TEST_F(PanelFixture, TwoOpensWhileLoadingMakeOnePanelAndOneDelivery) {
    std::vector<std::string> calls;
    // The second request joins the load of the first. Both listeners are kept and run in the order
    // they were given, but the arguments are replaced, so the panel gets "y" and never "x".
    Mgr().OpenPanel(fw::UIInfoConfigOf<PanelA>(), PanelType::Auto, [&](fw::AbstractPanel* p) { calls.push_back(p ? "first" : "none"); }, Args("x"));
    Mgr().OpenPanel(fw::UIInfoConfigOf<PanelA>(), PanelType::Auto, [&](fw::AbstractPanel* p) { calls.push_back(p ? "second" : "none"); }, Args("y"));
    EXPECT_EQ(Mgr().activePanelInfoList().size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    m_Runtime.Step();
    EXPECT_EQ(Count("PanelA:args:y"), 1u);
    EXPECT_EQ(Count("PanelA:args:x"), 0u);
    // A second copy made by the second request would show up here as another child.
    EXPECT_EQ(Mgr().uiRoot()->panelRoot()->ChildCount(), 1);
}

TEST_F(PanelFixture, MissingTemplateCallsBackWithNoneAndLeavesNoRecord) {
    int none = 0;
    // Adds one for a null result and nothing for a real panel, so a value of 1 means exactly one
    // failure was reported.
    Mgr().OpenPanel<MissingPanel>(PanelType::Auto, [&](MissingPanel* p) { none += p == nullptr; });
    PumpUntil([&] { return none > 0; });
    EXPECT_EQ(none, 1);
    EXPECT_TRUE(m_Capture.Contains("Failed to Load UI Template:"));
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
    // The order is back at 10, its value with no panel open, so the failed open used up no place
    // in the band.
    EXPECT_EQ(Mgr().uiRoot()->AutoPanelOrder(), 10);

    // A failed load is not remembered: once the template exists, the same panel opens normally.
    WritePanel("MissingPanel", "MissingPanel");
    EXPECT_NE(OpenAndShow<MissingPanel>(), nullptr);
    EXPECT_EQ(Count("MissingPanel:open"), 1u);
}

TEST_F(PanelFixture, TemplateWithoutPanelComponentLeavesNoCopy) {
    int none = 0;
    Mgr().OpenPanel<NoComponentPanel>(PanelType::Auto, [&](NoComponentPanel* p) { none += p == nullptr; });
    PumpUntil([&] { return none > 0; });
    // The step gives a copy that was made and then rejected time to be destroyed before the
    // children are counted.
    m_Runtime.Step();
    EXPECT_EQ(none, 1);
    EXPECT_TRUE(m_Capture.Contains("Not Find Panel Class In Template For Panel:"));
    EXPECT_EQ(Mgr().uiRoot()->panelRoot()->ChildCount(), 0);
    EXPECT_EQ(Mgr().uiRoot()->hideRoot()->ChildCount(), 0);
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

TEST_F(PanelFixture, NegativeIdPanelOpensReportsItsNameAndCloses) {
    HomePanel* home = OpenAndShow<HomePanel>();
    ASSERT_NE(home, nullptr);
    // Ids are hashes and may be negative, so code must not take a value below zero to mean "no
    // panel".
    EXPECT_LT(home->uiID(), 0);
    EXPECT_EQ(home->uiName(), "HomePanel");
    Mgr().ClosePanel<HomePanel>();
    EXPECT_EQ(Count("HomePanel:close"), 1u);
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

TEST_F(PanelFixture, BandsAndCanvasNumbering) {
    // Both templates are replaced before their first load. The canvases of one panel decide where
    // the numbers of the next begin.
    WritePanel("PanelA", "PanelA", 4);
    WritePanel("PanelB", "PanelB", 3);
    PanelA* a = OpenAndShow<PanelA>();
    PanelB* b = OpenAndShow<PanelB>();
    EXPECT_EQ(InfoOf(a)->sortIndex(), 20);
    EXPECT_EQ(InfoOf(b)->sortIndex(), 30);
    std::vector<int> orders;
    for (engine::Canvas* c : b->Owner().GetComponentsInChildren<engine::Canvas>(true)) orders.push_back(c->SortingOrder());
    // The four canvases of PanelA leave 40 as the next number, and those of PanelB follow in steps
    // of ten: 40, 50 and 60. maxSortingOrder() is one step past the last, 70.
    EXPECT_EQ(orders, (std::vector<int>{40, 50, 60}));
    EXPECT_EQ(b->maxSortingOrder(), 70);
    EXPECT_EQ(b->canvas()->worldCamera.Get(), Mgr().uiRoot()->uiCamera());

    Mgr().ClosePanel<PanelB>();
    PanelC* c = OpenAndShow<PanelC>();
    // Closing the top panel frees its index 30, and PanelC takes it over.
    EXPECT_EQ(InfoOf(c)->sortIndex(), 30);
    Mgr().ClosePanel<PanelA>();
    // Closing a lower panel leaves a gap at 20. The order follows the highest panel still open, so
    // it stays at 30.
    EXPECT_EQ(Mgr().uiRoot()->AutoPanelOrder(), 30);

    PanelB* top = OpenAndShow<PanelB>(PanelType::Top);
    // The Top band has its own numbers starting far above Auto, so its first panel is above every
    // Auto panel here.
    EXPECT_EQ(InfoOf(top)->sortIndex(), 10000010);
    EXPECT_EQ(Mgr().activePanelInfoList().back()->abstractPanel(), top);
}

TEST_F(PanelFixture, HideParksBelowAndUnInteractiveTurnsRaycastersOff) {
    // With mask 2 a panel hides those below it. With mask 1 it leaves them visible and only
    // switches off their raycasters, so they get no input.
    WritePanel("PanelC", "PanelC", 1, "\"m_HideMask\": 2");
    WritePanel("PanelB", "PanelB", 1, "\"m_HideMask\": 1");
    PanelA* a = OpenAndShow<PanelA>();
    PanelB* b = OpenAndShow<PanelB>();
    EXPECT_FALSE(a->Owner().GetComponent<engine::GraphicRaycaster>()->Enabled());
    EXPECT_TRUE(b->Owner().GetComponent<engine::GraphicRaycaster>()->Enabled());
    PanelC* c = OpenAndShow<PanelC>();
    const engine::Vector3 pa = a->GetTransform().LocalPosition();
    const engine::Vector3 pb = b->GetTransform().LocalPosition();
    // Hidden panels are parked away from the screen, each lower one 1000 further up: PanelB at y
    // 6000 and PanelA at 7000.
    EXPECT_EQ(pb.x, 5000);
    EXPECT_EQ(pb.y, 6000);
    EXPECT_EQ(pa.y, 7000);
    EXPECT_EQ(a->Owner().Layer(), 10);
    EXPECT_EQ(c->Owner().Layer(), 5);

    // A panel opened below the hiding one waits, dormant, until uncovered.
    Mgr().OpenPanel<HomePanel>(PanelType::Bottom, nullptr);
    PumpUntil([this] { return Mgr().FindPanel<HomePanel>() != nullptr; });
    // Two frames would be enough to show an uncovered panel, so staying dormant here is due to
    // PanelC above it.
    m_Runtime.RunFrames(2);
    EXPECT_EQ(Count("HomePanel:args"), 0u);
    EXPECT_FALSE(Mgr().FindPanel<HomePanel>()->Owner().ActiveSelf());
    Mgr().ClosePanel<PanelC>();
    m_Runtime.Step();
    EXPECT_EQ(Count("HomePanel:args"), 1u);
    // Uncovering also brings PanelA back to the layer the camera draws.
    EXPECT_EQ(a->Owner().Layer(), 5);
}

TEST_F(PanelFixture, BackKeyWalksTopDownByResultBits) {
    struct Case {
        int top, below;
        bool handled;
        std::size_t belowCalls;
    };
    PanelA* a = OpenAndShow<PanelA>();
    PanelB* b = OpenAndShow<PanelB>();
    // Traced for {2, 0}: PanelB marks the key as handled but does not stop the walk, so PanelA is
    // still asked. For {1, 0} the walk stops at PanelB and nobody has handled the key. The last
    // case shows that a lower panel can handle it too.
    for (const Case& c : {Case{0, 0, false, 1}, Case{1, 0, false, 0}, Case{2, 0, true, 1}, Case{3, 0, true, 0}, Case{0, 2, true, 1}}) {
        b->backKeyResult = c.top;
        a->backKeyResult = c.below;
        Events().clear();
        fw::KeyCodeEventInfo info;
        // Sent the way the engine announces the key, so the manager's own listener is tested along
        // with the walk.
        fw::TSingleton<fw::EnumEventSystem>::S().Send(fw::EngineEventID::BackKeyDown, &info);
        EXPECT_EQ(info.IsProcess(), c.handled) << c.top << "/" << c.below;
        EXPECT_EQ(Count("PanelA:back"), c.belowCalls) << c.top;
        EXPECT_EQ(Count("PanelB:back"), 1u);
    }
}

TEST_F(PanelFixture, CloseDuringLoadingPoolsTheRecord) {
    Mgr().OpenPanel<PanelA>();
    // The record goes at once, while the template may still be loading. When that load arrives it
    // must not create a panel, which the ten frames below give it a chance to do.
    Mgr().ClosePanel<PanelA>();
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
    m_Runtime.RunFrames(10);
    EXPECT_EQ(Mgr().uiRoot()->panelRoot()->ChildCount(), 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(PanelFixture, ClosingAMasterClosesItsOrphanedDependentsLowestFirst) {
    PanelA* a = OpenAndShow<PanelA>();
    Mgr().OpenDependPanel<PanelB>(a->panelID(), nullptr);
    PumpUntil([this] { return Mgr().FindPanel<PanelB>() != nullptr; });
    PanelB* b = Mgr().FindPanel<PanelB>();
    // The master is named by panelID, which is read from the created panel. PanelB must therefore
    // be loaded before PanelC can depend on it.
    Mgr().OpenDependPanel<PanelC>(b->panelID(), nullptr, 1);
    PumpUntil([this] { return Mgr().FindPanel<PanelC>() != nullptr; });
    m_Runtime.Step();
    // Dependents are numbered just above their master: PanelA has 20, PanelB 21 and PanelC 22.
    // That is a finer step than the ten between independent panels.
    EXPECT_EQ(InfoOf(b)->sortIndex(), 21);
    EXPECT_EQ(InfoOf(Mgr().FindPanel<PanelC>())->sortIndex(), 22);
    Events().clear();
    Mgr().ClosePanel(a);
    // PanelC depends on PanelB and not on PanelA, so it closes because PanelB did. The whole chain
    // is closed within the one call.
    EXPECT_EQ(Events(), (std::vector<std::string>{"PanelA:close", "PanelB:close", "PanelC:close"}));
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

TEST_F(PanelFixture, DialogQueueRefusesAnIdAlreadyWaiting) {
    const std::int32_t a = fw::UIInfoConfigOf<PanelA>();
    const std::int32_t b = fw::UIInfoConfigOf<PanelB>();
    Mgr().OpenDialogPanel(a, fw::UIMgr::DialogShowType::Normal, true, nullptr);
    Mgr().OpenDialogPanel(b, fw::UIMgr::DialogShowType::Normal, true, nullptr);
    // The first dialog opens straight away and is not counted as waiting, so only PanelB is in the
    // queue.
    EXPECT_EQ(Mgr().QueuedDialogCount(), 1u);
    EXPECT_EQ(Mgr().OpenDialogPanel(b, fw::UIMgr::DialogShowType::Normal, true, nullptr), nullptr);
    EXPECT_EQ(Mgr().QueuedDialogCount(), 1u);
    PumpUntil([this] { return Mgr().FindPanel<PanelA>() != nullptr; });
    m_Runtime.Step();
    // Closing the shown dialog is what starts the next one, and PanelB leaves the queue by being
    // opened.
    Mgr().ClosePanel<PanelA>();
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<PanelB>() != nullptr; }));
    EXPECT_EQ(Mgr().QueuedDialogCount(), 0u);
}

TEST_F(PanelFixture, MissingBoundNodeBindsEarlierFieldsLogsOnceAndOpens) {
    // A failed binding does not stop the panel from opening. Code in such a panel must expect the
    // missing field and all those bound after it to be empty.
    BoundPanel* p = OpenAndShow<BoundPanel>(PanelType::Auto, Args("go"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Back);
    EXPECT_FALSE(p->Title);
    EXPECT_FALSE(p->Icon);
    EXPECT_EQ(m_Capture.Count("BoundPanelauto init UI failed"), 1);
    EXPECT_EQ(Count("BoundPanel:args:go"), 1u);
}

TEST_F(PanelFixture, PanelDestroyedByOtherMeansDropsItsRecord) {
    PanelA* a = OpenAndShow<PanelA>();
    engine::Destroy(&a->Owner());
    // The manager learns of the destruction in this step. The close hook still runs, and just
    // once, although nobody called ClosePanel.
    m_Runtime.Step();
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
    EXPECT_EQ(Count("PanelA:close"), 1u);
}

TEST_F(PanelFixture, HomeInfoGameCloseHomeEndsWithHomeAlone) {
    OpenAndShow<HomePanel>();
    OpenAndShow<GameInfoPanel>();
    Mgr().ClosePanel<GameInfoPanel>();
    OpenAndShow<SnakePanel>();
    Mgr().ClosePanel<SnakePanel>();
    // HomePanel was never closed, so this finds it open and must not add a second record.
    Mgr().OpenPanel<HomePanel>();
    m_Runtime.RunFrames(2);
    ASSERT_EQ(Mgr().activePanelInfoList().size(), 1u);
    EXPECT_EQ(Mgr().activePanelInfoList().front()->uiID(), fw::UIInfoConfigOf<HomePanel>());
    // HomePanel still has the index 20 it got as the first panel, so the two panels opened and
    // closed above it left no gap.
    EXPECT_EQ(Mgr().uiRoot()->AutoPanelOrder(), 20);
}

TEST_F(PanelFixture, ShippedRootMatchesTheLayout) {
    fw::UIRoot* root = Mgr().uiRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->panelRoot()->ActiveSelf());
    // Objects under an inactive parent do not run, so what is kept under hideRoot stays idle.
    EXPECT_FALSE(root->hideRoot()->ActiveSelf());
    EXPECT_NE(root->effectRoot(), nullptr);
    EXPECT_TRUE(root->uiCamera()->SeesLayer(5));
    EXPECT_FALSE(root->uiCamera()->SeesLayer(10));
    EXPECT_TRUE(root->IsFitWidth());
    EXPECT_EQ(engine::EventSystem::Get().pixelDragThreshold, fw::DragThresholdFor(96, 40));
    // The density is divided by the second argument: 420 / 40 = 10.5, which becomes 11 whole
    // pixels.
    EXPECT_EQ(fw::DragThresholdFor(420, 40), 11);
}

// Uses no fixture, because PanelFixture would supply a root. The folder is set before the manager
// is first asked for, so no root can be found.
TEST(UIMgrWithoutRootTest, EachOpenWritesTheLineAndReturnsNone) {
    engine::Runtime runtime;
    engine::folders::SetApplicationFolder("/nonexistent-tovex-folder");
    engine::LogCapture capture;
    fw::UIMgr* mgr = fw::UIMgr::S();
    EXPECT_EQ(mgr->OpenPanel<PanelA>(), nullptr);
    // Two lines are expected in all, counted from before the manager is fetched until after the
    // one open.
    EXPECT_EQ(capture.Count("Error:UIRoot Is Null."), 2);
    EXPECT_TRUE(mgr->activePanelInfoList().empty());
    // The checks above are EXPECTs, which do not leave the test on failure, so this reset is
    // reached even when one of them fails.
    engine::folders::SetApplicationFolder({});
}

}  // namespace
}  // namespace panel_test
