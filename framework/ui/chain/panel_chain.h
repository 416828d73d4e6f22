#pragma once
// PanelChain: panels opened one after another, of which only the newest is shown. Opening a step
// hides the ones before it (their custom visibility flag); closing the newest shows the one below.
// A step is a plain panel (Auto band) or a dependent panel of a master panel (offset 1). Each step
// holds its panel by handle: a panel destroyed by other means reads as none, so the step's next
// Show() opens it again and its Close() does nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/view_event.h"

namespace fw {

class PanelChain {
public:
    class OpenAction : public std::enable_shared_from_this<OpenAction> {
    public:
        OpenAction(std::int32_t uiID, AbstractPanel* masterPanel);

        void SetParam(PanelArgs args) { m_Args = std::move(args); }
        void Show();
        void Hide();
        void Close();
        // Stores the panel the manager delivered.
        void OnPanelOpen(AbstractPanel* panel) { m_Panel = panel; }

        AbstractPanel* panel() const { return m_Panel.Get(); }
        std::int32_t uiID() const { return m_UIID; }
        bool visibleFlag() const { return m_VisibleFlag; }

    private:
        engine::Ref<AbstractPanel> m_Panel;
        engine::Ref<AbstractPanel> m_MasterPanel;
        std::int32_t m_MasterPanelID = -1;  // the master's panel id, taken at creation
        std::int32_t m_UIID;
        bool m_VisibleFlag = true;
        PanelArgs m_Args;
    };

    template <class T>
        requires std::is_enum_v<T> || std::is_integral_v<T>
    void Open(T uiID, AbstractPanel* masterPanel, PanelArgs args = {}) {
        OpenById(static_cast<std::int32_t>(uiID), masterPanel, std::move(args));
    }
    void CloseTopPanel();
    void CloseRootPanel();

    AbstractPanel* rootPanel() const { return m_RootPanel.Get(); }
    void rootPanel(AbstractPanel* panel) { m_RootPanel = panel; }
    int panelCount() const { return static_cast<int>(m_Stack.size()); }
    // The steps, oldest first.
    const std::vector<std::shared_ptr<OpenAction>>& steps() const { return m_Stack; }

private:
    void OpenById(std::int32_t uiID, AbstractPanel* masterPanel, PanelArgs args);

    std::vector<std::shared_ptr<OpenAction>> m_Stack;
    engine::Ref<AbstractPanel> m_RootPanel;
};

}  // namespace fw
