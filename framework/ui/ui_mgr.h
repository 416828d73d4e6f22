#pragma once
// UIMgr: the panel manager. Every screen is opened, found and closed through it. It keeps one
// record (PanelInfo) per panel instance that is open or being opened, in a list ordered by sort
// index after each re-sort (the last is the top-most) and a map by panel id, plus the records of
// closed panels kept for reuse. Opening loads the panel's template asynchronously, creates the
// panel dormant under the root's hide root, binds it, and marks a re-sort; the re-sort (in the
// manager's Update and LateUpdate) numbers the canvases, shows or hides the panels from the top
// down and delivers pending opens. Callbacks and panel hooks run inside these operations and may
// open and close panels: every walk re-checks its position against the current list.
//
// Without a UI root every open writes "Error:UIRoot Is Null." and returns none. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/ui/panel_info.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_root.h"
#include "framework/util/log.h"

namespace fw {

class IPanelEventLogger {
public:
    virtual ~IPanelEventLogger() = default;
    virtual void LogPanelOpen(const std::string& name, PanelEventLogType eventType) = 0;
    virtual void LogPanelClose(const std::string& name, PanelEventLogType eventType) = 0;
};

template <class K>
concept PanelKey = std::is_enum_v<K> || (std::is_integral_v<K> && !std::is_same_v<K, bool>);

class UIMgr : public THostedSingleton<UIMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/UIMgr"};
    static constexpr int CANVAS_OFFSET = 10;
    static constexpr int kShownLayer = 5;
    static constexpr int kHiddenLayer = 10;

    enum class DialogShowType { Normal = 0, ShowNew = 1 };
    using PanelCloseFilter = std::function<bool(std::int32_t panelID, std::int32_t uiID)>;

    UIMgr();
    ~UIMgr() override;
    void OnSingletonInit() override;

    // ---- opening by class ----
    template <DeclaresPanel T>
    T* OpenPanel(PanelType panelType, std::function<void(T*)> listener, PanelArgs args = {});
    template <DeclaresPanel T>
    T* OpenPanel(PanelArgs args = {}) {
        return OpenPanel<T>(PanelType::Auto, nullptr, std::move(args));
    }
    template <DeclaresPanel T>
    T* OpenPanel(std::function<void(T*)> callBack, PanelArgs args = {}) {
        return OpenPanel<T>(PanelType::Auto, std::move(callBack), std::move(args));
    }
    template <DeclaresPanel T>
    T* OpenTopPanel(std::function<void(T*)> openAction, PanelArgs args = {}) {
        return OpenPanel<T>(PanelType::Top, std::move(openAction), std::move(args));
    }
    template <DeclaresPanel T>
    T* OpenBottomPanel(std::function<void(T*)> openAction, PanelArgs args = {}) {
        return OpenPanel<T>(PanelType::Bottom, std::move(openAction), std::move(args));
    }

    // ---- opening by id (int or enumeration) ----
    template <PanelKey K>
    AbstractPanel* OpenPanel(K uiID, PanelType panelType, PanelCallback listener, PanelArgs args = {}) {
        return OpenPanelById(static_cast<std::int32_t>(uiID), panelType, std::move(listener), std::move(args));
    }
    template <PanelKey K>
    AbstractPanel* OpenPanel(K uiID, PanelCallback callBack, PanelArgs args = {}) {
        return OpenPanel(uiID, PanelType::Auto, std::move(callBack), std::move(args));
    }
    template <PanelKey K>
    AbstractPanel* OpenTopPanel(K uiID, PanelCallback callBack, PanelArgs args = {}) {
        return OpenPanel(uiID, PanelType::Top, std::move(callBack), std::move(args));
    }
    template <PanelKey K>
    void OpenBottomPanel(K uiID, PanelCallback callBack, PanelArgs args = {}) {
        OpenPanel(uiID, PanelType::Bottom, std::move(callBack), std::move(args));
    }

    // ---- dependent panels (held open by the master's panel id) ----
    template <PanelKey K>
    AbstractPanel* OpenDependPanel(std::int32_t panelID, K uiID, PanelCallback callBack, std::int32_t sortIndexOffset,
                                   PanelArgs args = {}) {
        return OpenDependPanelById(panelID, static_cast<std::int32_t>(uiID), std::move(callBack), sortIndexOffset,
                                   std::move(args));
    }
    template <DeclaresPanel T>
    AbstractPanel* OpenDependPanel(std::int32_t panelID, PanelCallback callBack, std::int32_t sortIndexOffset = 1,
                                   PanelArgs args = {}) {
        return OpenDependPanelById(panelID, UIInfoConfigOf<T>(), std::move(callBack), sortIndexOffset, std::move(args));
    }
    template <DeclaresPanel T>
    void CloseDependPanel(std::int32_t master) {
        CloseDependPanelById(master, UIInfoConfigOf<T>());
    }
    template <PanelKey K>
    void CloseDependPanel(std::int32_t master, K uiID) {
        CloseDependPanelById(master, static_cast<std::int32_t>(uiID));
    }

