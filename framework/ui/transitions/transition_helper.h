#pragma once
// TransitionHelper: builds a transition request and opens the transition panel with it.
//
//   TransitionHelper::CreateBuilder()->SetPrePanel(this).SetNextPanelUIID(id)
//       .SetNeedClosePrePanel(true).Open();

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/transitions/transition_action.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/view_event.h"

namespace fw {

class TransitionHelper {
public:
    TransitionHelper() = delete;

    // A request: the panel left, the panel to open (kNoPanelID: none) with its arguments, whether
    // to close the panel left once covered, and the cover (none: the transition panel itself).
    class OpenParam : public std::enable_shared_from_this<OpenParam> {
    public:
        template <class K>
            requires std::is_enum_v<K> || std::is_integral_v<K>
        OpenParam& SetNextPanelUIID(K uiid) {
            m_NextPanelUIID = static_cast<std::int32_t>(uiid);
            return *this;
        }
        OpenParam& SetTransitionAction(std::shared_ptr<ITransitionAction> action) {
            m_Action = std::move(action);
            return *this;
        }
        OpenParam& SetNeedClosePrePanel(bool needClose) {
            m_NeedClosePrePanel = needClose;
            return *this;
        }
        OpenParam& SetPrePanel(AbstractPanel* panel) {
            m_PrePanel = panel;
            return *this;
        }
        OpenParam& SetOpenParam(PanelArgs args) {
            m_Args = std::move(args);
            return *this;
        }

        std::int32_t nextPanelUIID() const { return m_NextPanelUIID; }
        const std::shared_ptr<ITransitionAction>& action() const { return m_Action; }
        bool needClosePrePanel() const { return m_NeedClosePrePanel; }
        // None once the panel is gone.
        AbstractPanel* prePanel() const { return m_PrePanel.Get(); }
        const PanelArgs& args() const { return m_Args; }

        // Opens the transition panel (EngineUI::TransitionPanel, top band) with this request as its
        // only argument.
        void Open();

    private:
        engine::Ref<AbstractPanel> m_PrePanel;
        std::int32_t m_NextPanelUIID = kNoPanelID;
        bool m_NeedClosePrePanel = false;
        PanelArgs m_Args;
        std::shared_ptr<ITransitionAction> m_Action;
    };

    static std::shared_ptr<OpenParam> CreateBuilder() { return std::make_shared<OpenParam>(); }
};

}  // namespace fw
