/*
 * Converts a screen size in pixels into a canvas scale factor and links the scaler to the Canvas
 * on its own object for as long as it is enabled.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

const TypeInfo& CanvasScaler::StaticType() {
    static const TypeInfo info = TypeInfo::Make<CanvasScaler>("CanvasScaler", &Behaviour::StaticType())
                                     .Field("referenceResolution", &CanvasScaler::referenceResolution)
                                     .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                                     .Field("scaleWithScreenSize", &CanvasScaler::scaleWithScreenSize)
                                     .Field("constantScaleFactor", &CanvasScaler::constantScaleFactor);
    return info;
}

float CanvasScaler::ScaleFactorFor(Vector2 pixels) const {
    if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    // log2 has no finite result for zero or negative ratios, so degenerate sizes yield scale 1.
    if (pixels.x <= 0 || pixels.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float w = std::log2(pixels.x / referenceResolution.x);
    const float h = std::log2(pixels.y / referenceResolution.y);
    // With reference 1080x1920, match 0.5 and a 2160x1920 screen, the logs are 1 and 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(LerpUnclamped(w, h, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::OnEnable() {
    if (Canvas* c = Owner().GetComponent<Canvas>()) c->m_Scaler = this;
}

void CanvasScaler::OnDisable() {
    // The check keeps this scaler from detaching another one that has since taken the link.
    if (Canvas* c = Owner().GetComponent<Canvas>(); c && c->m_Scaler == this) c->m_Scaler.Reset();
}

}  // namespace engine
