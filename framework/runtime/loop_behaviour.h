#pragma once
// The per-frame hook component: forwards the engine's physics-step, per-frame, end-of-frame,
// pause and quit callbacks to listener lists, each call inside a guard that turns an exception
// into one error line ("loop update error:<message>") and skips the rest of that call.
//
// Lists behave as values: a call walks the list as it stood when it began. A listener may stand
// in a list more than once and is called once per entry; removal takes the last equal entry.
// Listeners bound to an engine object are skipped once it is gone. Main thread only.

#include "engine/core/listener_list.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class LoopBehaviour : public THostedSingleton<LoopBehaviour> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[App]/Loop"};

    using Listener = engine::Delegate<void()>;
    using PauseListener = engine::Delegate<void(bool)>;

    LoopBehaviour() : THostedSingleton(engine::kHookAll) {}

    void AddFixUpdateListener(Listener listener) { m_FixUpdateAction.Add(std::move(listener)); }
    void AddUpdateListener(Listener listener) { m_UpdateAction.Add(std::move(listener)); }
    void AddLateUpdateListener(Listener listener) { m_LateUpdateAction.Add(std::move(listener)); }
    void AddAppQuitListener(Listener listener) { m_AppQuitAction.Add(std::move(listener)); }
    // The bool is true on pause, false on resume.
    void AddAppPauseListener(PauseListener listener) { m_AppPauseAction.Add(std::move(listener)); }
    void AddPanelPauseListener(PauseListener listener) { m_PanelPauseAction.Add(std::move(listener)); }

    void RemoveFixUpdateListener(const Listener& listener) { m_FixUpdateAction.Remove(listener); }
    void RemoveUpdateListener(const Listener& listener) { m_UpdateAction.Remove(listener); }
    void RemoveLateUpdateListener(const Listener& listener) { m_LateUpdateAction.Remove(listener); }
    void RemoveAppPauseListener(const PauseListener& listener) { m_AppPauseAction.Remove(listener); }
    void RemoveAppQuitListener(const Listener& listener) { m_AppQuitAction.Remove(listener); }
    void RemoveAllPanelPauseListener() { m_PanelPauseAction.Clear(); }

protected:
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::ListenerList<> m_FixUpdateAction;
    engine::ListenerList<> m_UpdateAction;
    engine::ListenerList<> m_LateUpdateAction;
    engine::ListenerList<bool> m_AppPauseAction;
    engine::ListenerList<bool> m_PanelPauseAction;
    engine::ListenerList<> m_AppQuitAction;
};

}  // namespace fw
