#pragma once
// AsyncTexture: shows on a raw image the texture loaded asynchronously under a resource name.
// Of several quick changes of the name only the last one's picture is shown, whichever load ends
// first. The component owns one pooled loader from its first load to its destruction.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class RawImage;
}

namespace fw {

class IRes;
class ResLoader;

class AsyncTexture : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    AsyncTexture() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RawImage> m_RawImage;  // taken from the same object when unset
    std::string m_TexturePath;                 // resource name loaded at creation
    bool m_AutoHide = true;                    // hide the raw image while nothing is shown

    const std::string& texturePath() const { return m_TexturePath; }
    // A different value loads it.
    void texturePath(const std::string& path);
    void LoadTexture(const std::string& path);
    // Shows the sprite's texture and enables the raw image; none clears and disables it.
    void sprite(const engine::SpritePtr& sprite);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnResLoadFinish(bool result, IRes& res);
    std::shared_ptr<ResLoader> m_ResLoader;
};

}  // namespace fw
