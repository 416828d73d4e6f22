/*
 * Derives scale factors from the root canvas's size and the scaler's reference resolution, then
 * applies them to values and rectangles. Initialisation finds a scaler and passes it to Bind.
 * Factors reads the canvas rectangle anew on each call, so a resized canvas counts without binding
 * again.
 */
#include "framework/helpers/resolution_helper.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"

namespace fw {

void ResolutionHelper::OnSingletonInit() {
    if (UIMgr* ui = UIMgr::S(); ui && ui->uiRoot() && ui->uiRoot()->canvasScaler()) {
        Bind(*ui->uiRoot()->canvasScaler());
        return;
    }
    // When no root has a scaler either, nothing is bound and Factors keeps returning (1, 1).
    for (const auto& root : engine::Runtime::Current().ActiveScene().Roots()) {
        if (engine::CanvasScaler* scaler = root->GetComponentInChildren<engine::CanvasScaler>()) {
            Bind(*scaler);
            return;
        }
    }
}

void ResolutionHelper::Bind(engine::CanvasScaler& scaler) {
    m_CanvasScaler = &scaler;
    m_CanvasRoot = scaler.Owner().GetComponent<engine::RectTransform>();
}

engine::Vector2 ResolutionHelper::Factors(ResolutionMode mode) const {
    const engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    const engine::RectTransform* root = m_CanvasRoot.Get();
    // A zero reference side would divide by zero, so it also means no scaling.
    if (!scaler || !root || scaler->referenceResolution.x == 0 || scaler->referenceResolution.y == 0) return {1, 1};
    const engine::Rect rect = root->GetRect();
    const float fx = rect.width / scaler->referenceResolution.x;
    const float fy = rect.height / scaler->referenceResolution.y;
    if (mode == ResolutionMode::KeepRatio) {
        // A 2400 x 1080 canvas with a 1920 x 1080 reference has factors (1.25, 1), which become
        // (1, 1) here.
        const float f = std::min(fx, fy);
        return {f, f};
    }
    return {fx, fy};
}

engine::Vector3 ResolutionHelper::TranslateScale(engine::Vector2 value, ResolutionMode mode) const {
    const engine::Vector2 f = Factors(mode);
    return {value.x * f.x, value.y * f.y, 0};
}

void ResolutionHelper::AdapterResolution(engine::RectTransform& rect, ResolutionMode mode) const {
    const engine::Vector2 f = Factors(mode);
    engine::Vector3 scale = rect.LocalScale();
    // Multiplies the current scale, so calls add up: a factor of 1.5 applied twice gives 2.25.
    rect.SetLocalScale({scale.x * f.x, scale.y * f.y, scale.z});
    const engine::Vector2 pos = rect.AnchoredPosition();
    rect.SetAnchoredPosition({pos.x * f.x, pos.y * f.y});
}

}  // namespace fw
