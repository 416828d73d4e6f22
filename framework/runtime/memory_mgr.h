#pragma once
// MemoryMgr: shows the memory figures in a top overlay (while m_DisplayOnGUI) and warns in the
// error log when use passes its limits (MonitorMemorySize, megabytes). Nothing in the system reads
// it. Figures come from a MemoryFigures source, the process's own by default: reserved is the
// resident size and allocated the C allocator's live bytes; this program has no managed heap, so
// the heap figures read 0. The overlay belongs to the component.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/runtime/hosted_singleton.h"

namespace fw {

class DebugTextOverlay;

struct MemoryFigures {
    std::int64_t reserved = 0;   // bytes
    std::int64_t allocated = 0;  // bytes
    std::int64_t heapSize = 0;   // bytes
    std::int64_t heapUsed = 0;   // bytes
};

class MemoryMgr : public THostedSingleton<MemoryMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[App]/MemoryMgr"};

    MemoryMgr();
    ~MemoryMgr() override;

    int m_MaxMemoryUse = 170;     // megabytes
    int m_MaxHeapMemoryUse = 50;  // megabytes
    bool m_DisplayOnGUI = true;

    // A total-memory or heap warning was written and not yet cleared (for the process).
    static inline bool s_isFreeMemory2 = false;
    static inline bool s_isFreeHeapMemory2 = false;

    void Init();
    static float ByteToM(std::int64_t bytes) { return static_cast<float>(bytes) / 1048576.0f; }
    void MonitorMemorySize();
    // The three overlay lines for the current figures.
    std::string ScreenText() const;

    // Replaces where the figures come from (tests); none restores the process's own.
    void SetFigureSource(std::function<MemoryFigures()> source);
    MemoryFigures Figures() const;

protected:
    // Draws the overlay (the figures change every frame, so it redraws each frame).
    void Update() override;
    void OnDestroy() override;

private:
    std::function<MemoryFigures()> m_Source;
    std::unique_ptr<DebugTextOverlay> m_Overlay;
};

}  // namespace fw
