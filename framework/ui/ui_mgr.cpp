/*
 * Opens, orders, shows and closes UI panels through shared records. An open takes a record from
 * the cache, the active list or the pool, gives it a master and either marks a re-sort or starts
 * loading; the re-sort later sorts the records, numbers them, sets visibility and calls OpenPanel
 * on them. A record stays open while it has a master, which is its own panel id for a plain open
 * or another panel's id for a dependent one. The active list and map hold the same records and
 * must change together. Callbacks may re-enter the manager, so the code looks records up again by
 * id and checks indexes again after such calls. Dialogs of the Normal type also pass through a
 * queue that shows one at a time.
 */
#include "framework/ui/ui_mgr.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/template.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/key_code_event_info.h"
#include "framework/runtime/object_pool.h"
#include "framework/ui/panel_template_source.h"

namespace fw {
namespace {

constexpr int kSpareRecords = 10;
constexpr int kSpareRequests = 20;

// Returns the first UIRoot found under an active top-level object, in the order the scene lists
// them. With no current runtime it returns null, and the caller falls back to the template.
UIRoot* FindRootInScene() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return nullptr;
    for (const auto& root : runtime->ActiveScene().Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        if (UIRoot* r = root->GetComponentInChildren<UIRoot>(false)) return r;
    }
    return nullptr;
}

}  // namespace

// Two hooks give two re-sort points per frame, so changes marked after this Update has run can
// still be applied in LateUpdate.
UIMgr::UIMgr() : THostedSingleton(engine::kHookUpdate | engine::kHookLateUpdate) {
    m_UIEventSystem = std::make_shared<EnumEventSystem>();
}

UIMgr::~UIMgr() = default;

void UIMgr::OnSingletonInit() {
    // A root already in the scene wins over the template, which avoids a second one. If neither
    // yields a root, initialisation still goes on, and opens are refused later by RootReady.
    if (!m_UIRoot.Get()) {
        UIRoot* root = FindRootInScene();
        if (!root) {
            if (std::shared_ptr<engine::Template> t = LoadUIRootTemplate()) {
                if (engine::SceneObject* copy = t->Instantiate(nullptr, false)) root = copy->GetComponent<UIRoot>();
            }
        }
        m_UIRoot = root;
        if (!root) engine::log::Error("Error:UIRoot Is Null.");
    }
    ObjectPool<PanelInfo>::S().maxCacheCount(kSpareRecords);
    ObjectPool<PanelInfo::OpenParam>::S().maxCacheCount(kSpareRequests);
    // The flag keeps a repeated init from registering the handler twice, as OnDestroy unregisters
    // it only once.
    if (!m_BackKeySubscribed) {
        m_BackKeySubscribed = TSingleton<EnumEventSystem>::S().Register(
            EngineEventID::BackKeyDown, BindDelegate<void(int, EventParams)>(this, &UIMgr::OnBackKeyDownEvent));
    }
}

void UIMgr::OnDestroy() {
    if (m_BackKeySubscribed) {
        // The delegate is built again rather than stored, so object and method must stay the same
        // as in OnSingletonInit.
        TSingleton<EnumEventSystem>::S().UnRegister(
            EngineEventID::BackKeyDown, BindDelegate<void(int, EventParams)>(this, &UIMgr::OnBackKeyDownEvent));
        m_BackKeySubscribed = false;
    }
    // Records still held (open or cached) are returned; their panels go with the scene.
    for (auto& info : m_ActivePanelInfoList) info->OnCacheReset();
    for (auto& info : m_CachedPanelList) info->OnCacheReset();
    m_ActivePanelInfoList.clear();
    m_ActivePanelInfoMap.clear();
    m_CachedPanelList.clear();
}

bool UIMgr::RootReady(const char* /*what*/) const {
    if (m_UIRoot.Get()) return true;
    engine::log::Error("Error:UIRoot Is Null.");
    return false;
}

// ---------------------------------------------------------------- records

