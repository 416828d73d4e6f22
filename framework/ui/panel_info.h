#pragma once
// UIMgr's record of one panel instance that is open, opening or cached, and the open requests of
// its masters. Records and requests are pooled (ObjectPool); the manager owns the records it
// lists. A record owns its panel's scene object from creation until the panel is destroyed, and
// holds the panel by handle: a panel destroyed by other means reads as none.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "framework/runtime/cacheable.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/view_event.h"

namespace engine {
class Template;
}

namespace fw {

class ResLoader;
class UIMgr;
using PanelCallback = std::function<void(AbstractPanel*)>;

class PanelInfo : public ICacheAble {
public:
    enum class ePanelState : std::uint8_t { UnInit = 0, Loading = 1, Ready = 2, UnVisible = 3, OnlyVisible = 4, Interactive = 5 };

    // One master's request.
    struct OpenParam : ICacheAble {
        std::int32_t MasterID = -1;
        PanelArgs Args;
        bool m_CacheFlag = false;
        std::int32_t SortIndexOffset = 0;
        std::shared_ptr<OpenParam> Set(std::int32_t masterID, std::int32_t sortIndexOffset, PanelArgs args);
        void OnCacheReset() override {
            Args.clear();
            MasterID = -1;
        }
        bool cacheFlag() const override { return m_CacheFlag; }
        void cacheFlag(bool cached) override { m_CacheFlag = cached; }
    };

    AbstractPanel* abstractPanel() const { return m_Panel.Get(); }
    // Binds the panel: its ids from the record, the default position from its local position.
    void abstractPanel(AbstractPanel* panel);
    std::int32_t panelID() const { return m_PanelID; }
    std::int32_t uiID() const { return m_UIID; }
    void Set(std::int32_t uiID, std::int32_t panelID) {
        m_UIID = uiID;
        m_PanelID = panelID;
    }
    std::int32_t nextMaster() const { return m_NextMaster; }
    std::int32_t currentMaster() const { return m_CurrentMaster; }
    ePanelState panelState() const { return m_PanelState; }
    bool isReady() const { return m_Panel.Get() != nullptr; }

    // The panel's own override when it is 1 or more, else the record's index.
    std::int32_t sortIndex() const;
    void sortIndex(std::int32_t index) { m_SortIndex = index; }
    int sortOrder() const;
    int maxSortingOrder() const;
    int hideMask() const;
    bool customVisibleFlag() const { return m_CustomVisibleFlag; }
    void customVisibleFlag(bool visible);

    void AddMaster(std::int32_t master, std::int32_t sortIndexOffset, PanelArgs args);
    void RemoveMaster(std::int32_t panelID);
    void SelectNextMaster();
    OpenParam* GetOpenInfo(std::int32_t master) const;
    // Called at once when the panel exists, else chained until the delivery (or a failed load).
    void AddOpenCallback(PanelCallback listener);
    // Calls and drops the waiting callbacks, in the order added.
    void CallOpenCallbck(AbstractPanel* panel);

    // Delivers the chosen master's request to the shown panel.
    void OpenPanel();
    // Close notification; then hidden and parked (kept) or destroyed.
    void ClosePanel(bool destroy);
    void LoadPanelResAsync();
    void SetActive(bool visible, bool interactive);
    void SetStateDirty() { m_IsStateDirty = true; }
    void SetSortingOrderDirty();
    void SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder);

    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void cacheFlag(bool cached) override { m_CacheFlag = cached; }

private:
    friend class UIMgr;
    void OnPanelResLoadSuccess(std::shared_ptr<engine::Template> prototype);
    bool HasLiveMaster(std::int32_t master) const;
    void DropRequestOf(std::int32_t master);

    engine::Ref<AbstractPanel> m_Panel;
    std::int32_t m_PanelID = -1;
    std::int32_t m_UIID = -1;
    std::int32_t m_NextMaster = -1;
    std::int32_t m_CurrentMaster = -1;
    std::vector<std::shared_ptr<OpenParam>> m_OpenInfoList;
    std::int32_t m_SortIndex = -1;
    engine::Vector3 m_DefaultPos{};
    ePanelState m_PanelState = ePanelState::UnInit;
    bool m_CacheFlag = false;
    bool m_CustomVisibleFlag = true;
    bool m_IsStateDirty = false;
    // The record's loader ("PanelInfo"): made by the first load, kept while the record is open or
    // cached, recycled when the record is pooled (which drops a pending load's callback). It
    // holds the template the panel was copied from.
    std::shared_ptr<ResLoader> m_ResLoader;
    std::vector<PanelCallback> m_OpenListeners;
};

}  // namespace fw
