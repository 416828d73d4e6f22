/*
 * Samples counters every frame and shows them as overlay text. Update does the sampling and hands
 * statsText to the overlay, while RefreshUI, called from outside, turns the latest samples into
 * that text. Until RefreshUI runs, the display keeps its old figures.
 */
#include "framework/runtime/performance_tool.h"

#include <fmt/format.h>

#include "engine/time/time.h"
#include "framework/runtime/debug_text_overlay.h"
#include "framework/runtime/process_memory.h"

namespace fw {

const engine::TypeInfo& PerformanceTool::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<PerformanceTool>("PerformanceTool", &engine::Behaviour::StaticType());
    return info;
}

PerformanceTool::PerformanceTool() : engine::Behaviour(engine::kHookUpdate) {}

PerformanceTool::~PerformanceTool() = default;

void PerformanceTool::OnEnable() {
    m_Overlay = std::make_unique<DebugTextOverlay>("PerformanceToolOverlay", engine::Rect{10, 30, 340, 180},
                                                   engine::Color{0, 1, 0, 1}, 26);
    // The new overlay is empty, so forgetting the last shown text makes the next Update send
    // statsText again.
    m_Shown.clear();
    // Only this recorder is given a function to read its value from.
    systemMemoryRecorder = ProfilerRecorder("Memory", "System Used Memory", 1, &ProcessMemory::ResidentBytes);
    gcMemoryRecorder = ProfilerRecorder("Memory", "GC Reserved Memory", 1);
    dcTimeRecorder = ProfilerRecorder("Render", "Draw Calls Count", 1);
    vcTimeRecorder = ProfilerRecorder("Render", "Vertices Count", 1);
    tcTimeRecorder = ProfilerRecorder("Render", "Triangles Count", 1);
}

void PerformanceTool::OnDisable() {
    for (ProfilerRecorder* r : {&systemMemoryRecorder, &gcMemoryRecorder, &mainThreadTimeRecorder, &dcTimeRecorder,
                                &vcTimeRecorder, &tcTimeRecorder}) {
        r->Dispose();
    }
    m_Overlay.reset();
}

void PerformanceTool::Update() {
    for (ProfilerRecorder* r :
         {&systemMemoryRecorder, &gcMemoryRecorder, &dcTimeRecorder, &vcTimeRecorder, &tcTimeRecorder}) {
        r->Sample();
    }
    // The overlay is touched only when the text differs from what it already shows.
    if (m_Overlay && statsText != m_Shown) {
        m_Overlay->SetText(statsText);
        m_Shown = statsText;
    }
}

double PerformanceTool::GetRecorderFrameAverage(const ProfilerRecorder& recorder) {
    const auto& samples = recorder.Samples();
    // Returning early avoids dividing by zero.
    if (samples.empty()) return 0;
    double sum = 0;
    for (const std::int64_t s : samples) sum += static_cast<double>(s);
    return sum / static_cast<double>(samples.size());
}

void PerformanceTool::RefreshUI() {
    ++count;
    deltaTime += engine::Time::DeltaTime();
    // Thirty refreshes whose frame times sum to 0.5 seconds give 60 FPS. The figure changes once
    // per window, and a window with no elapsed time keeps the previous one.
    if (count >= kFpsWindow) {
        const float fps = deltaTime > 0 ? static_cast<float>(kFpsWindow) / deltaTime : 0;
        if (fps != 0) _lastFps = fps;
        count = 0;
        deltaTime = 0;
    }
    // A zero reading keeps the last non-zero figure on display.
    if (dcTimeRecorder.LastValue() != 0) _lastDc = static_cast<float>(dcTimeRecorder.LastValue());
    if (vcTimeRecorder.LastValue() != 0) _lastVc = static_cast<float>(vcTimeRecorder.LastValue());
    if (tcTimeRecorder.LastValue() != 0) _lastTc = static_cast<float>(tcTimeRecorder.LastValue());

    std::string text;
    // _lastFps starts at 0, so the rate shows in red until the first window is complete.
    text += _lastFps < 20 ? fmt::format("FPS: <color=red>{:.1f}</color>\n", _lastFps)
                          : fmt::format("FPS: {:.1f}\n", _lastFps);
    text += _lastDc > 100 ? fmt::format("Draw Calls: <color=red>{:.1f}</color>\n", _lastDc)
                          : fmt::format("Draw Calls: {:.1f}\n", _lastDc);
    text += fmt::format("Vertices: {}\n", _lastVc);
    text += fmt::format("Triangles: {}\n", _lastTc);
    // Divides by 1024 * 1024, so 2097152 is shown as 2 MB.
    text += fmt::format("GC Memory: {} MB\n", gcMemoryRecorder.LastValue() / 1048576);
    text += fmt::format("System Memory: {} MB\n", systemMemoryRecorder.LastValue() / 1048576);
    statsText = std::move(text);
}

}  // namespace fw