PanelInfo* UIMgr::GetPanelFromActive(std::int32_t uiID) const {
    // Walking from the back finds the top-most instance after a re-sort. Until then a new record
    // sits at the end whatever its sort index, so the newest is found first.
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) {
        if ((*it)->uiID() == uiID) return it->get();
    }
    return nullptr;
}

PanelInfo* UIMgr::FindPanelInfoByPanelID(std::int32_t panelID) const {
    auto it = m_ActivePanelInfoMap.find(panelID);
    return it == m_ActivePanelInfoMap.end() ? nullptr : it->second.get();
}

// Counts open and kept records together. ClosePanelInfo relies on the closing record still being
// in the active list, and so being counted.
int UIMgr::GetActiveAndCachedUICount(std::int32_t uiID) const {
    auto count = [uiID](const auto& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [uiID](const auto& i) { return i->uiID() == uiID; }));
    };
    return count(m_ActivePanelInfoList) + count(m_CachedPanelList);
}

// Takes the most recently kept record of this id. The local shared_ptr keeps it alive once the
// cache entry is erased.
std::shared_ptr<PanelInfo> UIMgr::GetPanelFromCache(std::int32_t uiID, bool remove) {
    for (int i = static_cast<int>(m_CachedPanelList.size()) - 1; i >= 0; --i) {
        std::shared_ptr<PanelInfo> info = m_CachedPanelList[static_cast<std::size_t>(i)];
        if (info->uiID() != uiID) continue;
        if (remove) m_CachedPanelList.erase(m_CachedPanelList.begin() + i);
        return info;
    }
    return nullptr;
}

// The only place that adds to the active list and map. The change flag also makes a running
// ReSortPanel start over, so the new record gets sorted.
void UIMgr::AddPanelInfo(const std::shared_ptr<PanelInfo>& info) {
    if (m_ActivePanelInfoMap.count(info->panelID())) {
        engine::log::Error("Already Add Panel to Mgr.");
        return;
    }
    m_ActivePanelInfoList.push_back(info);
    m_ActivePanelInfoMap[info->panelID()] = info;
    m_IsPanelInfoListChange = true;
}

// Matches the object as well as the id, so a different record under the same id is not removed.
// The caller must hold its own shared_ptr, because both containers drop theirs here, and must set
// m_IsPanelInfoListChange itself.
bool UIMgr::RemovePanelInfo(const PanelInfo& info) {
    auto it = m_ActivePanelInfoMap.find(info.panelID());
    if (it == m_ActivePanelInfoMap.end() || it->second.get() != &info) {
        Log::w("Already Remove Panel:" + std::to_string(info.uiID()));
        return false;
    }
    m_ActivePanelInfoMap.erase(it);
    std::erase_if(m_ActivePanelInfoList, [&info](const auto& i) { return i.get() == &info; });
    return true;
}

void UIMgr::Recycle(const std::shared_ptr<PanelInfo>& info) { ObjectPool<PanelInfo>::S().Recycle(info); }

std::shared_ptr<PanelInfo> UIMgr::LoadPanelInfo(std::int32_t uiID) {
    const UIData* data = UIDataTable::Get(uiID);
    if (!data) {
        engine::log::Error("Failed to OpenPanel, Not Find UIData for UIID:{}, Please Register In UI DataTable!", uiID);
        return nullptr;
    }
    // The cached record is tried first and leaves the cache at once, so a record is never in both
    // lists. It keeps its old panel id, since Set runs only for records from the pool.
    std::shared_ptr<PanelInfo> info = GetPanelFromCache(uiID, true);
    if (!info && data->isSingleton()) {
        for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) {
            // An open singleton is returned as it stands, without AddPanelInfo, which would reject
            // its panel id as a duplicate. The caller then adds a master to the existing record.
            if ((*it)->uiID() == uiID) return *it;
        }
    }
    if (!info) {
        info = ObjectPool<PanelInfo>::S().Allocate();
        // Ids start at 1 because the counter is raised before use. The closing code relies on
        // this: a nextMaster below 1 means that nobody holds the record.
        info->Set(uiID, ++m_NextPanelID);
    }
    AddPanelInfo(info);
    return info;
}

