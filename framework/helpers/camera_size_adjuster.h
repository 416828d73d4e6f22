#pragma once
// CameraSizeAdjuster: sets an orthographic camera's size so that a reference resolution (pixels,
// at referencePixelsPerUnit pixels per unit) fits the screen by height or by width, once, when the
// component is created. The camera is m_Camera, else the camera on the same object.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace fw {

class CameraSizeAdjuster : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    enum class MatchMode { Width = 0, Height = 1 };

    CameraSizeAdjuster() : engine::Behaviour(engine::kHookNone) {}

    engine::Vector2 m_ReferenceResolution{};
    MatchMode m_MatchMode = MatchMode::Height;
    bool m_NeedFit = true;
    float m_ReferencePixelsPerUnit = 100;
    engine::Ref<engine::Camera> m_Camera;

    // Sets the camera's size for the current screen. Without a camera, or with a reference
    // resolution or pixels per unit that are not positive, the camera is left alone.
    void Adjust();
    // The size for a screen of `width` x `height` pixels.
    float SizeFor(float width, float height) const;

protected:
    void Awake() override;

private:
    int MatchModeField() const { return static_cast<int>(m_MatchMode); }
    void SetMatchModeField(int mode) { m_MatchMode = mode == 0 ? MatchMode::Width : MatchMode::Height; }
};

}  // namespace fw
