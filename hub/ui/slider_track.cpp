/*
 * Converts between values, handle offsets and screen points along one run that Init fixes. Init
 * must have seen an area before the other methods give useful positions, since the run is empty
 * until then.
 */
#include "hub/ui/slider_track.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"

namespace hub {

void SliderTrack::Init(const engine::RectTransform* area, float leftInset, float rightInset) {
    // The flag is set only once there is an area, so a call with null leaves the run open for a
    // later one.
    if (initialized || !area) return;
    initialized = true;
    const auto corners = area->LocalCorners();
    min = corners[0].x + leftInset;
    max = corners[2].x - rightInset;
}

float SliderTrack::OffsetAt(float value, float lo, float hi) const {
    const float range = hi - lo;
    return range != 0 ? (max - min) * (value - lo) / range : 0;
}

float SliderTrack::ValueAt(float x, float lo, float hi) const {
    return max > min ? lo + (hi - lo) * (x - min) / (max - min) : lo;
}

float SliderTrack::LocalX(const engine::RectTransform& area, engine::Vector2 screen) const {
    fw::UIMgr* mgr = fw::UIMgr::S();
    const engine::Camera* camera = mgr && mgr->uiRoot() ? mgr->uiRoot()->uiCamera() : nullptr;
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, camera, local);
    // std::clamp needs ordered bounds, hence the std::max.
    return std::clamp(local.x, min, std::max(min, max));
}

}  // namespace hub
