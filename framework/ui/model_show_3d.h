#pragma once
// ModelShow3D: a preview of a model: its camera draws into a render texture of its own, shown by
// a raw image. The camera is placed by ModelShow3DMgr, apart from every other preview camera.
// The component owns the texture and the camera's object from creation to destruction.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "framework/helpers/render_texture_config.h"

namespace engine {
class Camera;
class RawImage;
class Transform;
}  // namespace engine

namespace fw {

class ModelShow3D : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    ModelShow3D() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RawImage> m_Image;
    engine::Ref<engine::Camera> m_Camera;
    RenderTextureConfig m_Config;

    // The camera's transform; nullptr without a camera.
    engine::Transform* cameraRoot() const;
    const engine::TexturePtr& renderTexture() const { return m_RenderTexture; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TexturePtr m_RenderTexture;
};

}  // namespace fw
