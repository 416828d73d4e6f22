/*
 * Checks the diagnostic components: memory warnings, the performance overlay, the capture tester
 * and the stack dump. Each component reads a source the test can control, such as a replaced
 * memory figure source or a fixed frame time, and the test then reads its log lines, its fields or
 * its overlay. Overlays are filled in during a Runtime step, so the tests step a frame before
 * looking one up by its root object's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/runtime/capture_helper_tester.h"
#include "framework/runtime/debug_logger.h"
#include "framework/runtime/memory_mgr.h"
#include "framework/runtime/performance_tool.h"
#include "framework/runtime/process_memory.h"

using namespace engine;

namespace {

constexpr std::int64_t kMB = 1 << 20;

// Returns null when no root has the name, which the tests use to show that an overlay is gone as
// well as that it is there.
const Text* OverlayText(Runtime& runtime, const std::string& name) {
    for (const auto& root : runtime.ActiveScene().Roots()) {
        if (root->Name() == name) return root->GetComponentInChildren<Text>();
    }
    return nullptr;
}

TEST(MemoryMgr, WarnsOncePerCrossingAndAgainAfterFallingBack) {
    Runtime runtime;
    fw::MemoryMgr* mgr = fw::MemoryMgr::S();
    ASSERT_TRUE(mgr);
    EXPECT_EQ(mgr->Owner().Name(), "MemoryMgr");
    fw::MemoryFigures figures;
    // The lambda reads the local by reference, so assigning to figures in the loop changes what
    // the next check sees.
    mgr->SetFigureSource([&figures] { return figures; });
    // These flags are static and outlast a Runtime, so they are reset to keep an earlier test from
    // muting the first warning.
    fw::MemoryMgr::s_isFreeMemory2 = fw::MemoryMgr::s_isFreeHeapMemory2 = false;
    LogCapture log;
    const auto totalWarnings = [&log] { return log.Count("总内存超标告警 ！当前总内存使用量： "); };
    const auto heapWarnings = [&log] { return log.Count("堆内存超标告警 ！当前堆内存使用量： "); };

    // Total: limit 170 MB, cleared between 0.7 and 1 of it. Heap: limit 50 MB.
    struct Step {
        std::int64_t reserved, heapUsed;
        int total, heap;
    };
    // The expected counts are running totals. At 150 MB the reading is 0.88 of the limit: that
    // adds no warning but clears the state, so 171 MB warns a second time.
    for (const Step s : {Step{100 * kMB, 10 * kMB, 0, 0},   // under both
                         Step{180 * kMB, 60 * kMB, 1, 1},   // over both: one warning each
                         Step{200 * kMB, 70 * kMB, 1, 1},   // still over: no repeat
                         Step{150 * kMB, 40 * kMB, 1, 1},   // back between 0.7 and 1: cleared
                         Step{171 * kMB, 51 * kMB, 2, 2}}) { // over again: warned again
        SCOPED_TRACE(s.reserved / kMB);
        figures.reserved = s.reserved;
        // Half of reserved, so the two can be told apart: the limit is tested against reserved,
        // yet the message prints allocated, 171 / 2 = 85.5.
        figures.allocated = s.reserved / 2;
        figures.heapUsed = s.heapUsed;
        mgr->MonitorMemorySize();
        EXPECT_EQ(totalWarnings(), s.total);
        EXPECT_EQ(heapWarnings(), s.heap);
    }
    EXPECT_TRUE(log.Contains("总内存超标告警 ！当前总内存使用量： 85.5M")) << "the allocated figure, in MB";
    EXPECT_TRUE(log.Contains("堆内存超标告警 ！当前堆内存使用量： 51M"));
}

TEST(MemoryMgr, OverlayShowsTheFiguresWhileDisplayedAndTheProcessOwnReadsRealMemory) {
    Runtime runtime;
    fw::MemoryMgr* mgr = fw::MemoryMgr::S();
    ASSERT_TRUE(mgr);
    LogCapture log;
    mgr->Init();
    EXPECT_TRUE(log.Contains("InitMrmoryMgr"));
    EXPECT_GT(mgr->Figures().reserved, 0) << "resident memory from /proc/self/statm";
    EXPECT_EQ(mgr->Figures().heapSize, 0) << "no managed heap: reads 0";

    // Reserved comes first and allocated second: 1.5 MB and 1 MB, as in the text checked below.
    fw::MemoryFigures figures{3 * kMB / 2, 1 * kMB, 0, 0};
    mgr->SetFigureSource([&figures] { return figures; });
    runtime.Step();
    const Text* overlay = OverlayText(runtime, "MemoryMgrOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetText().substr(0, overlay->GetText().find('\n')), "Reserved：1.5M, TotalAllocated:1M");
    EXPECT_NE(overlay->GetText().find("\nHeap：0M, HeadUsed:0M\nResLoader:"), std::string::npos);

    // Turning the display off hides the overlay object without destroying it, so the pointer
    // fetched earlier can still be used.
    mgr->m_DisplayOnGUI = false;
    runtime.Step();
    EXPECT_FALSE(overlay->Owner().ActiveInHierarchy());
}

TEST(ProcessMemory, ResidentSizeIsWholePages) {
    const std::int64_t resident = fw::ProcessMemory::ResidentBytes();
    EXPECT_GT(resident, 0);
    // Larger page sizes in common use are multiples of 4096 too, so this holds on those systems.
    EXPECT_EQ(resident % 4096, 0);
    EXPECT_EQ(fw::MemoryMgr::ByteToM(3 * kMB / 4), 0.75f);
}

TEST(PerformanceTool, FrameRateCoversThirtyRefreshesAndSlowFiguresTurnRed) {
    Runtime runtime;
    SceneObject& o = SceneObject::Create("perf");
    auto& tool = o.AddComponent<fw::PerformanceTool>();
    // One refresh short of the window of 30, so no rate has been worked out and the text still
    // shows the red 0.0.
    for (int i = 0; i < 29; ++i) {
        runtime.Step(0.1f);
        tool.RefreshUI();
    }
    EXPECT_EQ(tool.count, 29);
    EXPECT_NE(tool.statsText.find("FPS: <color=red>0.0</color>\n"), std::string::npos) << "no figure yet";
    runtime.Step(0.1f);
    tool.RefreshUI();
    EXPECT_EQ(tool.count, 0);
    // The thirtieth refresh closes the window and sets the count back to zero: 30 frames over 3 s
    // give 10 per second.
    EXPECT_NEAR(tool._lastFps, 10, 1e-3f);
    EXPECT_NE(tool.statsText.find("FPS: <color=red>10.0</color>\n"), std::string::npos);
    // A second full window of 0.02 s frames gives 50, which is fast enough to lose the colour tag.
    for (int i = 0; i < 30; ++i) {
        runtime.Step(0.02f);
        tool.RefreshUI();
    }
    EXPECT_NE(tool.statsText.find("FPS: 50.0\nDraw Calls: 0.0\nVertices: 0\nTriangles: 0\nGC Memory: 0 MB\nSystem Memory: "),
              std::string::npos)
        << tool.statsText;
    EXPECT_EQ(tool.statsText.back(), '\n');

    runtime.Step();
    const Text* overlay = OverlayText(runtime, "PerformanceToolOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetText(), tool.statsText);
}

TEST(PerformanceTool, RecordersLiveWhileEnabledAndAveragesOfNothingAreZero) {
    Runtime runtime;
    SceneObject& o = SceneObject::Create("perf");
    auto& tool = o.AddComponent<fw::PerformanceTool>();
    EXPECT_TRUE(tool.systemMemoryRecorder.Valid());
    EXPECT_FALSE(tool.mainThreadTimeRecorder.Valid()) << "never started";
    runtime.Step();
    EXPECT_GT(tool.systemMemoryRecorder.LastValue(), 0);
    // A recorder without samples averages to zero instead of dividing by a zero count.
    EXPECT_EQ(fw::PerformanceTool::GetRecorderFrameAverage(tool.mainThreadTimeRecorder), 0);

    // Keeps three samples of a source that counts up from 1, so after five samples 1 and 2 have
    // dropped out and (3 + 4 + 5) / 3 = 4.
    fw::ProfilerRecorder counted("Render", "Count", 3, [n = 0]() mutable { return ++n; });
    for (int i = 0; i < 5; ++i) counted.Sample();
    EXPECT_EQ(fw::PerformanceTool::GetRecorderFrameAverage(counted), 4) << "the last three samples: 3, 4, 5";

    tool.SetEnabled(false);
    EXPECT_FALSE(tool.systemMemoryRecorder.Valid());
    runtime.Step();
    EXPECT_FALSE(OverlayText(runtime, "PerformanceToolOverlay"));
}

TEST(CaptureHelperTester, ShowsTheCapturedPictureAndLetsItGoWhenDestroyed) {
    Runtime runtime;
    SceneObject::Create("Main Camera").AddComponent<Camera>();
    SceneObject& o = SceneObject::Create("tester");
    o.SetActive(false);  // the scene sets the image before the component wakes
    RawImage& image = o.AddComponent<RawImage>();
    auto& tester = o.AddComponent<fw::CaptureHelperTester>();
    tester.m_Image = &image;
    o.SetActive(true);
    runtime.RunFrames(2);
    ASSERT_TRUE(tester.texture());
    EXPECT_EQ(image.GetTexture(), tester.texture());
    // A weak pointer does not keep the texture alive, so its expiry shows that both the tester and
    // the image let go of it.
    std::weak_ptr<Texture> captured = tester.texture();
    Destroy(&o);
    runtime.Step();
    EXPECT_TRUE(captured.expired());
}

TEST(DebugLogger, DumpStackWritesBeginNoStackAndEndWarnings) {
    Runtime runtime;
    LogCapture log;
    fw::DebugLogger::DumpStack();
    const std::vector<std::string> texts = log.Texts();
    // An assertion, because the lines below index three entries and must not run with fewer.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("********** BEGIN STACK **********"), std::string::npos);
    EXPECT_NE(texts[1].find(fw::DebugLogger::kNoStackLine), std::string::npos);
    EXPECT_NE(texts[2].find("**********  END STACK **********"), std::string::npos);
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Warning);
}

}  // namespace
