/*
 * Shows short messages that rise, fade and return to a pool. ShowFloatMsg finds or opens the
 * panel, and PlayFloatMessage leads to ShowFloatMessage, which takes an item from the pool and
 * chains its move, fade and recycling. m_AnimItemCount counts the items still under way; the frame
 * loop started in OnOpen reads it and closes the panel once nothing is waiting or moving.
 */
#include "framework/ui/float_message/float_message_panel.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/runtime/pools/scene_object_pool.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_pool_strategy.h"

namespace fw {

const engine::TypeInfo& FloatMessagePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<FloatMessagePanel>("FloatMessagePanel", &AbstractPanel::StaticType())
            .Field("m_Template", &FloatMessagePanel::m_Template)
            .Field("m_Root", &FloatMessagePanel::m_Root)
            .Field("m_StartPos", &FloatMessagePanel::m_StartPos)
            .Field("m_EndPos", &FloatMessagePanel::m_EndPos)
            .Field("m_AnimTime", &FloatMessagePanel::m_AnimTime)
            .Field("m_FadeTime", &FloatMessagePanel::m_FadeTime)
            .Field("m_SendOffsetTime", &FloatMessagePanel::m_SendOffsetTime);
    return info;
}

FloatMessagePanel::~FloatMessagePanel() = default;

void FloatMessagePanel::ShowFloatMsg(std::optional<std::string> msg) {
    UIMgr* mgr = UIMgr::S();
    if (!mgr) return;
    constexpr auto id = static_cast<std::int32_t>(EngineUI::FloatMessagePanel);
    if (auto* open = dynamic_cast<FloatMessagePanel*>(mgr->FindPanel(id))) {
        open->ShowMsg(std::move(msg));
        return;
    }
    // The message is moved into the lambda because the panel may open after this call has
    // returned. Without a message the panel still opens, but ShowMsg shows nothing.
    mgr->OpenTopPanel(id, [msg = std::move(msg)](AbstractPanel* panel) {
        if (auto* opened = dynamic_cast<FloatMessagePanel*>(panel)) opened->ShowMsg(msg);
    });
}

void FloatMessagePanel::ShowMsg(std::optional<std::string> msg) {
    if (msg) PlayFloatMessage(*msg);
}

void FloatMessagePanel::OnUIInit() {
    AbstractPanel::OnUIInit();
    Init();
}

void FloatMessagePanel::Init() {
    // Called from OnUIInit and again before each message, so the flag keeps the pool from being
    // created twice.
    if (m_IsInit) return;
    m_IsInit = true;
    m_MsgList.clear();
    engine::SceneObject* prefab = m_Template.Get();
    if (SceneObjectPoolMgr* pools = SceneObjectPoolMgr::S(); pools && prefab) {
        m_SceneObjectPool = pools->CreatePool(kPoolName, prefab, -1, 5, &UIPoolStrategy::S());
    }
    if (prefab) {
        prefab->SetActive(false);
        // Read from the template, which is not faded itself, so ShowFloatMessage can give a reused
        // item its full colour back.
        if (engine::Text* text = prefab->GetComponentInChildren<engine::Text>(true)) m_InitColor = text->GetColor();
    }
}

void FloatMessagePanel::OnOpen() {
    m_IsOpen = true;
    engine::StartRoutine(*this, FrameLoop(), "FloatMessageFrame");
}

void FloatMessagePanel::OnClose() {
    m_IsOpen = false;
    engine::StopRoutine(*this, "FloatMessageFrame");
}

void FloatMessagePanel::OnPanelOpen(const PanelArgs& args) {
    if (args.empty()) return;
    // Only an argument stored as std::string matches; a string literal put into the std::any as a
    // const char* is ignored.
    if (const auto* text = std::any_cast<std::string>(&args[0])) PlayFloatMessage(*text);
}

void FloatMessagePanel::BeforeDestroy() {
    AbstractPanel::BeforeDestroy();
    if (m_SceneObjectPool) m_SceneObjectPool->RemoveAllObject(true, false);
}

