#pragma once
// AbstractPage: a piece of a screen bound to its panel by the panel's id. It receives the panel's
// view events (open, close, parameter update, sorting update) on the panel manager's view-event
// bus under that id. A panel (AbstractPanel) is a page without a parent page.
//
// Creation sequence (once, when the component first becomes active): AutoUIInit (the "+" binding;
// a missing node writes "<object name>auto init UI failed" once), the view-event subscription
// (panel id above 0), OnUIInit. Destroy sequence (skipped while the application quits): ClosePage,
// unsubscription, BeforeDestroy, the page's loader recycled, parent page forgotten.
//
// The page's own resources load by name through its loader ("AbstractPage", made on first use);
// the loader holds them until they are released or the page is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/resources/asset.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/view_event.h"

namespace fw {

class ResLoader;

// The engine component base of all pages.
class AbstractUIElement : public engine::Behaviour {
protected:
    explicit AbstractUIElement(unsigned hooks = engine::kHookNone) : engine::Behaviour(hooks) {}
};

class AbstractPage : public AbstractUIElement {
    TOVEX_COMPONENT_TYPE()

public:
    AbstractPage() = default;

    std::int32_t uiID() const { return m_UIID; }
    void uiID(std::int32_t id) { m_UIID = id; }
    // The panel id of the panel this page belongs to.
    std::int32_t panelID() const { return GetParentPanelID(); }
    void panelID(std::int32_t id) { m_PanelID = id; }
    AbstractPage* parentPage() const { return m_ParentPage.Get(); }
    void parentPage(AbstractPage* page) { m_ParentPage = page; }
    bool hasOpen() const { return m_HasOpen; }
    // The registered name of the ui id; empty for -1 and unregistered ids.
    std::string uiName() const;

    std::int32_t GetParentPanelID() const;
    // Sends {key, args} on the manager's view-event bus under GetParentPanelID().
    void SendViewEvent(ViewEvent key, PanelArgs args = {});
    virtual void CloseSelfPanel() { SendViewEvent(ViewEvent::Action_ClosePanel); }
    void HideSelfPanel() { SendViewEvent(ViewEvent::Action_HidePanel); }
    void ShowSelfPanel() { SendViewEvent(ViewEvent::Action_ShowPanel); }

    void OpenPage();
    void ClosePage();

    // Subscribes on the global bus until the page closes.
    template <EventKey K>
    void RegisterEvent(K key, const OnEvent& callback) {
        EventBus().Register(key, callback);
        m_Subscriptions.push_back({EventKeyValue(key), callback});
    }
    template <EventKey K, class... P>
    bool SendEvent(K key, P&&... args) {
        return EventBus().Send(key, std::forward<P>(args)...);
    }
    void UnRegisterAllEvent();

    // The asset `resName`, loaded at once through the page's loader (which keeps holding it);
    // nullptr when the load fails (the loader writes its own line).
    engine::AssetPtr LoadPageRes(std::string_view resName);
    // A new sprite over the whole texture `spriteName` (pivot at its lower-left corner), loaded
    // through the page's loader; nullptr and "Not Find Sprite:<name>" when the asset is missing or
    // not a texture. Each call makes a new sprite.
    engine::SpritePtr FindSprite(std::string_view spriteName);
    // Lets the page's loader release `resName` (nothing without a loader).
    void ReleasePageRes(std::string_view resName);
    // Recycles the page's loader, releasing everything it holds; the next load makes a new one.
    void ReleaseAllGlobalRes();

protected:
    virtual void BeforeDestroy() {}
    // The "+" binding; false when a node was missing (the fields after it stay unbound).
    virtual bool AutoUIInit() { return true; }
    virtual void OnUIInit() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnSortingLayerUpdate() {}
    virtual void OnParamUpdate() {}
    virtual void OnViewEvent(ViewEvent /*e*/, EventParams /*args*/) {}

    void Awake() override;
    void OnDestroy() override;

    engine::Ref<AbstractPage> m_ParentPage;
    PanelEventLogType m_PanelEventLogType = PanelEventLogType::None;
    std::int32_t m_PanelID = -1;
    bool m_HasInitUI = false;
    bool m_HasOpen = false;
    std::int32_t m_UIID = -1;

private:
    static EnumEventSystem& EventBus();
    void OnViewEventMessage(int key, EventParams params);
    OnEvent ViewHandler();

    struct Subscription {
        int key;
        OnEvent listener;
    };
    std::vector<Subscription> m_Subscriptions;
    std::int32_t m_SubscribedKey = -1;  // the panel id the view handler listens under
    std::shared_ptr<ResLoader> m_GlobalResLoader;  // made on first use, recycled at destruction
};

}  // namespace fw
