/*
 * Tracks which masters want one panel open and turns that into a sort index, a loaded panel and a
 * delivered open call. AddMaster and RemoveMaster edit the request list, and SelectNextMaster
 * picks the winner into m_NextMaster. OpenPanel delivers the winner's request and records it in
 * m_CurrentMaster, so equal values mean there is nothing left to deliver. LoadPanelResAsync ends
 * in OnPanelResLoadSuccess, which copies the template and binds the panel. Panel hooks and
 * listeners can destroy the panel or reset the record, so the code checks its handles again after
 * calling them.
 */
#include "framework/ui/panel_info.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/template.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/object_pool.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_tools.h"
#include "framework/util/log.h"

namespace fw {

std::shared_ptr<PanelInfo::OpenParam> PanelInfo::OpenParam::Set(std::int32_t masterID, std::int32_t sortIndexOffset,
                                                                 PanelArgs args) {
    // Acts as a factory: the object it is called on stays untouched, and the filled request comes
    // from the pool.
    std::shared_ptr<OpenParam> p = ObjectPool<OpenParam>::S().Allocate();
    p->MasterID = masterID;
    // OnCacheReset leaves SortIndexOffset alone, so a reused request depends on this assignment.
    p->SortIndexOffset = sortIndexOffset;
    p->Args = std::move(args);
    return p;
}

void PanelInfo::abstractPanel(AbstractPanel* panel) {
    m_Panel = panel;
    if (!panel) return;
    panel->panelID(m_PanelID);
    panel->uiID(m_UIID);
    // Taken while the panel is in its normal place; SetActive returns it here after parking it
    // elsewhere.
    m_DefaultPos = panel->GetTransform().LocalPosition();
}

std::int32_t PanelInfo::sortIndex() const {
    if (const AbstractPanel* p = m_Panel.Get()) {
        const std::int32_t own = p->sortIndex();
        if (own >= 1) return own;
    }
    return m_SortIndex;
}

int PanelInfo::sortOrder() const {
    const AbstractPanel* p = m_Panel.Get();
    return p ? p->sortOrder() : 0;
}

// Without a panel this gives -1, while sortOrder gives 0.
int PanelInfo::maxSortingOrder() const {
    const AbstractPanel* p = m_Panel.Get();
    return p ? p->maxSortingOrder() : -1;
}

int PanelInfo::hideMask() const {
    const AbstractPanel* p = m_Panel.Get();
    return (p && m_CustomVisibleFlag) ? p->hideMask() : 0;
}

// The record keeps its own copy so that a panel still loading gets the flag in
// OnPanelResLoadSuccess.
void PanelInfo::customVisibleFlag(bool visible) {
    m_CustomVisibleFlag = visible;
    if (AbstractPanel* p = m_Panel.Get()) p->customVisibleFlag(visible);
}

bool PanelInfo::HasLiveMaster(std::int32_t master) const {
    UIMgr* mgr = UIMgr::S();
    return mgr && mgr->FindPanelInfoByPanelID(master) != nullptr;
}

void PanelInfo::DropRequestOf(std::int32_t master) {
    for (auto it = m_OpenInfoList.rbegin(); it != m_OpenInfoList.rend(); ++it) {
        if ((*it)->MasterID != master) continue;
        std::shared_ptr<OpenParam> p = *it;
        // A reverse iterator's base() is one past its element, so the next one's base() is the
        // element itself: for the last of three entries, begin() + 2. The copy in p keeps the
        // request alive until the pool has it.
        m_OpenInfoList.erase(std::next(it).base());
        ObjectPool<OpenParam>::S().Recycle(p);
        return;
    }
}

void PanelInfo::AddMaster(std::int32_t master, std::int32_t sortIndexOffset, PanelArgs args) {
    if (master <= 0) return;
    // Dropping the old request first leaves a master with one request at most, and puts the newest
    // at the back, where it wins ties.
    DropRequestOf(master);
    m_OpenInfoList.push_back(OpenParam().Set(master, sortIndexOffset, std::move(args)));
    SelectNextMaster();
}

void PanelInfo::SelectNextMaster() {
    // Clearing m_CurrentMaster as well makes OpenPanel deliver again even when the same master
    // wins.
    m_NextMaster = m_CurrentMaster = -1;
    std::int32_t best = -1;
    OpenParam* chosen = nullptr;
    UIMgr* mgr = UIMgr::S();
    // Runs from the back, so erasing entry i does not shift the entries still to be visited.
    for (int i = static_cast<int>(m_OpenInfoList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_OpenInfoList.size())) continue;
        OpenParam* request = m_OpenInfoList[static_cast<std::size_t>(i)].get();
        PanelInfo* master = mgr ? mgr->FindPanelInfoByPanelID(request->MasterID) : nullptr;
        // A master without a record can no longer hold the panel open, so its request is dropped
        // here.
        if (!master) {
            std::shared_ptr<OpenParam> dropped = m_OpenInfoList[static_cast<std::size_t>(i)];
            m_OpenInfoList.erase(m_OpenInfoList.begin() + i);
            ObjectPool<OpenParam>::S().Recycle(dropped);
            continue;
        }
        const std::int32_t index = master->sortIndex();
        // The strict comparison lets the newest request win a tie: with two masters at 5, the
        // later one is seen first and the other 5 does not replace it. A master at -1 is not
        // chosen.
        if (index > best) {
            best = index;
            m_NextMaster = request->MasterID;
            chosen = request;
        }
    }
    // A master at 10 with offset 2 gives 12. For a panel that is its own master, best already is
    // its own index, so adding the offset would raise it on each pass: 12, 14, 16.
    if (chosen && chosen->MasterID != m_PanelID) best += chosen->SortIndexOffset;
    m_SortIndex = best;
}