// ---------------------------------------------------------------- opening

AbstractPanel* UIMgr::OpenPanelById(std::int32_t uiID, PanelType panelType, PanelCallback listener, PanelArgs args) {
    if (!RootReady("open")) {
        if (listener) listener(nullptr);
        return nullptr;
    }
    std::shared_ptr<PanelInfo> info = LoadPanelInfo(uiID);
    if (!info) return nullptr;
    // Copied now because the load below may fail at once and recycle the record; the id is then
    // the way to tell whether it is still open.
    const std::int32_t panelID = info->panelID();
    info->sortIndex(m_UIRoot->RequireNextPanelSortingOrder(panelType));
    // The panel becomes its own master, so it stays open until ClosePanelInfo removes that entry.
    info->AddMaster(panelID, 0, std::move(args));
    // A ready panel needs only a re-sort to be shown. Otherwise its resources are loaded first.
    if (info->isReady()) SetPanelSortingOrderDirty();
    else info->LoadPanelResAsync();
    if (FindPanelInfoByPanelID(panelID) != info.get()) {
        // The load failed at once and closed the record.
        if (listener) listener(nullptr);
        return nullptr;
    }
    // Added after the load starts, so an immediate failure in FailLoad does not reach this
    // listener; the branch above tells it instead, and it hears once.
    info->AddOpenCallback(std::move(listener));
    return info->abstractPanel();
}

// Opens a panel held by another open panel. Its master is that panel's id, not its own, so
// CheckNeedClosePanel closes it when the last such master goes. No sort index is requested from
// the root; the offset is handed to AddMaster.
AbstractPanel* UIMgr::OpenDependPanelById(std::int32_t panelID, std::int32_t uiID, PanelCallback callBack,
                                          std::int32_t sortIndexOffset, PanelArgs args) {
    PanelInfo* master = FindPanelInfoByPanelID(panelID);
    if (!master) {
        engine::log::Error("OpenDependPanel Not Find PanelID:{}", panelID);
        return nullptr;
    }
    if (!RootReady("open")) return nullptr;
    std::shared_ptr<PanelInfo> info = LoadPanelInfo(uiID);
    if (!info) return nullptr;
    const std::int32_t id = info->panelID();
    info->AddMaster(master->panelID(), sortIndexOffset, std::move(args));
    if (info->isReady()) {
        SetPanelSortingOrderDirty();
        info->AddOpenCallback(std::move(callBack));
    } else {
        // Registered before loading, unlike in OpenPanelById, so that an immediate failure reaches
        // the callback through FailLoad.
        info->AddOpenCallback(std::move(callBack));
        info->LoadPanelResAsync();
    }
    // The load or a callback may have closed the record, so the panel is returned only if the id
    // is still active.
    PanelInfo* still = FindPanelInfoByPanelID(id);
    return still ? still->abstractPanel() : nullptr;
}

// Ends a record whose load failed. Id and sort index are read first, since the callbacks may close
// the record. It is then removed, its sort index is released and its dependents are checked;
// recycling comes last because the record is in use until then.
void UIMgr::FailLoad(const std::shared_ptr<PanelInfo>& info) {
    const std::int32_t panelID = info->panelID();
    const std::int32_t sortIndex = info->sortIndex();
    // The waiting callbacks hear of the failure once.
    info->CallOpenCallbck(nullptr);
    if (FindPanelInfoByPanelID(panelID) != info.get()) return;  // a callback closed it
    RemovePanelInfo(*info);
    m_IsPanelInfoListChange = true;
    if (m_UIRoot.Get()) m_UIRoot->ReleasePanelSortingOrder(sortIndex);
    CheckNeedClosePanel(panelID);
    Recycle(info);
}

// ---------------------------------------------------------------- closing

