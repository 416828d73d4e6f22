/*
 * Awake or a changed address leads to RequestUpdateImage, which retires the current resource, asks
 * the manager for the next one and starts its load. OnResLoadFinish then drops the retired
 * resource and, on success, shows the texture and runs the callback. Release is the single way a
 * held resource is let go, so the listener and the reference stay paired.
 */
#include "framework/ui/net_image_view.h"

#include "engine/core/scene_object.h"
#include "engine/ui/raw_image.h"
#include "framework/resources/res_mgr.h"

namespace fw {

const engine::TypeInfo& NetImageView::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<NetImageView>("NetImageView", &engine::Behaviour::StaticType())
            .Field("m_Image", &NetImageView::m_Image)
            .Field("m_PrefixKey", &NetImageView::m_PrefixKey)
            .Field("m_Url", &NetImageView::m_Url)
            .Field("m_HideWhenLoading", &NetImageView::m_HideWhenLoading);
    return info;
}

void NetImageView::Awake() {
    if (!m_Image) m_Image = Owner().GetComponent<engine::RawImage>();
    RequestUpdateImage();
}

void NetImageView::OnDestroy() {
    Release(m_Res);
    Release(m_PreRes);
}

void NetImageView::imageUrl(const std::string& url) {
    if (url == m_Url) return;
    m_Url = url;
    RequestUpdateImage();
}

void NetImageView::Release(ResPtr& res) {
    if (!res) return;
    // The member is emptied before the calls below, so if they lead back here the early return
    // prevents a second SubRef.
    ResPtr held = std::move(res);
    res.reset();
    held->UnRegisterResListener(ResListener::Bind(this, &NetImageView::OnResLoadFinish));
    held->SubRef();
}

void NetImageView::RequestUpdateImage() {
    // This slot has to be empty before the move below, which would otherwise overwrite a held
    // resource without unregistering its handler or dropping its reference.
    Release(m_PreRes);
    if (m_Res) {
        if (m_HideWhenLoading) {
            Release(m_Res);
        } else {
            m_PreRes = std::move(m_Res);
            m_Res.reset();
        }
    }
    // With no previous resource to keep on screen, the image stays disabled until a load succeeds.
    if (engine::RawImage* image = m_Image.Get(); image && !m_PreRes) image->SetEnabled(false);
    if (m_Url.empty()) return;
    ResMgr* mgr = ResMgr::S();
    if (!mgr) return;
    ResPtr res = mgr->GetRes(m_PrefixKey + m_Url, true);
    if (!res) return;  // the manager reported the unknown name
    m_Res = res;
    res->AddRef();
    // Registering before LoadAsync means that a load finishing inside that call still reaches the
    // handler.
    res->RegisterResListener(ResListener::Bind(this, &NetImageView::OnResLoadFinish));
    res->LoadAsync();
}

void NetImageView::OnResLoadFinish(bool result, IRes& res) {
    Release(m_PreRes);
    engine::RawImage* image = m_Image.Get();
    if (!image || !result) return;
    image->SetEnabled(true);
    image->SetTexture(res.asset() ? res.asset()->texture : nullptr);
    if (m_ShowCallback) m_ShowCallback();
}

}  // namespace fw