void PanelInfo::RemoveMaster(std::int32_t panelID) {
    if (panelID < 1) return;
    const bool wasNext = panelID == m_NextMaster;
    // Removing the panel's own id also drops the winning master's request. If panel 7 was won by
    // master 3, RemoveMaster(7) drops both requests and the rest compete again. This must come
    // before SelectNextMaster, which overwrites m_NextMaster.
    if (panelID == m_PanelID && m_NextMaster > 0 && m_NextMaster != m_PanelID) DropRequestOf(m_NextMaster);
    DropRequestOf(panelID);
    // Removing a losing master skips the new selection, which would reset m_CurrentMaster and
    // cause a second delivery.
    if (wasNext || panelID == m_PanelID) SelectNextMaster();
}

// The pointer belongs to the list entry; don't keep it across a call that may change the list.
PanelInfo::OpenParam* PanelInfo::GetOpenInfo(std::int32_t master) const {
    for (auto it = m_OpenInfoList.rbegin(); it != m_OpenInfoList.rend(); ++it) {
        if ((*it)->MasterID == master) return it->get();
    }
    return nullptr;
}

void PanelInfo::AddOpenCallback(PanelCallback listener) {
    if (!listener) return;
    if (AbstractPanel* p = m_Panel.Get()) listener(p);
    else m_OpenListeners.push_back(std::move(listener));
}

void PanelInfo::CallOpenCallbck(AbstractPanel* panel) {
    std::vector<PanelCallback> listeners;
    // The swap empties the member first, so a listener that adds callbacks or resets the record
    // cannot disturb the loop.
    listeners.swap(m_OpenListeners);
    for (auto& l : listeners) l(panel);
}

void PanelInfo::OpenPanel() {
    if (m_NextMaster == m_CurrentMaster) return;
    if (m_NextMaster < 0) {
        m_CurrentMaster = m_NextMaster;
        return;
    }
    AbstractPanel* panel = m_Panel.Get();
    // Returns with m_CurrentMaster unchanged, so a later call tries again once the panel is
    // active.
    if (!panel || !panel->Owner().ActiveSelf()) return;
    // Set before any callback runs, so a nested OpenPanel returns at the first check instead of
    // delivering twice.
    m_CurrentMaster = m_NextMaster;
    OpenParam* request = GetOpenInfo(m_NextMaster);
    if (!request) {
        m_NextMaster = m_CurrentMaster = -1;
        return;
    }
    // Callbacks may close this record (which resets it): keep what the delivery needs.
    const PanelArgs args = request->Args;
    const std::int32_t id = m_PanelID;
    engine::Ref<AbstractPanel> alive(panel);
    CallOpenCallbck(panel);
    // Stops if a callback destroyed the panel, gave the record another id or bound it to a
    // different panel.
    if (!alive || m_PanelID != id || m_Panel.Get() != panel) return;
    panel->OnPanelOpen(false, args);
    if (alive) Log::Log_FrameWork("打开界面: " + panel->Owner().Name());
}

void PanelInfo::ClosePanel(bool destroy) {
    AbstractPanel* panel = m_Panel.Get();
    if (!panel) return;
    engine::Ref<AbstractPanel> alive(panel);
    panel->OnPanelClose(false);
    // OnPanelClose may itself destroy the panel, which must then not be touched again.
    if (!alive) {
        m_Panel.Reset();
        return;
    }
    if (destroy) {
        engine::Destroy(&panel->Owner());
        m_Panel.Reset();
    } else {
        SetActive(false, false);
    }
}

void PanelInfo::LoadPanelResAsync() {
    if (m_PanelState != ePanelState::UnInit) return;
    // Set before the load starts, because the callback can run at once for a loaded template and
    // move the state on to Ready.
    m_PanelState = ePanelState::Loading;
    const UIData* data = UIDataTable::Get(m_UIID);
    if (!data) return;
    if (!m_ResLoader) m_ResLoader = ResLoader::Allocate("PanelInfo");
    // The callback is registered through the record's loader, which the record recycles when it
    // is pooled: the callback never outlives the record.
    PanelInfo* self = this;
    LoadPanelTemplateAsync(*m_ResLoader, data->name(), [self](std::shared_ptr<engine::Template> prototype) {
        self->OnPanelResLoadSuccess(std::move(prototype));
    });
}