    // ---- closing ----
    // Closes the panel that `panel` (a panel or page) belongs to.
    void ClosePanel(AbstractPage* panel);
    template <DeclaresPanel T>
    void ClosePanel() {
        ClosePanelAsUIID(UIInfoConfigOf<T>());
    }
    // Closes every open instance of the id, from the top down.
    template <PanelKey K>
    void ClosePanelAsUIID(K uiID) {
        CloseAllOf(static_cast<std::int32_t>(uiID));
    }
    void CloseParentPanel(AbstractPage* panel, bool allParent);
    void DestroyAllPanel(const PanelCloseFilter& filter = nullptr);
    // A top-level panel being destroyed drops its record (open or cached).
    void OnPanelForceDestroy(AbstractPanel* panel);

    // ---- cache ----
    void ShortCachePanel(std::int32_t uiID);
    void UnShortCachePanel(std::int32_t uiID, bool clean);

    // ---- dialogs ----
    template <PanelKey K>
    AbstractPanel* OpenDialogPanel(K uiID, DialogShowType showType, bool showAnim, PanelCallback openAction,
                                   PanelArgs args = {}) {
        return OpenDialogById(static_cast<std::int32_t>(uiID), showType, showAnim, std::move(openAction),
                              std::move(args));
    }
    template <DeclaresPanel T>
    T* OpenDialogPanel(DialogShowType showType, bool showAnim, PanelCallback openAction, PanelArgs args = {}) {
        return dynamic_cast<T*>(
            OpenDialogById(UIInfoConfigOf<T>(), showType, showAnim, std::move(openAction), std::move(args)));
    }
    template <DeclaresPanel T>
    T* OpenDialogPanel(PanelArgs args = {}) {
        return OpenDialogPanel<T>(DialogShowType::Normal, true, nullptr, std::move(args));
    }
    void ClearAllDialogPanel();
    std::size_t QueuedDialogCount() const { return m_OpenDialogCommands.size(); }

    // ---- visibility and sorting ----
    void SetPanelVisible(AbstractPage* panel, bool visible);
    void SetPanelVisible(std::int32_t uiID, bool visible);
    template <DeclaresPanel T>
    void HidePanel() {
        SendToTop(UIInfoConfigOf<T>(), ViewEvent::Action_HidePanel);
    }
    template <DeclaresPanel T>
    T* ShowPanel() {
        return dynamic_cast<T*>(SendToTop(UIInfoConfigOf<T>(), ViewEvent::Action_ShowPanel));
    }
    void HidePanel(std::int32_t uiID) { SendToTop(uiID, ViewEvent::Action_HidePanel); }
    void ShowPanel(std::int32_t uiID) { SendToTop(uiID, ViewEvent::Action_ShowPanel); }
    void SetPanelStateDirtyByPanelId(std::int32_t panelId);
    void SetPanelSortingOrderDirty() { m_PanelSortingOrderDirty = true; }
    int topPanelHideMask() const { return m_TopPanelHideMask; }
    void topPanelHideMask(int mask);
    // The sortOrder of the top-most open record; 0 when nothing is open.
    int GetCurSortOrder() const;
    // Runs the re-sort now when a trigger is set (the per-frame steps call it).
    void ReSortIfDirty();
    bool IsDirty() const { return m_PanelSortingOrderDirty || m_IsPanelInfoListChange; }

    // ---- look-up ----
    template <DeclaresPanel T>
    T* FindPanel() const {
        return dynamic_cast<T*>(FindPanel(UIInfoConfigOf<T>()));
    }
    AbstractPanel* FindPanel(std::int32_t uiID) const;
    // The ui id of the top-most open record whose id is (white) or is not (!white) in `filter`;
    // with an empty filter the top-most's; -1 when none.
    std::int32_t FindTopPanel(const std::vector<std::int32_t>& filter, bool white) const;
    PanelInfo* GetPanelFromActive(std::int32_t uiID) const;
    PanelInfo* FindPanelInfoByPanelID(std::int32_t panelID) const;
    int GetActiveAndCachedUICount(std::int32_t uiID) const;
    const std::vector<std::shared_ptr<PanelInfo>>& activePanelInfoList() const { return m_ActivePanelInfoList; }
    std::size_t CachedPanelCount() const { return m_CachedPanelList.size(); }
    UIRoot* uiRoot() const { return m_UIRoot.Get(); }
    EnumEventSystem& uiEventSystem() { return *m_UIEventSystem; }
    std::int32_t nextPanelID() { return ++m_NextPanelID; }
    IPanelEventLogger* panelEventLogger() const { return m_PanelEventLogger; }
    void panelEventLogger(IPanelEventLogger* logger) { m_PanelEventLogger = logger; }
    void LogPanelOpen(const std::string& panelName, PanelEventLogType eventType);
    void LogPanelClose(const std::string& panelName, PanelEventLogType eventType);