void UIMgr::ClosePanel(AbstractPage* panel) {
    if (!panel) return;
    if (PanelInfo* info = FindPanelInfoByPanelID(panel->GetParentPanelID())) {
        // The map's shared_ptr is passed by value, so the record outlives its removal from the
        // list and map.
        ClosePanelInfo(m_ActivePanelInfoMap[info->panelID()]);
        SetPanelSortingOrderDirty();
        return;
    }
    for (const auto& cached : m_CachedPanelList) {
        // A kept record with the same ui id means the panel counts as closed already, so a
        // repeated close ends quietly here.
        if (cached->uiID() == panel->uiID()) return;
    }
    engine::log::Error("Not Find PanelInfo For Panel:{}", panel->Owner().Name());
    // A panel without any record is closed directly: its close hook runs, then its object is
    // destroyed.
    if (auto* p = dynamic_cast<AbstractPanel*>(panel)) p->OnPanelClose(false);
    engine::Destroy(&panel->Owner());
}

void UIMgr::ClosePanelInfo(std::shared_ptr<PanelInfo> info) {
    if (!info) return;
    // Read before RemoveMaster and ClosePanel, so the index released later is the one the record
    // held when the close began.
    const std::int32_t s = info->sortIndex();
    const std::int32_t panelID = info->panelID();
    info->RemoveMaster(panelID);
    Log::Log_FrameWork("关闭界面: " + std::to_string(info->uiID()));
    // Another master still holds the panel. With masters 7 (itself) and 3, closing removes 7 and
    // leaves 3, so the record stays open until 3 goes too.
    if (info->nextMaster() > 0) return;
    const UIData* data = UIDataTable::Get(info->uiID());
    bool keep = false;
    // Must run before RemovePanelInfo, as the count includes this record. With a cacheCount of 1
    // and no other instance, 1 >= 1 keeps it; with one already cached the count is 2 and this one
    // is destroyed.
    if (data && data->cacheCount() > 0) keep = data->cacheCount() >= GetActiveAndCachedUICount(info->uiID());
    RemovePanelInfo(*info);
    m_IsPanelInfoListChange = true;
    if (m_UIRoot.Get()) m_UIRoot->ReleasePanelSortingOrder(s);
    if (keep) {
        // Cached before ClosePanel runs, so a close hook that closes the same panel again finds it
        // in the cache and does nothing.
        m_CachedPanelList.push_back(info);
        info->ClosePanel(false);
        CheckNeedClosePanel(panelID);
    } else {
        // The record has left the list and map by now, so if destroying the panel leads to
        // OnPanelForceDestroy, no record is found there and it is not recycled twice.
        info->ClosePanel(true);
        CheckNeedClosePanel(panelID);
        Recycle(info);
    }
}

// Removes a closed panel's id from the masters of the open records, then closes those left without
// one. Each such close comes back here with its own id, so a chain of dependents unwinds step by
// step.
void UIMgr::CheckNeedClosePanel(std::int32_t panelID) {
    for (int i = static_cast<int>(m_ActivePanelInfoList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_ActivePanelInfoList.size())) continue;
        m_ActivePanelInfoList[static_cast<std::size_t>(i)]->RemoveMaster(panelID);
    }
    std::vector<std::int32_t> orphans;
    // Ids are gathered before closing, because closing changes the list. They are collected top
    // first and CloseCollected reads them backwards: panels 4, 5, 6 from bottom to top give 6, 5,
    // 4 and close as 4, 5, 6.
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) {
        if ((*it)->nextMaster() < 1) orphans.push_back((*it)->panelID());
    }
    CloseCollected(orphans);
}

void UIMgr::CloseCollected(const std::vector<std::int32_t>& ids) {
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        // Looked up again by id, since closing an earlier entry may already have closed this one.
        auto found = m_ActivePanelInfoMap.find(*it);
        if (found != m_ActivePanelInfoMap.end()) ClosePanelInfo(found->second);
    }
}