bool FloatMessagePanel::CheckIsShowAble() const {
    // The first message passes at once. Later ones need strictly more than m_SendOffsetTime of
    // real time, unaffected by time scaling: with 0.5, a message sent at 10.0 blocks others up to
    // and including 10.5.
    return !m_LastSendTime || engine::Time::RealtimeSinceStartup() - *m_LastSendTime > m_SendOffsetTime;
}

void FloatMessagePanel::PlayFloatMessage(const std::string& msg) {
    if (HostedSingleton::isApplicationQuit()) return;
    ShowFloatMessage(FloatMsg{msg}, true);
}

void FloatMessagePanel::ShowFloatMessage(const FloatMsg& msg, bool check) {
    Init();
    // A checked message that comes too soon is dropped, not queued.
    if (check && !CheckIsShowAble()) return;
    engine::SceneObject* item = m_SceneObjectPool ? m_SceneObjectPool->Allocate() : nullptr;
    engine::Transform* root = m_Root.Get();
    if (!item || !root) return;
    item->SetActive(true);
    // Counted from here until finish runs, fade included, which keeps Tick from closing the panel
    // over a message still in sight.
    ++m_AnimItemCount;
    if (auto* view = item->GetComponent<FloatMessageItem>()) view->SetFloatMsg(&msg);
    item->SetParent(&root->Owner(), true);
    item->GetTransform().SetLocalPosition(m_StartPos);
    engine::Image* bg = item->GetComponentInChildren<engine::Image>(true);
    engine::Text* text = item->GetComponentInChildren<engine::Text>(true);
    if (bg) TweenKit::DoFade(*bg, 1, 0.05f);
    // The last use ended with the text faded to 0, so a pooled item needs its colour restored.
    if (text) text->SetColor(m_InitColor);

    engine::Ref<engine::SceneObject> itemRef(item);
    engine::Ref<FloatMessagePanel> self(this);
    engine::Ref<engine::Image> bgRef(bg);
    engine::Ref<engine::Text> textRef(text);
    const float fade = m_FadeTime;
    // Evens out the counter and returns the item. Panel and item are held by handle because either
    // may be gone when the tweens end.
    auto finish = [self, itemRef] {
        FloatMessagePanel* panel = self.Get();
        if (!panel) return;
        --panel->m_AnimItemCount;
        if (engine::SceneObject* obj = itemRef.Get(); obj && panel->m_SceneObjectPool) panel->m_SceneObjectPool->Recycle(obj);
    };
    TweenKit::DoLocalMoveFromTo(item->GetTransform(), m_StartPos, m_EndPos, m_AnimTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([bgRef, textRef, fade, finish] {
            if (engine::Image* b = bgRef.Get()) TweenKit::DoFade(*b, 0, fade);
            // The text's fade carries the call to finish; if the text is gone, finish runs at once
            // so the counter still comes down.
            if (engine::Text* t = textRef.Get()) {
                TweenKit::DoFade(*t, 0, fade).OnComplete(finish);
            } else {
                finish();
            }
        });
    // Reached only when an item was really shown, so a dropped message does not prolong the wait.
    m_LastSendTime = engine::Time::RealtimeSinceStartup();
}

engine::Routine FloatMessagePanel::FrameLoop() {
    while (true) {
        // Waiting first keeps Tick, and with it CloseSelfPanel, from running inside OnOpen.
        co_await engine::Wait::Frame();
        Tick();
    }
}

void FloatMessagePanel::Tick() {
    if (!m_IsOpen) return;
    if (!m_MsgList.empty()) {
        if (CheckIsShowAble()) {
            // Taken from the back, so the entry added last is shown first. The interval was
            // checked just above, hence the false.
            FloatMsg top = std::move(m_MsgList.back());
            m_MsgList.pop_back();
            ShowFloatMessage(top, false);
        }
        return;
    }
    if (m_AnimItemCount <= 0) CloseSelfPanel();
}

}  // namespace fw
