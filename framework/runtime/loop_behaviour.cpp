/*
 * Runs each listener list inside a single GuardedCall, and returns before entering the guard when
 * there is nobody to call.
 */
#include "framework/runtime/loop_behaviour.h"

#include "framework/runtime/guarded_call.h"

namespace fw {
namespace {

void CallList(const engine::ListenerList<>& list, std::string_view prefix) {
    if (list.Empty()) return;
    GuardedCall(prefix, [&] { list.Invoke(); });
}

}  // namespace

void LoopBehaviour::FixedUpdate() { CallList(m_FixUpdateAction, "loop fix update error:"); }

void LoopBehaviour::Update() { CallList(m_UpdateAction, "loop update error:"); }

void LoopBehaviour::LateUpdate() { CallList(m_LateUpdateAction, "loop late update error:"); }

void LoopBehaviour::OnApplicationPause(bool paused) {
    if (m_AppPauseAction.Empty() && m_PanelPauseAction.Empty()) return;
    // One guard spans both lists and the app list goes first, so an exception from an app listener
    // also keeps the panel listeners from hearing this pause or resume.
    GuardedCall("loop pause error:", [&] {
        if (!m_AppPauseAction.Empty()) m_AppPauseAction.Invoke(paused);
        if (!m_PanelPauseAction.Empty()) m_PanelPauseAction.Invoke(paused);
    });
}

void LoopBehaviour::OnApplicationQuit() { CallList(m_AppQuitAction, "loop quit error:"); }

}  // namespace fw