void UIMgr::CloseAllOf(std::int32_t uiID) {
    bool closed = false;
    for (int i = static_cast<int>(m_ActivePanelInfoList.size()) - 1; i >= 0; --i) {
        // One close can remove several records. If the list shrinks from six to three while i is
        // 5, then 4 and 3 are skipped and the walk resumes at 2.
        if (i >= static_cast<int>(m_ActivePanelInfoList.size())) continue;
        std::shared_ptr<PanelInfo> info = m_ActivePanelInfoList[static_cast<std::size_t>(i)];
        if (info->uiID() != uiID) continue;
        // This removes only the panel's own mastership; an instance that another panel still holds
        // stays open.
        ClosePanelInfo(info);
        closed = true;
    }
    if (closed) SetPanelSortingOrderDirty();
}

void UIMgr::CloseDependPanelById(std::int32_t master, std::int32_t uiID) {
    std::vector<std::int32_t> orphans;
    for (int i = static_cast<int>(m_ActivePanelInfoList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_ActivePanelInfoList.size())) continue;
        PanelInfo& info = *m_ActivePanelInfoList[static_cast<std::size_t>(i)];
        if (info.uiID() != uiID) continue;
        info.RemoveMaster(master);
        // Only records that lost their last master are closed; the others stay open for their
        // remaining masters.
        if (info.nextMaster() < 1) orphans.push_back(info.panelID());
    }
    CloseCollected(orphans);
    SetPanelSortingOrderDirty();
}

void UIMgr::CloseParentPanel(AbstractPage* panel, bool allParent) {
    if (!panel) return;
    PanelInfo* info = FindPanelInfoByPanelID(panel->GetParentPanelID());
    if (!info) return;
    // A record that is its own current master ends the climb. If A holds B and B holds C, starting
    // from C picks B without allParent and A with it. A panel with no other master picks itself.
    while (info->currentMaster() != info->panelID()) {
        PanelInfo* master = FindPanelInfoByPanelID(info->currentMaster());
        if (allParent && master) {
            info = master;
            continue;
        }
        if (master) info = master;
        break;
    }
    ClosePanel(info->abstractPanel());
}

void UIMgr::OnPanelForceDestroy(AbstractPanel* panel) {
    if (!panel) return;
    const std::int32_t id = panel->GetParentPanelID();
    auto it = m_ActivePanelInfoMap.find(id);
    if (it != m_ActivePanelInfoMap.end()) {
        // A copy is needed because RemovePanelInfo invalidates the iterator and drops the
        // containers' references. ClosePanel is not called on the record, as its panel is already
        // being destroyed.
        std::shared_ptr<PanelInfo> info = it->second;
        if (info->abstractPanel() != panel) return;
        RemovePanelInfo(*info);
        m_IsPanelInfoListChange = true;
        CheckNeedClosePanel(id);
        Recycle(info);
        SetPanelSortingOrderDirty();
        return;
    }
    // A kept panel destroyed while cached leaves nothing to reopen.
    for (std::size_t i = 0; i < m_CachedPanelList.size(); ++i) {
        if (m_CachedPanelList[i]->abstractPanel() != panel) continue;
        std::shared_ptr<PanelInfo> info = m_CachedPanelList[i];
        m_CachedPanelList.erase(m_CachedPanelList.begin() + static_cast<std::ptrdiff_t>(i));
        Recycle(info);
        return;
    }
}

void UIMgr::DestroyAllPanel(const PanelCloseFilter& filter) {
    for (int i = static_cast<int>(m_ActivePanelInfoList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_ActivePanelInfoList.size())) continue;
        std::shared_ptr<PanelInfo> info = m_ActivePanelInfoList[static_cast<std::size_t>(i)];
        // The filter returns true for records to destroy, and an empty filter selects them all.
        // Masters and cacheCount are ignored here, and the filter is not applied to the cached
        // panels below.
        if (filter && !filter(info->panelID(), info->uiID())) continue;
        RemovePanelInfo(*info);
        m_IsPanelInfoListChange = true;
        if (m_UIRoot.Get()) m_UIRoot->ReleasePanelSortingOrder(info->sortIndex());
        info->ClosePanel(true);
        Recycle(info);
    }
    while (!m_CachedPanelList.empty()) {
        std::shared_ptr<PanelInfo> info = m_CachedPanelList.back();
        // Taken out before the panel is destroyed, so OnPanelForceDestroy cannot find the record
        // and recycle it a second time.
        m_CachedPanelList.pop_back();
        if (AbstractPanel* p = info->abstractPanel()) engine::Destroy(&p->Owner());
        Recycle(info);
    }
}

