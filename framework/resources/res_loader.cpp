/*
 * Collects resources by name, queues those that are not ready and drives them to completion.
 * Add2Load fills two lists: the held resources, with one reference each, and the wait queue, with
 * a count of what is unfinished. DoLoadAsync starts the queued resources whose dependencies are
 * finished; each one reports to OnResLoadFinish, which lowers the count and walks the queue again
 * until EndLoad calls the listener. A failure spreads through FailDependents to the resources
 * waiting on it. Callbacks may re-enter the loader at nearly any step, which is why the code works
 * on snapshots, flags and a release counter.
 */
#include "framework/resources/res_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/object_pool.h"
#include "framework/util/log.h"

namespace fw {

namespace {

// The allocated loaders. A loader kept by a singleton may be destroyed after this list at exit:
// it then has nothing to remove itself from.
struct ActiveLoaderList {
    std::vector<const ResLoader*> loaders;
    ~ActiveLoaderList() { s_Gone = true; }
    // A plain bool has no destructor, so it can still be read after the list itself is destroyed.
    static inline bool s_Gone = false;
};

ActiveLoaderList& ActiveList() {
    static ActiveLoaderList list;
    return list;
}

void RemoveActive(const ResLoader* loader) {
    if (!ActiveLoaderList::s_Gone) std::erase(ActiveList().loaders, loader);
}

}  // namespace

std::vector<const ResLoader*>& ResLoader::ActiveLoaders() { return ActiveList().loaders; }

std::shared_ptr<IResLoaderStrategy> ResLoader::DefaultStrategy() {
    static const std::shared_ptr<IResLoaderStrategy> strategy = std::make_shared<DefaultLoaderStrategy>();
    return strategy;
}

ResLoader::~ResLoader() {
    // A loader destroyed without being recycled is still listed; for a recycled one this finds
    // nothing and does no harm.
    RemoveActive(this);
    ReleaseAllRes();
    // While quitting ReleaseAllRes keeps everything: the handler must still not outlive the loader.
    if (m_FinishHandler) {
        for (const ResPtr& res : m_ResArray) res->LoaderUnRegisterListener(m_FinishHandler);
    }
}

std::shared_ptr<ResLoader> ResLoader::Allocate(std::string name, std::shared_ptr<IResLoaderStrategy> strategy) {
    std::shared_ptr<ResLoader> loader = ObjectPool<ResLoader>::S().Allocate();
    loader->m_LoaderName = std::move(name);
    ActiveLoaders().push_back(loader.get());
    loader->SetStrategy(std::move(strategy));
    return loader;
}

void ResLoader::SetStrategy(std::shared_ptr<IResLoaderStrategy> strategy) {
    m_Strategy = strategy ? std::move(strategy) : DefaultStrategy();
}

// One handler serves the whole life of the loader, so what Await registers is what the release
// paths unregister. It captures a plain this.
const ResListener& ResLoader::FinishHandler() {
    // Unregistered from every held resource before the loader goes (see the destructor).
    if (!m_FinishHandler) m_FinishHandler = ResListener([this](bool success, IRes& res) { OnResLoadFinish(success, res); });
    return m_FinishHandler;
}

ResPtr ResLoader::FindHeld(std::string_view name) const {
    for (const ResPtr& res : m_ResArray) {
        if (res->name() == name) return res;
    }
    return nullptr;
}

void ResLoader::Record(const ResListener& listener, const ResPtr& res) {
    // Recorded before it is registered: a ready resource calls the listener at once, and that call
    // may already release the resource through this loader.
    m_CallbackRecardList.push_back(CallBackWrap{listener, res});
    res->RegisterResListener(listener);
}

void ResLoader::UnregisterRecords(const AbstractRes& res) {
    for (auto it = m_CallbackRecardList.rbegin(); it != m_CallbackRecardList.rend();) {
        if (it->res.get() == &res) {
            it->res->UnRegisterResListener(it->listener);
            // std::next(it).base() points at the element `it` refers to. With records a, b, c and
            // `it` at b, b is erased, erase returns the position of c, and the new reverse
            // iterator refers to a.
            it = std::make_reverse_iterator(m_CallbackRecardList.erase(std::next(it).base()));
        } else {
            ++it;
        }
    }
}

bool ResLoader::Add2Load(std::string_view name, const ResListener& listener, bool lastOrder) {
    if (name.empty()) {
        engine::log::Error("Res Name Is Null.");
        return false;
    }
    if (ResPtr held = FindHeld(name)) {
        if (listener) Record(listener, held);
        return true;
    }
    // A resource joins the held list only after its dependencies, so FindHeld cannot see one that
    // is still being added. If A needs B and B needs A, the inner A is caught here, and then B and
    // A are both added; FailStuck deals with them if they block each other.
    if (std::find(m_Adding.begin(), m_Adding.end(), name) != m_Adding.end()) {
        engine::log::Error("circle depend : {}", name);
        return false;
    }
    ResMgr* mgr = ResMgr::S();
    ResPtr res = mgr ? mgr->GetRes(name, true) : nullptr;
    if (!res) return false;
    if (listener) Record(listener, res);
    m_Adding.emplace_back(name);
    // The result is ignored: a dependency that cannot be made does not stop the resource from
    // being added. The asynchronous walk fails it later through HasFailedDependency.
    for (const std::string& depend : res->GetDependResList()) Add2Load(depend, {}, true);
    m_Adding.pop_back();
    AddRes2Array(res, lastOrder);
    return true;
}

void ResLoader::Add2Load(const std::vector<std::string>& names) {
    for (auto it = names.rbegin(); it != names.rend(); ++it) Add2Load(*it, {}, true);
}

void ResLoader::AddRes2Array(const ResPtr& res, bool lastOrder) {
    // Checked again because a listener called in Record may have added the same name meanwhile; a
    // second AddRef would have no matching SubRef.
    if (FindHeld(res->name())) return;
    res->AddRef();
    m_ResArray.push_back(res);
    // A ready resource is held but neither queued nor counted.
    if (res->resState() == eResState::kReady) return;
    ++m_LoadingCount;
    if (lastOrder) m_WaitLoadList.push_back(res);
    else m_WaitLoadList.push_front(res);
}

bool ResLoader::InWaitList(const AbstractRes& res) const {
    return std::any_of(m_WaitLoadList.begin(), m_WaitLoadList.end(), [&](const ResPtr& r) { return r.get() == &res; });
}

bool ResLoader::RemoveFromWaitList(const AbstractRes& res) {
    auto found = std::find_if(m_WaitLoadList.begin(), m_WaitLoadList.end(), [&](const ResPtr& r) { return r.get() == &res; });
    if (found == m_WaitLoadList.end()) return false;
    m_WaitLoadList.erase(found);
    return true;
}

// Drains the queue on the spot. A resource whose load fails leaves the queue too and stays held.
// Resources already started asynchronously are not in the queue, so they are not waited for, and
// the listener given to LoadAsync is not called here.
void ResLoader::LoadSync() {
    while (!m_WaitLoadList.empty()) {
        ResPtr res = std::move(m_WaitLoadList.front());
        m_WaitLoadList.pop_front();
        --m_LoadingCount;
        if (res->LoadSync()) res->AcceptLoaderStrategySync(*this, *m_Strategy);
    }
    m_Strategy->OnAllTaskFinish(*this);
}

engine::AssetPtr ResLoader::LoadSync(std::string_view name) {
    // The result is not needed, since the lookup below decides. Everything queued earlier is
    // loaded as well, not just this name.
    Add2Load(name, {}, true);
    LoadSync();
    ResMgr* mgr = ResMgr::S();
    ResPtr res = mgr ? mgr->GetRes(name, false) : nullptr;
    if (!res) {
        Log::e("Failed to Load Res:" + std::string(name));
        return nullptr;
    }
    return res->asset();
}

void ResLoader::LoadAsync(Listener listener) {
    m_Listener = std::move(listener);
    DoLoadAsync();
}

// Starts whatever can start now. With a bundle and an asset that needs it, the count is 2: the
// first walk starts the bundle and leaves the asset queued; the bundle's report lowers the count
// to 1 and a new walk starts the asset; its report brings 0 and EndLoad.
void ResLoader::DoLoadAsync() {
    if (m_LoadingCount == 0) {
        // The listener is moved out before the call, so it runs once and may itself call LoadAsync
        // with a new one.
        if (Listener listener = std::exchange(m_Listener, nullptr)) listener();
        return;
    }
    // A resource that finishes inside its own LoadAsync leads back here during the walk. The outer
    // walk is only asked for another round, so walks do not nest.
    if (m_Walking) {
        m_WalkAgain = true;
        return;
    }
    // A callback may drop the last outside reference; this one keeps the loader alive to the end
    // of the method.
    const std::shared_ptr<ResLoader> keep = weak_from_this().lock();
    // A changed counter means ReleaseAllRes ran inside a callback: the snapshot then no longer
    // belongs to the load and the walk must stop.
    const unsigned releases = m_ReleaseCount;
    m_Walking = true;
    do {
        m_WalkAgain = false;
        const std::vector<ResPtr> snapshot(m_WaitLoadList.begin(), m_WaitLoadList.end());
        for (const ResPtr& res : snapshot) {
            if (m_ReleaseCount != releases) break;
            // An earlier step of this walk may have failed or released this entry of the snapshot.
            if (!InWaitList(*res)) continue;
            if (!res->IsDependResLoadFinish()) {
                if (HasFailedDependency(*res)) FailWaiting(res);
                continue;
            }
            RemoveFromWaitList(*res);
            // Already loaded through another loader. No report will come, so the count is lowered
            // here.
            if (res->resState() == eResState::kReady) {
                --m_LoadingCount;
                continue;
            }
            // A resource already loading for another loader reports to this one when it ends.
            Await(res);
            res->LoadAsync();
        }
    } while (m_WalkAgain && m_ReleaseCount == releases && m_LoadingCount > 0);
    m_Walking = false;
    if (m_ReleaseCount == releases) FailStuck();
    // The count can reach 0 without any report, through ready or failed entries. If EndLoad has
    // already run, the listener is empty and is not called twice.
    if (m_ReleaseCount == releases && m_LoadingCount == 0) {
        if (Listener listener = std::exchange(m_Listener, nullptr)) listener();
    }
}

bool ResLoader::HasFailedDependency(const AbstractRes& res) const {
    ResMgr* mgr = ResMgr::S();
    for (const std::string& depend : res.GetDependResList()) {
        // With no manager left, any dependency counts as failed. So does one that waits only in
        // another loader's queue.
        ResPtr dependRes = mgr ? mgr->GetRes(depend, false) : nullptr;
        if (!dependRes) return true;
        const std::int16_t state = dependRes->resState();
        if (state == eResState::kReady || state == eResState::kLoading) continue;
        if (!InWaitList(*dependRes)) return true;
    }
    return false;
}

void ResLoader::FailWaiting(const ResPtr& res) {
    // Also ends the recursion in a cycle: failing A fails B, which comes back to A, and A is no
    // longer queued.
    if (!RemoveFromWaitList(*res)) return;
    if (res->resState() == eResState::kLoading) {
        // Another loader is reading it: that read reports to this loader too.
        Await(res);
        return;
    }
    // The finish handler was not registered for this resource, so OnResLoadFinish will not lower
    // the count. The callers check afterwards whether it reached 0.
    --m_LoadingCount;
    res->AcceptLoaderStrategyAsync(*this, *m_Strategy);
    res->OnResLoadFailed();
    FailDependents(res->name());
}

void ResLoader::FailDependents(const std::string& failedName) {
    // A copy, because FailWaiting erases from the queue and recurses into further dependents.
    const std::vector<ResPtr> snapshot(m_WaitLoadList.begin(), m_WaitLoadList.end());
    for (const ResPtr& res : snapshot) {
        const std::vector<std::string> depends = res->GetDependResList();
        if (std::find(depends.begin(), depends.end(), failedName) != depends.end()) FailWaiting(res);
    }
}

void ResLoader::Await(const ResPtr& res) {
    // The raw pointer only serves for comparison; the reference in m_ResArray keeps the resource
    // alive.
    m_Started.push_back(res.get());
    res->LoaderRegisterListener(FinishHandler());
}

bool ResLoader::StopAwaiting(const AbstractRes& res) {
    // Both removals run before the test, and the count drops by one at most. A finished resource
    // is in neither list and leaves the count alone.
    const bool waiting = RemoveFromWaitList(res);
    const bool started = std::erase(m_Started, &res) > 0;
    if (!waiting && !started) return false;
    --m_LoadingCount;
    return true;
}

void ResLoader::FailStuck() {
    // While something started is still running, its report will walk the queue again, so nothing
    // is stuck yet.
    if (m_LoadingCount <= 0 || !m_Started.empty() || m_WaitLoadList.empty()) return;
    std::string names;
    for (const ResPtr& res : m_WaitLoadList) names += " " + res->name();
    engine::log::Error("Res Loader {}: dependencies wait on each other:{}", m_LoaderName, names);
    const std::vector<ResPtr> stuck(m_WaitLoadList.begin(), m_WaitLoadList.end());
    for (const ResPtr& res : stuck) FailWaiting(res);
}

void ResLoader::OnResLoadFinish(bool success, IRes& res) {
    const std::shared_ptr<ResLoader> keep = weak_from_this().lock();
    // The casts lead from the interface to the same AbstractRes pointer that Await stored.
    std::erase(m_Started, static_cast<const AbstractRes*>(&static_cast<AbstractRes&>(res)));
    --m_LoadingCount;
    // Called after the count is lowered: a strategy that adds resources here raises it again, and
    // the load goes on with them.
    res.AcceptLoaderStrategyAsync(*this, *m_Strategy);
    // Must come before the test of the count, so that dependents that fail are no longer counted
    // as pending.
    if (!success) FailDependents(res.name());
    if (m_LoadingCount > 0) DoLoadAsync();
    else EndLoad();
}

void ResLoader::EndLoad() {
    m_CallbackRecardList.clear();  // they have been called
    m_Strategy->OnAllTaskFinish(*this);
    if (Listener listener = std::exchange(m_Listener, nullptr)) listener();
}

void ResLoader::ReleaseRes(std::string_view name) {
    if (name.empty()) return;
    ResMgr* mgr = ResMgr::S();
    ResPtr res = mgr ? mgr->GetRes(name, false) : nullptr;
    if (!res) return;
    // If other resources are still pending, the listener stays and is called when they end.
    if (StopAwaiting(*res) && m_LoadingCount == 0) m_Listener = nullptr;
    ResPtr held = FindHeld(name);
    if (!held) return;
    std::erase(m_ResArray, held);
    held->LoaderUnRegisterListener(FinishHandler());
    UnregisterRecords(*held);
    held->SubRef();
    // The manager is not null here, since a null one gives no resource and returns above. It
    // unloads the resource in a later sweep, if nobody else holds it.
    mgr->SetResMapDirty();
}

void ResLoader::ReleaseRes(const std::vector<std::string>& names) {
    for (auto it = names.rbegin(); it != names.rend(); ++it) ReleaseRes(*it);
}

void ResLoader::ReleaseAllRes() {
    if (HostedSingleton::isApplicationQuit()) return;
    ++m_ReleaseCount;
    // The load state is emptied before any reference is dropped, so a call back into the loader
    // finds nothing pending.
    m_Listener = nullptr;
    m_LoadingCount = 0;
    m_WaitLoadList.clear();
    m_Started.clear();
    if (!m_ResArray.empty()) {
        const std::vector<ResPtr> held = std::exchange(m_ResArray, {});
        for (const ResPtr& res : held) {
            if (m_FinishHandler) res->LoaderUnRegisterListener(m_FinishHandler);
            res->SubRef();
        }
        if (ResMgr* mgr = ResMgr::S()) mgr->SetResMapDirty();
    }
    // The records hold references of their own, so their resources are still alive when the
    // listeners come off.
    const std::vector<CallBackWrap> records = std::exchange(m_CallbackRecardList, {});
    for (auto it = records.rbegin(); it != records.rend(); ++it) it->res->UnRegisterResListener(it->listener);
}

void ResLoader::UnloadImage(bool flag) {
    const bool heldAny = !m_ResArray.empty();
    // Backwards by index, so that erasing an entry shifts only those already visited. A resource
    // whose UnloadImage returns false stays held.
    for (std::size_t i = m_ResArray.size(); i-- > 0;) {
        ResPtr res = m_ResArray[i];
        if (!res->UnloadImage(flag)) continue;
        StopAwaiting(*res);
        UnregisterRecords(*res);
        if (m_FinishHandler) res->LoaderUnRegisterListener(m_FinishHandler);
        res->SubRef();
        m_ResArray.erase(m_ResArray.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (heldAny) {
        if (ResMgr* mgr = ResMgr::S()) mgr->SetResMapDirty();
    }
}

void ResLoader::Recycle2Cache() {
    // While the application quits nothing is released (ReleaseAllRes), so a loader going back to the
    // pool then would still hold its names and hand them to its next user.
    if (HostedSingleton::isApplicationQuit()) return;
    std::shared_ptr<ResLoader> self = weak_from_this().lock();
    if (self) ObjectPool<ResLoader>::S().Recycle(self);
}

void ResLoader::OnCacheReset() {
    // Allocate lists the loader again on reuse; left in, it would be counted twice.
    RemoveActive(this);
    ReleaseAllRes();
}

void ResLoader::Dispose() {
    ReleaseAllRes();
    DisposableObject::Dispose();
}

// True as well when nothing is held.
bool ResLoader::IsAllResLoadSuccess() const {
    return std::all_of(m_ResArray.begin(), m_ResArray.end(),
                       [](const ResPtr& res) { return res->resState() == eResState::kReady; });
}

float ResLoader::progress() const {
    if (m_LoadingCount <= 0 || m_ResArray.empty()) return 1.0f;
    const float share = 1.0f / static_cast<float>(m_ResArray.size());
    // With 4 held and 2 unfinished, the share is 0.25 and the value starts at 0.5. If one of the
    // two is half read and the other has not begun, 0.125 is added, giving 0.625.
    float value = share * static_cast<float>(static_cast<int>(m_ResArray.size()) - m_LoadingCount);
    for (const ResPtr& res : m_ResArray) {
        if (res->resState() == eResState::kLoading || InWaitList(*res)) value += share * res->progress();
    }
    return value;
}

}  // namespace fw
