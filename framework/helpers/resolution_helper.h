#pragma once
// ResolutionHelper: scales UI values by how much the root canvas differs from its scaler's
// reference resolution. It reads the UI root's scaler (else the scene's first one) once, when
// made; Bind points it at another. Main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class ResolutionHelper : public THostedSingleton<ResolutionHelper> {
public:
    enum class ResolutionMode { Normal = 0, KeepRatio = 1 };

    ResolutionHelper() : THostedSingleton(engine::kHookNone) {}

    void OnSingletonInit() override;
    // The scaler and the canvas rectangle on its object.
    void Bind(engine::CanvasScaler& scaler);

    // The value scaled by the canvas factors, z = 0.
    engine::Vector3 TranslateScale(engine::Vector2 value, ResolutionMode mode) const;
    // The rectangle's local scale x and y, then its anchored position, times the factors.
    void AdapterResolution(engine::RectTransform& rect, ResolutionMode mode) const;
    // (fx, fy): root canvas size / reference resolution; KeepRatio uses the smaller on both axes.
    // (1, 1) without a scaler.
    engine::Vector2 Factors(ResolutionMode mode) const;

private:
    engine::Ref<engine::CanvasScaler> m_CanvasScaler;
    engine::Ref<engine::RectTransform> m_CanvasRoot;
};

}  // namespace fw
