#include "framework/ui/model_show_3d_mgr.h"

#include "engine/core/scene_object.h"
#include "framework/ui/model_show_3d.h"

namespace fw {
namespace {

void SetLayerRecursively(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace

void ModelShow3DMgr::AddModelShow(ModelShow3D& show) {
    engine::Transform* camera = show.cameraRoot();
    if (!camera) return;
    camera->Owner().SetParent(&Owner(), true);
    camera->SetLocalPosition(RequestNextPosition());
    camera->SetLocalScale({1, 1, 1});
    SetLayerRecursively(Owner(), kModelShowLayer);
}

engine::Vector3 ModelShow3DMgr::RequestNextPosition() {
    m_NextCount = Owner().ChildCount() == 1 ? 1 : m_NextCount + 1;
    return {static_cast<float>(m_OffsetX * m_NextCount), 0, 0};
}

}  // namespace fw
