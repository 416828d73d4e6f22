#pragma once
// The codes of view events between a panel and its pages, the open arguments, and the bits a
// panel's hide mask applies to the panels below it.

#include <any>
#include <vector>

namespace fw {

enum class ViewEvent {
    MIN = 0,
    Action_ClosePanel = 1,
    Action_HidePanel = 2,
    Action_ShowPanel = 3,
    OnPanelOpen = 4,
    OnPanelClose = 5,
    OnParamUpdate = 6,
    OnSortingLayerUpdate = 7,
    DumpTest = 8,
};

// Bits: UnInteractive turns input off below, Hide hides everything below.
enum class PanelHideMask : int { None = 0, UnInteractive = 1, Hide = 2 };
constexpr bool HasBits(int mask, PanelHideMask bit) { return (mask & static_cast<int>(bit)) != 0; }

// How a panel wants its opening and closing reported to the panel-event logger.
enum class PanelEventLogType { None = 0, Single = 1, LifeCircleSingle = 2, Repeat = 3, Mix = 4 };

// The arguments of an open request, passed on unchanged to the panel's open hook.
using PanelArgs = std::vector<std::any>;

}  // namespace fw
