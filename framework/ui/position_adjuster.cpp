/*
 * Places m_Root at the pointer, measures it there with a known scale and pivot, then picks the
 * final pivot and starts the pop. The bounds it checks were read once in Awake, so a later resize
 * of the carrying object is not seen.
 */
#include "framework/ui/position_adjuster.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_camera_locator.h"

namespace fw {

const engine::TypeInfo& PositionAdjuster::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<PositionAdjuster>("PositionAdjuster", &engine::Behaviour::StaticType())
            .Field("m_Root", &PositionAdjuster::m_Root)
            .Field("m_Offset", &PositionAdjuster::m_Offset)
            .Field("m_AnimTime", &PositionAdjuster::m_AnimTime)
            .Field("m_AnimEase", &PositionAdjuster::m_AnimEase)
            .Field("m_CenterVec", &PositionAdjuster::m_CenterVec);
    return info;
}

void PositionAdjuster::Awake() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform())) m_ParentRect = rect->GetRect();
}

void PositionAdjuster::AdjustPosition() {
    engine::RectTransform* root = m_Root.Get();
    if (!root) return;
    engine::Camera* camera = UICameraLocator::UICamera();
    if (!camera) {
        engine::log::Error("PositionAdjuster: no UI camera");
        return;
    }
    // A pop still running from an earlier call would go on changing the scale.
    engine::Tweens::KillTweensOf(root);
    root->SetLocalScale({1, 1, 1});
    root->SetPivot(m_CenterVec);

    const engine::Vector2 pointer = engine::Input::MousePosition();
    const engine::Vector3 screen{pointer.x, pointer.y, 0};
    const engine::Vector3 v = camera->ScreenToViewportPoint(screen);
    // A pointer at viewport (0.8, 0.3) gives pivot (1, 0), so the panel extends left and up.
    const float px = v.x > 0.5f ? 1.0f : 0.0f;
    const float py = v.y > 0.5f ? 1.0f : 0.0f;

    root->SetPosition(camera->ScreenToWorldPoint(screen));
    const engine::Vector3 local = root->LocalPosition();
    const engine::Vector3 placed{local.x + m_Offset.x, local.y + m_Offset.y, 0};
    root->SetLocalPosition(placed);

    const engine::Vector2 m = root->OffsetMin();
    const engine::Rect r = root->GetRect();
    // With a centred pivot, this is where the left edge would be at pivot 1. For an offset minimum
    // of -500, width 400 and a bound of -400, -700 lies outside, so pivot 0 opens the panel to the
    // right.
    const float pivotX = m.x - r.width / 2 < m_ParentRect.x ? 0.0f : px;
    const float pivotY = m.y - r.height / 2 < m_ParentRect.y ? 0.0f : py;
    root->SetPivot({pivotX, pivotY});
    // Set again so that the new pivot sits on the same point.
    root->SetLocalPosition(placed);

    if (m_AnimTime > 0) {
        root->SetLocalScale({0, 0, 0});
        engine::DoScale(*root, 1.0f, m_AnimTime).SetEase(m_AnimEase);
    }
}

}  // namespace fw
