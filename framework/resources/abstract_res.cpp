/*
 * Moves a resource through its states and tells listeners the outcome: kWaiting to kLoading to
 * kReady, and back to kWaiting on failure or release. Listeners added before the outcome wait in
 * two lists, which NotifyResEvent empties as it calls them, so a registration serves one outcome.
 * A reference count of zero leads through OnZeroRef to ReleaseRes. Dependencies are looked up by
 * name in ResMgr on each call and not stored here.
 */
#include "framework/resources/abstract_res.h"

#include "framework/resources/res_mgr.h"

namespace fw {

void AbstractRes::resState(std::int16_t state) {
    m_ResState = state;
    // Assigning kReady again notifies again; the other states are stored silently.
    if (state == eResState::kReady) NotifyResEvent(true);
}

float AbstractRes::progress() const {
    if (m_ResState == eResState::kLoading) return CalculateProgress();
    if (m_ResState == eResState::kReady) return 1.0f;
    return 0;
}

void AbstractRes::RegisterResListener(const ResListener& listener) {
    if (!listener) return;
    if (m_ResState == eResState::kReady) {
        listener(true, *this);
        return;
    }
    m_ResListener.Add(listener);
}

void AbstractRes::UnRegisterResListener(const ResListener& listener) {
    if (listener) m_ResListener.Remove(listener);
}

void AbstractRes::LoaderRegisterListener(const ResListener& listener) {
    if (!listener) return;
    if (m_ResState == eResState::kReady) {
        listener(true, *this);
        return;
    }
    m_LoaderListener.Add(listener);
}

void AbstractRes::LoaderUnRegisterListener(const ResListener& listener) {
    if (listener) m_LoaderListener.Remove(listener);
}

bool AbstractRes::IsDependResLoadFinish() const {
    // An empty list gives true without asking for the manager; dependencies without a manager give
    // false.
    const std::vector<std::string> depends = GetDependResList();
    ResMgr* mgr = depends.empty() ? nullptr : ResMgr::S();
    for (auto it = depends.rbegin(); it != depends.rend(); ++it) {
        ResPtr res = mgr ? mgr->GetRes(*it, false) : nullptr;
        if (!res || res->resState() != eResState::kReady) return false;
    }
    return true;
}

void AbstractRes::HoldDependRes() {
    const std::vector<std::string> depends = GetDependResList();
    ResMgr* mgr = depends.empty() ? nullptr : ResMgr::S();
    if (!mgr) return;
    for (auto it = depends.rbegin(); it != depends.rend(); ++it) {
        if (ResPtr res = mgr->GetRes(*it, false)) res->AddRef();
    }
}

void AbstractRes::UnHoldDependRes() {
    const std::vector<std::string> depends = GetDependResList();
    ResMgr* mgr = depends.empty() ? nullptr : ResMgr::S();
    if (!mgr) return;
    for (auto it = depends.rbegin(); it != depends.rend(); ++it) {
        if (ResPtr res = mgr->GetRes(*it, false)) res->SubRef();
    }
}

bool AbstractRes::ReleaseRes() {
    m_ResListener.Clear();
    m_LoaderListener.Clear();
    // Both lists are already empty here, so a release refused during loading still drops everyone
    // who was waiting.
    if (m_ResState == eResState::kLoading) return false;
    if (m_ResState == eResState::kReady) {
        OnReleaseRes();
        m_ResState = eResState::kWaiting;
    }
    return true;
}

void AbstractRes::AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) {
    // Overloads are chosen by static type, so a kind that wants its own handling overrides this
    // and passes itself uncast.
    strategy.OnSyncLoadFinish(loader, static_cast<IRes&>(*this));
}

void AbstractRes::AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) {
    strategy.OnAsyncLoadFinish(loader, static_cast<IRes&>(*this));
}

void AbstractRes::OnResLoadFailed() {
    // The state changes before the notice, so a listener reacting to the failure passes
    // CheckLoadAble and can start a new load.
    m_ResState = eResState::kWaiting;
    NotifyResEvent(false);
}

void AbstractRes::OnCacheReset() {
    m_Name.clear();
    m_ResListener.Clear();
}

engine::Routine AbstractRes::StartIEnumeratorTask(FinishCallback finish) {
    finish();
    co_return;
}

void AbstractRes::OnZeroRef() {
    // ReleaseRes would refuse during a load but clear the listeners first, so it is not called.
    if (m_ResState == eResState::kLoading) return;
    ReleaseRes();
}

void AbstractRes::NotifyResEvent(bool success) {
    // A listener may let go of this resource; keep it alive for the rest of the call.
    const std::shared_ptr<AbstractRes> self = weak_from_this().lock();
    // Working on a copy lets a listener register again during the call without changing the list
    // being walked. The loaders' list is copied only after the callers have run, so their changes
    // to it count.
    const engine::ListenerList<bool, IRes&> callers = m_ResListener;
    m_ResListener.Clear();
    callers.Invoke(success, *this);
    const engine::ListenerList<bool, IRes&> loaders = m_LoaderListener;
    m_LoaderListener.Clear();
    loaders.Invoke(success, *this);
}

}  // namespace fw