    // Number of re-sorts run (benchmarks and tests read it).
    std::uint64_t ReSortCount() const { return m_ReSortCount; }

protected:
    void Update() override { ReSortIfDirty(); }
    void LateUpdate() override { ReSortIfDirty(); }
    void OnDestroy() override;

private:
    friend class PanelInfo;

    AbstractPanel* OpenPanelById(std::int32_t uiID, PanelType panelType, PanelCallback listener, PanelArgs args);
    AbstractPanel* OpenDependPanelById(std::int32_t panelID, std::int32_t uiID, PanelCallback callBack,
                                       std::int32_t sortIndexOffset, PanelArgs args);
    void CloseDependPanelById(std::int32_t master, std::int32_t uiID);
    void CloseAllOf(std::int32_t uiID);
    AbstractPanel* OpenDialogById(std::int32_t uiID, DialogShowType showType, bool showAnim, PanelCallback openAction,
                                  PanelArgs args);
    AbstractPanel* TryDoCommand();
    void OnDialogPanelClose();
    AbstractPanel* SendToTop(std::int32_t uiID, ViewEvent e);
    bool RootReady(const char* what) const;

    std::shared_ptr<PanelInfo> LoadPanelInfo(std::int32_t uiID);
    std::shared_ptr<PanelInfo> GetPanelFromCache(std::int32_t uiID, bool remove);
    void AddPanelInfo(const std::shared_ptr<PanelInfo>& info);
    bool RemovePanelInfo(const PanelInfo& info);
    void ClosePanelInfo(std::shared_ptr<PanelInfo> info);
    void CheckNeedClosePanel(std::int32_t panelID);
    void CloseCollected(const std::vector<std::int32_t>& ids);
    // A template that could not make a panel: callbacks get none, the record closes.
    void FailLoad(const std::shared_ptr<PanelInfo>& info);
    void Recycle(const std::shared_ptr<PanelInfo>& info);

    void ReSortPanel();
    void SortActivePanelInfo();
    void UpdateVisibility();
    void OnBackKeyDownEvent(int key, EventParams args);

    struct OpenDialogCommand {
        std::int32_t uiId = -1;
        bool showAnim = false;
        PanelCallback openAction;
        PanelArgs args;
    };

    std::deque<std::shared_ptr<OpenDialogCommand>> m_OpenDialogCommands;
    std::shared_ptr<OpenDialogCommand> m_DoingCommand;
    std::shared_ptr<EnumEventSystem> m_UIEventSystem;
    engine::Ref<UIRoot> m_UIRoot;
    std::int32_t m_NextPanelID = 0;
    std::vector<std::shared_ptr<PanelInfo>> m_ActivePanelInfoList;
    std::unordered_map<std::int32_t, std::shared_ptr<PanelInfo>> m_ActivePanelInfoMap;
    std::vector<std::shared_ptr<PanelInfo>> m_CachedPanelList;
    bool m_PanelSortingOrderDirty = false;
    bool m_IsPanelInfoListChange = false;
    int m_TopPanelHideMask = 0;
    IPanelEventLogger* m_PanelEventLogger = nullptr;  // not owned; set by whoever logs
    std::uint64_t m_ReSortCount = 0;
    bool m_BackKeySubscribed = false;
};

template <DeclaresPanel T>
T* UIMgr::OpenPanel(PanelType panelType, std::function<void(T*)> listener, PanelArgs args) {
    const std::int32_t id = UIInfoConfigOf<T>();
    if (PanelInfo* top = GetPanelFromActive(id)) {
        if (T* open = dynamic_cast<T*>(top->abstractPanel())) {
            Log::logRed(std::string(T::kUIInfoConfig.fullName) + " Is Opened");
            return open;
        }
    }
    PanelCallback wrapped;
    if (listener) wrapped = [l = std::move(listener)](AbstractPanel* p) { l(dynamic_cast<T*>(p)); };
    return dynamic_cast<T*>(OpenPanelById(id, panelType, std::move(wrapped), std::move(args)));
}

}  // namespace fw
