/*
 * Loads a texture by name in the background and puts it on a raw image when it arrives.
 * LoadTexture clears the image, releases the previous resources, records the name and queues the
 * load; OnResLoadFinish shows the result only if that name is still current. The sprite setter
 * bypasses loading and writes to the image directly.
 */
#include "framework/ui/async_texture.h"

#include "engine/core/scene_object.h"
#include "engine/ui/raw_image.h"
#include "framework/resources/ires.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

const engine::TypeInfo& AsyncTexture::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<AsyncTexture>("AsyncTexture", &engine::Behaviour::StaticType())
            .Field("m_RawImage", &AsyncTexture::m_RawImage)
            .Field("m_TexturePath", &AsyncTexture::m_TexturePath)
            .Field("m_AutoHide", &AsyncTexture::m_AutoHide);
    return info;
}

void AsyncTexture::Awake() {
    if (!m_RawImage) m_RawImage = Owner().GetComponent<engine::RawImage>();
    // Calls LoadTexture directly, since the texturePath setter would see an equal name and return.
    LoadTexture(m_TexturePath);
}

void AsyncTexture::OnDestroy() {
    if (m_ResLoader) m_ResLoader->Recycle2Cache();
    m_ResLoader.reset();
}

void AsyncTexture::texturePath(const std::string& path) {
    if (path == m_TexturePath) return;
    LoadTexture(path);
}

void AsyncTexture::LoadTexture(const std::string& path) {
    engine::RawImage* image = m_RawImage.Get();
    if (!image) return;
    image->SetTexture(nullptr);
    if (m_AutoHide) image->SetEnabled(false);
    if (m_ResLoader) m_ResLoader->ReleaseAllRes();
    // The name must be stored before loading starts, because the finish callback compares against
    // it. An empty name stops here, with the image already cleared.
    m_TexturePath = path;
    if (path.empty()) return;
    if (!m_ResLoader) m_ResLoader = ResLoader::Allocate("AyncTexture");
    m_ResLoader->Add2Load(path, ResListener::Bind(this, &AsyncTexture::OnResLoadFinish), true);
    m_ResLoader->LoadAsync();
}

void AsyncTexture::OnResLoadFinish(bool result, IRes& res) {
    // If "a" is requested and then "b", a late finish of "a" no longer matches m_TexturePath and
    // is dropped. A failed load also leaves the image cleared.
    if (!result || res.name() != m_TexturePath || !res.asset()) return;
    engine::RawImage* image = m_RawImage.Get();
    if (!image) return;
    image->SetTexture(res.asset()->texture);
    image->SetEnabled(true);
}

void AsyncTexture::sprite(const engine::SpritePtr& sprite) {
    engine::RawImage* image = m_RawImage.Get();
    if (!image) return;
    if (sprite) {
        image->SetTexture(sprite->GetTexture());
        image->SetEnabled(true);
    } else {
        image->SetTexture(nullptr);
        image->SetEnabled(false);
    }
}

}  // namespace fw
