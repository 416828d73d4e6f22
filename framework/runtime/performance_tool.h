#pragma once
// PerformanceTool: a top overlay of frame rate, draw calls, vertices, triangles and memory. While
// enabled it samples its recorders each frame and shows statsText; RefreshUI recomputes the text
// (a control or an animation of the scene calls it). The engine keeps no draw-call, vertex,
// triangle or managed-memory counters, so those read 0; system memory is the resident size.
// The overlay and the recorders belong to the component and live while it is enabled.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "framework/runtime/profiler_recorder.h"

namespace fw {

class DebugTextOverlay;

class PerformanceTool : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr int kFpsWindow = 30;  // refreshes per frame-rate figure

    PerformanceTool();
    ~PerformanceTool() override;

    ProfilerRecorder systemMemoryRecorder, gcMemoryRecorder, mainThreadTimeRecorder, dcTimeRecorder, vcTimeRecorder,
        tcTimeRecorder;
    std::string statsText;
    int count = 0;
    float deltaTime = 0;  // seconds summed over the current window
    float _lastFps = 0, _lastDc = 0, _lastVc = 0, _lastTc = 0;

    void RefreshUI();
    // The mean of the recorder's samples; 0 without any.
    static double GetRecorderFrameAverage(const ProfilerRecorder& recorder);
    // The overlay's text (nullptr while disabled).
    const DebugTextOverlay* overlay() const { return m_Overlay.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::unique_ptr<DebugTextOverlay> m_Overlay;
    std::string m_Shown;
};

}  // namespace fw
