/*
 * Awake wires one texture from m_Config into both the camera's target and the raw image, then
 * registers with the manager, which fetches the camera through cameraRoot. OnDestroy unhooks both
 * ends and destroys the camera's object.
 */
#include "framework/ui/model_show_3d.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "framework/ui/model_show_3d_mgr.h"
#include "framework/ui/widget_field_codecs.h"

namespace fw {

const engine::TypeInfo& ModelShow3D::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<ModelShow3D>("ModelShow3D", &engine::Behaviour::StaticType())
            .Field("m_Image", &ModelShow3D::m_Image)
            .Field("m_Camera", &ModelShow3D::m_Camera)
            .Field("m_Config", &ModelShow3D::m_Config);
    return info;
}

engine::Transform* ModelShow3D::cameraRoot() const {
    engine::Camera* camera = m_Camera.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

void ModelShow3D::Awake() {
    m_RenderTexture = m_Config.Allocate();
    if (engine::Camera* camera = m_Camera.Get()) camera->targetTexture = m_RenderTexture;
    if (engine::RawImage* image = m_Image.Get()) image->SetTexture(m_RenderTexture);
    if (ModelShow3DMgr* mgr = ModelShow3DMgr::S()) mgr->AddModelShow(*this);
}

void ModelShow3D::OnDestroy() {
    // The image is cleared only while it still shows this texture, so a picture assigned to it
    // later by other code stays.
    if (engine::RawImage* image = m_Image.Get(); image && image->GetTexture() == m_RenderTexture) image->SetTexture(nullptr);
    m_RenderTexture.reset();
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->targetTexture.reset();
        // Once registered, the camera's object sits under the manager, so destroying this
        // component's own object would not take it along.
        engine::Destroy(&camera->Owner());
    }
    m_Camera = nullptr;
}

}  // namespace fw