void PanelInfo::OnPanelResLoadSuccess(std::shared_ptr<engine::Template> prototype) {
    UIMgr* mgr = UIMgr::S();
    if (!mgr) return;
    // Looks up the manager's shared pointer to this record, which FailLoad needs. A record in
    // neither list is no longer in use, and the result is ignored.
    std::shared_ptr<PanelInfo> self;
    for (const auto& info : mgr->m_CachedPanelList)
        if (info.get() == this) self = info;
    if (const auto it = mgr->m_ActivePanelInfoMap.find(m_PanelID); it != mgr->m_ActivePanelInfoMap.end() && it->second.get() == this)
        self = it->second;
    if (!self) return;
    // All requests went away during the load. Going back to UnInit lets a later open start a new
    // load.
    if (m_NextMaster < 0) {
        Log::i("PanelInfo Already Close\uFF0CBut Still Call OnPanelResLoadSuccess");
        m_PanelState = ePanelState::UnInit;
        return;
    }
    const UIData* data = UIDataTable::Get(m_UIID);
    const std::string name = data ? data->name() : std::string();
    UIRoot* root = mgr->uiRoot();
    if (!prototype || !prototype->Prototype() || !root) {
        engine::log::Error("Failed to Load UI Template:{} Path:{}", m_UIID, name);
        mgr->FailLoad(self);
        return;
    }
    m_PanelState = ePanelState::Ready;
    engine::SceneObject* copy = prototype->Instantiate(root->hideRoot(), false);
    if (!copy) {
        engine::log::Error("Failed to Load UI Template:{} Path:{}", m_UIID, name);
        mgr->FailLoad(self);
        return;
    }
    // The copy stays inactive until SetActive shows it, and OpenPanel delivers nothing before
    // that.
    copy->SetActive(false);
    UIHelper::AttachUI(copy, root->panelRoot());
    AbstractPanel* panel = copy->GetComponent<AbstractPanel>();
    if (!panel) {
        engine::log::Error("Not Find Panel Class In Template For Panel:{}", m_UIID);
        engine::DestroyImmediate(copy);
        mgr->FailLoad(self);
        return;
    }
    panel->customVisibleFlag(m_CustomVisibleFlag);
    // Must follow AttachUI, since binding stores the current local position as the default one.
    abstractPanel(panel);
    mgr->SetPanelSortingOrderDirty();
}

void PanelInfo::SetActive(bool visible, bool interactive) {
    AbstractPanel* panel = m_Panel.Get();
    if (!panel) return;
    // The custom flag overrides the caller: SetActive(true, true) with the flag off gives
    // UnVisible.
    const bool shown = visible && panel->customVisibleFlag();
    const ePanelState state =
        shown ? (interactive ? ePanelState::Interactive : ePanelState::OnlyVisible) : ePanelState::UnVisible;
    // An unchanged state is applied again only after SetStateDirty.
    if (state == m_PanelState && !m_IsStateDirty) return;
    m_PanelState = state;
    m_IsStateDirty = false;
    UIMgr* mgr = UIMgr::S();
    UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    engine::SceneObject& go = panel->Owner();
    engine::Ref<AbstractPanel> alive(panel);
    if (shown) {
        if (!go.ActiveSelf()) go.SetActive(true);
        // Activation can run code that destroys the panel.
        if (!alive) return;
        UITools::SetSceneObjectLayer(go, UIMgr::kShownLayer);
        UITools::SetGraphicRaycasterState(go, interactive);
        // The position still names the parking place here, so it must be released before the
        // default position is restored.
        if (root) root->ReleaseFreePos(go.GetTransform().LocalPosition());
        go.GetTransform().SetLocalPosition(m_DefaultPos);
        panel->OnBecomeVisible();
    } else {
        // A panel that was never activated takes no parking place and gets no OnBecomeHide. An
        // active one is hidden by layer and position and stays active.
        if (!go.ActiveSelf()) return;
        UITools::SetSceneObjectLayer(go, UIMgr::kHiddenLayer);
        if (root) go.GetTransform().SetLocalPosition(root->RequireNextFreePos());
        panel->OnBecomeHide();
    }
}

void PanelInfo::SetSortingOrderDirty() {
    if (AbstractPanel* p = m_Panel.Get()) p->SetSortingOrderDirty();
}

void PanelInfo::SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder) {
    if (AbstractPanel* p = m_Panel.Get()) p->SetSiblingIndexAndSortingOrder(siblingIndex, sortingOrder);
}

// Drops only the handle to the panel; its scene object is not destroyed here.
void PanelInfo::OnCacheReset() {
    m_Panel.Reset();
    m_PanelState = ePanelState::UnInit;
    m_NextMaster = m_PanelID = m_UIID = m_SortIndex = -1;
    m_OpenListeners.clear();
    m_CustomVisibleFlag = true;
    if (m_ResLoader) {
        m_ResLoader->Recycle2Cache();
        m_ResLoader.reset();
    }
    m_OpenInfoList.clear();
}

}  // namespace fw