// ---------------------------------------------------------------- cache

void UIMgr::ShortCachePanel(std::int32_t uiID) {
    // A counter rather than a switch: two calls here need two UnShortCachePanel calls to undo
    // them.
    if (UIData* data = UIDataTable::Get(uiID)) data->shortCacheCount(data->shortCacheCount() + 1);
}

void UIMgr::UnShortCachePanel(std::int32_t uiID, bool clean) {
    UIData* data = UIDataTable::Get(uiID);
    if (!data) return;
    data->shortCacheCount(data->shortCacheCount() - 1);
    // Read after the counter is lowered. Without clean, panels already kept stay in the cache.
    if (data->cacheCount() >= 1 || !clean) return;
    for (int i = static_cast<int>(m_CachedPanelList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_CachedPanelList.size())) continue;
        std::shared_ptr<PanelInfo> info = m_CachedPanelList[static_cast<std::size_t>(i)];
        const UIData* d = UIDataTable::Get(info->uiID());
        // The sweep covers the whole cache, not just uiID: a record goes if its id has no table
        // entry or a cacheCount below 1.
        if (d && d->cacheCount() >= 1) continue;
        m_CachedPanelList.erase(m_CachedPanelList.begin() + i);
        if (AbstractPanel* p = info->abstractPanel()) engine::Destroy(&p->Owner());
        Recycle(info);
    }
}

// ---------------------------------------------------------------- dialogs

AbstractPanel* UIMgr::OpenDialogById(std::int32_t uiID, DialogShowType showType, bool showAnim, PanelCallback openAction,
                                     PanelArgs args) {
    // ShowNew skips the queue and opens at once, even while a queued dialog is showing.
    if (showType == DialogShowType::ShowNew) {
        return OpenTopPanel(uiID, [openAction](AbstractPanel* p) {
            if (openAction) openAction(p);
        }, std::move(args));
    }
    if (showType != DialogShowType::Normal) return nullptr;
    for (const auto& c : m_OpenDialogCommands) {
        // Only waiting requests count as duplicates. The dialog now showing has left the queue, so
        // its id can be queued once more.
        if (c->uiId == uiID) return nullptr;
    }
    auto command = std::make_shared<OpenDialogCommand>();
    command->uiId = uiID;
    command->showAnim = showAnim;
    command->openAction = std::move(openAction);
    command->args = std::move(args);
    m_OpenDialogCommands.push_back(std::move(command));
    // Returns null while another dialog is showing; the request then waits for OnDialogPanelClose.
    return TryDoCommand();
}

AbstractPanel* UIMgr::TryDoCommand() {
    // A set m_DoingCommand doubles as the busy mark, so one queued dialog is open at a time.
    if (m_OpenDialogCommands.empty() || m_DoingCommand) return nullptr;
    m_DoingCommand = m_OpenDialogCommands.front();
    m_OpenDialogCommands.pop_front();
    // Held weakly so that ClearAllDialogPanel really drops the request: if the panel arrives
    // later, the lock fails and openAction is not called.
    std::weak_ptr<OpenDialogCommand> command = m_DoingCommand;
    // The close action may run after the manager is gone; the Ref then gives null and the call is
    // skipped.
    engine::Ref<UIMgr> self(this);
    return OpenTopPanel(m_DoingCommand->uiId, [command, self](AbstractPanel* p) {
        std::shared_ptr<OpenDialogCommand> c = command.lock();
        if (c && c->openAction) c->openAction(p);
        if (!p) return;
        p->RegisterCloseAction([self] {
            if (UIMgr* mgr = self.Get()) mgr->OnDialogPanelClose();
        });
    }, m_DoingCommand->args);
}

