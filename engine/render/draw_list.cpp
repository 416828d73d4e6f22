/*
 * Orders a frame's draw items by sort key and holds the process-wide list of sorting layer names,
 * where a name's position is its draw rank.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::Sort() {
    std::stable_sort(m_Items.begin(), m_Items.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
}

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    // An unknown name gets position 0, whichever layer is first.
    return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

void SortingLayers::Set(std::vector<std::string> names) {
    // Inserted in front, so {"UI"} becomes {"Default", "UI"}.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

}  // namespace engine
