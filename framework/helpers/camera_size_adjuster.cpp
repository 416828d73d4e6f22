/*
 * Sets a camera's orthographic size, half the visible height in world units, from the screen and a
 * reference resolution. Awake settles which camera to use, Adjust checks the inputs and SizeFor
 * does the arithmetic.
 */
#include "framework/helpers/camera_size_adjuster.h"

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

namespace fw {

const engine::TypeInfo& CameraSizeAdjuster::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<CameraSizeAdjuster>("CameraSizeAdjuster", &engine::Behaviour::StaticType())
            .Field("m_ReferenceResolution", &CameraSizeAdjuster::m_ReferenceResolution)
            .Property("m_MatchMode", &CameraSizeAdjuster::MatchModeField, &CameraSizeAdjuster::SetMatchModeField)
            .Field("m_NeedFit", &CameraSizeAdjuster::m_NeedFit)
            .Field("m_ReferencePixelsPerUnit", &CameraSizeAdjuster::m_ReferencePixelsPerUnit)
            .Field("m_Camera", &CameraSizeAdjuster::m_Camera);
    return info;
}

void CameraSizeAdjuster::Awake() {
    // A camera assigned beforehand wins over the one on the same object.
    if (!m_Camera) m_Camera = Owner().GetComponent<engine::Camera>();
    Adjust();
}

float CameraSizeAdjuster::SizeFor(float width, float height) const {
    const float p = m_ReferencePixelsPerUnit;
    const float a = width / height;
    const float rx = m_ReferenceResolution.x / p;
    const float ry = m_ReferenceResolution.y / p;
    if (m_MatchMode == MatchMode::Height) {
        float size = ry * 0.5f;
        // Widens the view until the reference width fits: 1920x1080 at 100 pixels per unit on a
        // 1024x768 screen raises 5.4 to 7.2.
        if (m_NeedFit && size * 2 * a < rx) size = rx / (a * 2);
        return size;
    }
    // Equals screen height / (2 * p): 768 gives 3.84, which the fit below raises to 5.4.
    float size = width / (a * p * 2);
    if (m_NeedFit && size * 2 < ry) size = ry * 0.5f;
    return size;
}

void CameraSizeAdjuster::Adjust() {
    engine::Camera* camera = m_Camera.Get();
    const engine::Screen& screen = engine::GetScreen();
    // Written as !(x > 0) so that NaN is refused too; the camera then keeps its size.
    if (!camera || !(m_ReferenceResolution.x > 0) || !(m_ReferenceResolution.y > 0) || !(m_ReferencePixelsPerUnit > 0) ||
        screen.Width() <= 0 || screen.Height() <= 0) {
        return;
    }
    camera->orthographicSize = SizeFor(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
}

}  // namespace fw