void UIMgr::OnDialogPanelClose() {
    // Must come before TryDoCommand, which returns at once while a command is set.
    m_DoingCommand.reset();
    TryDoCommand();
}

void UIMgr::ClearAllDialogPanel() {
    // Forgets the waiting requests and the busy mark but closes no panel.
    m_OpenDialogCommands.clear();
    m_DoingCommand.reset();
}

// ---------------------------------------------------------------- visibility

void UIMgr::SetPanelVisible(AbstractPage* panel, bool visible) {
    if (!panel) return;
    if (PanelInfo* info = FindPanelInfoByPanelID(panel->GetParentPanelID())) info->customVisibleFlag(visible);
}

void UIMgr::SetPanelVisible(std::int32_t uiID, bool visible) {
    for (std::size_t i = 0; i < m_ActivePanelInfoList.size(); ++i) {
        if (m_ActivePanelInfoList[i]->uiID() == uiID) m_ActivePanelInfoList[i]->customVisibleFlag(visible);
    }
}

// Sends a view event to the top-most open instance and returns its panel; it does not change the
// order.
AbstractPanel* UIMgr::SendToTop(std::int32_t uiID, ViewEvent e) {
    AbstractPanel* panel = FindPanel(uiID);
    if (panel) panel->SendViewEvent(e);
    return panel;
}

void UIMgr::SetPanelStateDirtyByPanelId(std::int32_t panelId) {
    if (PanelInfo* info = FindPanelInfoByPanelID(panelId)) info->SetStateDirty();
}

void UIMgr::topPanelHideMask(int mask) {
    // An unchanged mask returns early to avoid a needless re-sort. The mask acts as if a panel lay
    // above the top-most one, because UpdateVisibility starts from it.
    if (mask == m_TopPanelHideMask) return;
    m_TopPanelHideMask = mask;
    SetPanelSortingOrderDirty();
}

int UIMgr::GetCurSortOrder() const {
    return m_ActivePanelInfoList.empty() ? 0 : m_ActivePanelInfoList.back()->sortOrder();
}

AbstractPanel* UIMgr::FindPanel(std::int32_t uiID) const {
    PanelInfo* info = GetPanelFromActive(uiID);
    return info ? info->abstractPanel() : nullptr;
}

std::int32_t UIMgr::FindTopPanel(const std::vector<std::int32_t>& filter, bool white) const {
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) {
        const std::int32_t id = (*it)->uiID();
        if (filter.empty()) return id;
        const bool listed = std::find(filter.begin(), filter.end(), id) != filter.end();
        // With panels 3 and 8 open from bottom to top and filter {8}, white gives 8 and not white
        // gives 3.
        if (listed == white) return id;
    }
    return -1;
}

void UIMgr::LogPanelOpen(const std::string& panelName, PanelEventLogType eventType) {
    if (eventType != PanelEventLogType::None && m_PanelEventLogger) m_PanelEventLogger->LogPanelOpen(panelName, eventType);
}

void UIMgr::LogPanelClose(const std::string& panelName, PanelEventLogType eventType) {
    if (eventType != PanelEventLogType::None && m_PanelEventLogger) m_PanelEventLogger->LogPanelClose(panelName, eventType);
}

// ---------------------------------------------------------------- re-sort

void UIMgr::ReSortIfDirty() {
    if (IsDirty()) ReSortPanel();
}

