#pragma once
// CaptureHelperTester: a demonstration component that, once created, captures what the UI camera
// sees (no file saved) and shows the picture on m_Image. The captured texture is the component's
// (m_Tex) until it is destroyed; a capture still running then ends without calling back.
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace engine {
class RawImage;
}

namespace fw {

class CaptureHelperTester : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    CaptureHelperTester() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RawImage> m_Image;  // set in the scene

    const engine::TexturePtr& texture() const { return m_Tex; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TexturePtr m_Tex;
};

}  // namespace fw
