/*
 * Parents each show's camera to the manager's object and spaces the cameras along x by a running
 * count.
 */
#include "framework/ui/model_show_3d_mgr.h"

#include "engine/core/scene_object.h"
#include "framework/ui/model_show_3d.h"
#include "framework/ui/ui_tools.h"

namespace fw {

void ModelShow3DMgr::AddModelShow(ModelShow3D& show) {
    engine::Transform* camera = show.cameraRoot();
    if (!camera) return;
    camera->Owner().SetParent(&Owner(), true);
    camera->SetLocalPosition(RequestNextPosition());
    camera->SetLocalScale({1, 1, 1});
    UITools::SetSceneObjectLayer(Owner(), kModelShowLayer);
}

engine::Vector3 ModelShow3DMgr::RequestNextPosition() {
    // The new camera is already parented here, so one child means it is alone: with m_OffsetX 100
    // it gets x = 100, and the next one 200.
    m_NextCount = Owner().ChildCount() == 1 ? 1 : m_NextCount + 1;
    return {static_cast<float>(m_OffsetX * m_NextCount), 0, 0};
}

}  // namespace fw