void UIMgr::ReSortPanel() {
    // OpenPanel runs panel hooks that may destroy the manager; after that no member may be
    // touched.
    engine::Ref<UIMgr> self(this);
    bool restart = true;
    while (restart) {
        restart = false;
        // Cleared before the work, so a change made by a handler during this pass sets them again
        // and is noticed below or in the next per-frame step.
        m_PanelSortingOrderDirty = false;
        m_IsPanelInfoListChange = false;
        ++m_ReSortCount;
        SortActivePanelInfo();
        UpdateVisibility();
        for (std::size_t i = 0; i < m_ActivePanelInfoList.size(); ++i) {
            std::shared_ptr<PanelInfo> info = m_ActivePanelInfoList[i];
            // Called on each record in each pass, including panels that are already open, so it
            // must tolerate repeats.
            info->OpenPanel();
            if (!self) return;
            // The order and numbers are now out of date, so the pass starts again from sorting.
            // The loop ends when a pass runs through without such a change, and only then is
            // OnPanelUpdate sent.
            if (m_IsPanelInfoListChange || m_PanelSortingOrderDirty) {
                restart = true;
                break;
            }
        }
    }
    TSingleton<EnumEventSystem>::S().Send(EngineEventID::OnPanelUpdate);
}

void UIMgr::SortActivePanelInfo() {
    // std::sort is not stable, so records with equal sort indexes have no fixed order between
    // them.
    std::sort(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(),
              [](const auto& a, const auto& b) { return a->sortIndex() < b->sortIndex(); });
    int siblingIndex = 0;
    int sortingOrder = 0;
    // A copy: numbering sends view events whose handlers may open or close panels.
    const std::vector<std::shared_ptr<PanelInfo>> list = m_ActivePanelInfoList;
    for (const auto& info : list) {
        // Records still loading keep their place in the list but use up no sibling index or
        // sorting order.
        if (!info->isReady()) continue;
        info->SetSiblingIndexAndSortingOrder(siblingIndex, sortingOrder);
        // The next panel starts where this one ends: if the first gets 0 and 0 and reports a
        // maximum of 20, the second gets sibling index 1 and order 20.
        sortingOrder = info->maxSortingOrder();
        ++siblingIndex;
    }
}

void UIMgr::UpdateVisibility() {
    int mask = m_TopPanelHideMask;
    for (int i = static_cast<int>(m_ActivePanelInfoList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_ActivePanelInfoList.size())) continue;
        std::shared_ptr<PanelInfo> info = m_ActivePanelInfoList[static_cast<std::size_t>(i)];
        // A negative sort index hides the panel, and its hide mask is not passed on to those
        // below.
        if (info->sortIndex() < 0) {
            info->SetActive(false, false);
            continue;
        }
        if (HasBits(mask, PanelHideMask::Hide)) info->SetActive(false, false);
        else if (HasBits(mask, PanelHideMask::UnInteractive)) info->SetActive(true, false);
        else info->SetActive(true, true);
        // Added after the panel's own state is set, so a mask affects only panels below. With A,
        // B, C from bottom to top and Hide set on B alone, C and B stay visible and A is hidden.
        mask |= info->hideMask();
    }
}

void UIMgr::OnBackKeyDownEvent(int /*key*/, EventParams args) {
    if (args.empty()) return;
    // The pointer form of any_cast gives null instead of throwing when the argument has another
    // type.
    KeyCodeEventInfo* const* event = std::any_cast<KeyCodeEventInfo*>(&args[0]);
    if (!event || !*event) return;
    for (int i = static_cast<int>(m_ActivePanelInfoList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_ActivePanelInfoList.size())) continue;
        // The copy keeps the record alive if the panel closes itself in its back-key handler.
        std::shared_ptr<PanelInfo> info = m_ActivePanelInfoList[static_cast<std::size_t>(i)];
        AbstractPanel* panel = info->abstractPanel();
        if (!panel) continue;
        const int result = panel->OnBackKeyDown();
        // The result is a pair of bits: 2 marks the event as processed and 1 stops the walk. So 3
        // does both, 2 marks it but still asks the panels below, and 0 just passes it on.
        if (result & 2) (*event)->Process();
        if (result & 1) break;
    }
}

}  // namespace fw
