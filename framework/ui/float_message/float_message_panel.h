#pragma once
// FloatMessagePanel: short messages that rise from m_StartPos to m_EndPos (local positions under
// m_Root) over m_AnimTime seconds and then fade out over m_FadeTime. Items come from a pool of
// copies of m_Template. A message that comes within m_SendOffsetTime seconds of real time of the
// previous one is dropped. The panel sits above every band (sort index 20000001), and closes itself
// on the first frame with no waiting message and no item on screen. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/ui/abstract_panel.h"
#include "framework/runtime/pools/scene_object_pool.h"
#include "framework/ui/float_message/float_message_item.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace fw {


class FloatMessagePanel : public AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::int32_t kFloatPanelSortIndex = 20000001;
    static constexpr const char* kPoolName = "FloatMessagePool";

    FloatMessagePanel() : AbstractPanel() {}
    ~FloatMessagePanel() override;

    engine::Ref<engine::SceneObject> m_Template;
    engine::Ref<engine::Transform> m_Root;
    engine::Vector3 m_StartPos;
    engine::Vector3 m_EndPos;
    float m_AnimTime = 1;          // seconds of the rise
    float m_FadeTime = 0.5f;       // seconds of the fade-out
    float m_SendOffsetTime = 0.1f; // minimum real seconds between two shown messages

    // Plays `msg` on the open panel, opening it when needed (the message then plays once it is
    // open). Nothing for a null message.
    static void ShowFloatMsg(std::optional<std::string> msg);
    void ShowMsg(std::optional<std::string> msg);
    void PlayFloatMessage(const std::string& msg);
    bool CheckIsShowAble() const;

    std::int32_t sortIndex() const override { return kFloatPanelSortIndex; }
    int animItemCount() const { return m_AnimItemCount; }
    SceneObjectPool* pool() const { return m_SceneObjectPool.get(); }

protected:
    void OnUIInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnPanelOpen(const PanelArgs& args) override;
    void BeforeDestroy() override;

private:
    engine::Routine FrameLoop();
    void Tick();
    void Init();
    // Shows at once; with `check` only when the spacing has passed.
    void ShowFloatMessage(const FloatMsg& msg, bool check);

    std::vector<FloatMsg> m_MsgList;  // a stack: the last pushed shows first
    std::unique_ptr<SceneObjectPool> m_SceneObjectPool;
    std::optional<double> m_LastSendTime;  // real seconds since start-up; none before the first
    int m_AnimItemCount = 0;
    bool m_IsOpen = false;
    bool m_IsInit = false;
    engine::Color m_InitColor = engine::Color::White();
};

}  // namespace fw
