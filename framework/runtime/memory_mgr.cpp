/*
 * Turns one snapshot of process memory, taken through Figures, into on-screen text and logged
 * warnings. Update rebuilds the text on every visible frame, while the limit check in
 * MonitorMemorySize is a separate call that Update does not make. The warning flags are static, so
 * they outlast an instance.
 */
#include "framework/runtime/memory_mgr.h"

#include <fmt/format.h>

#include "framework/resources/asset_bundle_res.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/debug_text_overlay.h"
#include "framework/runtime/process_memory.h"
#include "engine/core/log.h"
#include "framework/util/log.h"

namespace fw {

MemoryMgr::MemoryMgr() : THostedSingleton(engine::kHookUpdate) {}

// Defined here, where DebugTextOverlay is complete, because the header only forward-declares it
// and unique_ptr needs the full type to delete it.
MemoryMgr::~MemoryMgr() = default;

void MemoryMgr::Init() { Log::i("InitMrmoryMgr"); }

void MemoryMgr::SetFigureSource(std::function<MemoryFigures()> source) { m_Source = std::move(source); }

MemoryFigures MemoryMgr::Figures() const {
    if (m_Source) return m_Source();
    MemoryFigures figures;
    figures.reserved = ProcessMemory::ResidentBytes();
    figures.allocated = ProcessMemory::AllocatedBytes();
    return figures;
}

void MemoryMgr::MonitorMemorySize() {
    const MemoryFigures m = Figures();
    // The total-memory limit is tested against the reserved (resident) size: there is no managed
    // heap here to stand in for the total.
    if (ByteToM(m.reserved) > 0.7f * static_cast<float>(m_MaxMemoryUse)) {
        // With the default limit of 170, a size above 170 logs once and sets the flag, and a size
        // above 119 and up to 170 clears it, so the next rise above 170 logs again.
        if (ByteToM(m.reserved) > static_cast<float>(m_MaxMemoryUse)) {
            if (!s_isFreeMemory2) {
                s_isFreeMemory2 = true;
                engine::log::Error("总内存超标告警 ！当前总内存使用量： {}M", ByteToM(m.allocated));
            }
        } else {
            s_isFreeMemory2 = false;
        }
    }
    if (ByteToM(m.heapUsed) > 0.7f * static_cast<float>(m_MaxHeapMemoryUse)) {
        if (ByteToM(m.heapUsed) > static_cast<float>(m_MaxHeapMemoryUse)) {
            if (!s_isFreeHeapMemory2) {
                s_isFreeHeapMemory2 = true;
                engine::log::Error("堆内存超标告警 ！当前堆内存使用量： {}M", ByteToM(m.heapUsed));
            }
        } else {
            s_isFreeHeapMemory2 = false;
        }
    }
}

std::string MemoryMgr::ScreenText() const {
    const MemoryFigures m = Figures();
    ResMgr* resMgr = ResMgr::S();
    // The resource count falls back to 0 while ResMgr::S() yields null, so the text can be built
    // without a resource manager.
    return fmt::format("Reserved：{}M, TotalAllocated:{}M\nHeap：{}M, HeadUsed:{}M\nResLoader:{}, Res:{}, AB:{}",
                       ByteToM(m.reserved), ByteToM(m.allocated), ByteToM(m.heapSize), ByteToM(m.heapUsed),
                       ResLoader::activeResLoaderCount(), resMgr ? resMgr->totalResCount() : 0,
                       AssetBundleRes::activeCount());
}

void MemoryMgr::Update() {
    if (!m_DisplayOnGUI) {
        if (m_Overlay) m_Overlay->SetVisible(false);
        return;
    }
    // Created on the first visible frame, so a manager that stays hidden never builds an overlay.
    if (!m_Overlay) {
        m_Overlay = std::make_unique<DebugTextOverlay>("MemoryMgrOverlay", engine::Rect{10, 220, 1060, 120},
                                                       engine::Color{1, 1, 1, 1}, 24);
    }
    m_Overlay->SetVisible(true);
    m_Overlay->SetText(ScreenText());
}

void MemoryMgr::OnDestroy() { m_Overlay.reset(); }

}  // namespace fw
