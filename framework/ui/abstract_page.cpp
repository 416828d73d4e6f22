/*
 * Drives a UI page through its life by events on the UI manager's bus. Awake registers the page
 * under the panel id of its topmost ancestor, so a panel and its nested pages listen on one key,
 * and OnViewEventMessage turns each event into an open, close or update step. The open flag pairs
 * the open and close steps, and OnDestroy closes a page that is still open before releasing what
 * it holds.
 */
#include "framework/ui/abstract_page.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/resources/res_loader.h"
#include "framework/ui/ui_data_table.h"
#include "framework/util/log.h"
#include "framework/ui/ui_mgr.h"

namespace fw {

const engine::TypeInfo& AbstractPage::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<AbstractPage>("AbstractPage", &engine::Behaviour::StaticType())
            .Field("m_ParentPage", &AbstractPage::m_ParentPage)
            .Field("m_PanelEventLogType", &AbstractPage::m_PanelEventLogType);
    return info;
}

std::string AbstractPage::uiName() const { return UIDataTable::uiName(m_UIID); }

// Climbs to the page without a parent, so a page inside a tab inside a panel gives the panel's id.
// The parent links must form no cycle, or the climb never ends.
std::int32_t AbstractPage::GetParentPanelID() const {
    const AbstractPage* page = this;
    while (const AbstractPage* parent = page->m_ParentPage.Get()) page = parent;
    return page->m_PanelID;
}

EnumEventSystem& AbstractPage::EventBus() { return TSingleton<EnumEventSystem>::S(); }

OnEvent AbstractPage::ViewHandler() { return BindDelegate<void(int, EventParams)>(this, &AbstractPage::OnViewEventMessage); }

void AbstractPage::SendViewEvent(ViewEvent key, PanelArgs args) {
    UIMgr* mgr = UIMgr::S();
    if (!mgr) return;
    mgr->uiEventSystem().Send(GetParentPanelID(), key, std::move(args));
}

void AbstractPage::Awake() {
    // A second run would register the handler again.
    if (m_HasInitUI) return;
    m_HasInitUI = true;
    if (!AutoUIInit()) engine::log::Error("{}auto init UI failed", Owner().Name());
    const std::int32_t id = GetParentPanelID();
    if (id > 0) {
        if (UIMgr* mgr = UIMgr::S()) {
            mgr->uiEventSystem().Register(id, ViewHandler());
            // Kept so that OnDestroy unregisters with the key used here, even if the parent link
            // or panel id has changed since.
            m_SubscribedKey = id;
        }
    }
    OnUIInit();
}

void AbstractPage::OnViewEventMessage(int /*key*/, EventParams params) {
    if (params.empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so messages
    // that do not start with a ViewEvent are ignored.
    const auto* e = std::any_cast<ViewEvent>(&params[0]);
    if (!e) return;
    switch (*e) {
    case ViewEvent::OnPanelOpen: OpenPage(); break;
    case ViewEvent::OnPanelClose: ClosePage(); break;
    case ViewEvent::OnParamUpdate: OnParamUpdate(); break;
    case ViewEvent::OnSortingLayerUpdate: OnSortingLayerUpdate(); break;
    default: break;
    }
    // Runs for unlisted events too, after the built-in step. A message of event, a, b reaches the
    // hook as the event with the arguments a and b.
    OnViewEvent(*e, params.subspan(1));
}

void AbstractPage::OpenPage() {
    if (m_HasOpen) return;
    // Set before OnOpen, so an open event sent from inside it does not open the page twice.
    m_HasOpen = true;
    OnOpen();
    // Only the topmost page logs, so a panel with three nested pages writes one open entry.
    if (!m_ParentPage.Get()) {
        if (UIMgr* mgr = UIMgr::S()) mgr->LogPanelOpen(uiName(), m_PanelEventLogType);
    }
}

void AbstractPage::ClosePage() {
    if (!m_HasOpen) return;
    m_HasOpen = false;
    // The page's bus listeners go before OnClose, so events sent from there no longer reach them.
    UnRegisterAllEvent();
    OnClose();
    if (!m_ParentPage.Get()) {
        if (UIMgr* mgr = UIMgr::S()) mgr->LogPanelClose(uiName(), m_PanelEventLogType);
    }
}

void AbstractPage::UnRegisterAllEvent() {
    if (m_Subscriptions.empty()) return;
    EnumEventSystem& bus = EventBus();
    for (auto it = m_Subscriptions.rbegin(); it != m_Subscriptions.rend(); ++it) bus.UnRegister(it->key, it->listener);
    m_Subscriptions.clear();
}

void AbstractPage::OnDestroy() {
    // At application quit the whole teardown is skipped, including OnClose and BeforeDestroy.
    if (HostedSingleton::isApplicationQuit()) return;
    ClosePage();
    if (m_SubscribedKey > 0) {
        if (UIMgr* mgr = UIMgr::S()) mgr->uiEventSystem().UnRegister(m_SubscribedKey, ViewHandler());
        m_SubscribedKey = -1;
    }
    BeforeDestroy();
    // Released after OnClose and BeforeDestroy, so both hooks can still use the page's loaded
    // resources.
    ReleaseAllGlobalRes();
    // Cleared last, because ClosePage reads the parent link to decide whether to log.
    m_ParentPage.Reset();
}

engine::AssetPtr AbstractPage::LoadPageRes(std::string_view resName) {
    // Made on the first load; a page that loads nothing has no loader, hence the null checks in
    // the release methods.
    if (!m_GlobalResLoader) m_GlobalResLoader = ResLoader::Allocate("AbstractPage");
    return m_GlobalResLoader->LoadSync(resName);
}

engine::SpritePtr AbstractPage::FindSprite(std::string_view spriteName) {
    const engine::AssetPtr asset = LoadPageRes(spriteName);
    const engine::TexturePtr texture = asset ? asset->texture : nullptr;
    if (!texture) {
        Log::e("Not Find Sprite:" + std::string(spriteName));
        return nullptr;
    }
    // The sprite covers the full texture: 64 by 32 pixels give the rectangle 0, 0, 64, 32.
    const engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return engine::Sprite::Create(texture, whole, {0, 0});
}

void AbstractPage::ReleasePageRes(std::string_view resName) {
    if (m_GlobalResLoader) m_GlobalResLoader->ReleaseRes(resName);
}

void AbstractPage::ReleaseAllGlobalRes() {
    if (!m_GlobalResLoader) return;
    m_GlobalResLoader->Recycle2Cache();
    m_GlobalResLoader.reset();
}

}  // namespace fw
