#pragma once
// ResLoader: the handle through which a page, a service or a game loads resources by name and
// lets go of them together. A loader holds one reference on each resource it added (and on their
// dependencies, added first), loads what is not loaded yet, synchronously or asynchronously with
// dependencies before dependents, and calls its completion listener once when nothing is left.
//
// Loaders are pooled: Allocate hands one out as a shared_ptr, Recycle2Cache releases everything
// it holds and gives it back. A loader that is destroyed without being recycled releases what it
// holds too. The loader's own callbacks on resources hold it weakly, so a resource never calls
// into a loader that is gone. Callers' listeners are the caller's: a loader unregisters them when
// it releases their resource. Main thread only.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/abstract_res.h"
#include "framework/resources/res_loader_strategy.h"
#include "framework/runtime/cacheable.h"
#include "framework/runtime/disposable_object.h"

namespace fw {

class ResLoader final : public DisposableObject,
                        public IResLoader,
                        public ICacheAble,
                        public std::enable_shared_from_this<ResLoader> {
public:
    using Listener = std::function<void()>;

    ResLoader() = default;
    ~ResLoader() override;
    ResLoader(const ResLoader&) = delete;
    ResLoader& operator=(const ResLoader&) = delete;

    // A loader from the pool, named for the dump, with the strategy (the default one when null).
    static std::shared_ptr<ResLoader> Allocate(std::string name = {}, std::shared_ptr<IResLoaderStrategy> strategy = nullptr);
    static int activeResLoaderCount() { return static_cast<int>(ActiveLoaders().size()); }

    // Adds a resource by name (dependencies first). The listener, if any, is registered on the
    // resource (called at once when it is ready). A name held already takes no second reference.
    // False for an empty name ("Res Name Is Null.") or a name no creator makes.
    bool Add2Load(std::string_view name, const ResListener& listener = {}, bool lastOrder = true) override;
    // Each name with no listener, at the end of the queue, from the last to the first.
    void Add2Load(const std::vector<std::string>& names);

    // Loads every waiting resource now, in queue order.
    void LoadSync();
    // Adds the name, loads synchronously and returns the resource's asset; nullptr (and
    // "Failed to Load Res:" + name) when no resource is registered under the name.
    engine::AssetPtr LoadSync(std::string_view name);
    // Starts the asynchronous load; the listener (replacing an earlier one) is called once, when
    // nothing is left to load: at once when nothing needs loading. A dependency that fails fails
    // the resources waiting on it.
    void LoadAsync(Listener listener = {});

    // Lets go of one resource (its dependencies stay held) and of the callers' listeners this
    // loader registered on it. A resource still waiting or loading no longer counts for the load;
    // when it was the last one, the listener is dropped without being called.
    void ReleaseRes(std::string_view name);
    // Each name, from the last to the first.
    void ReleaseRes(const std::vector<std::string>& names);
    // Lets go of everything; a running load's listener is dropped without being called. Nothing
    // happens while the application quits.
    void ReleaseAllRes() override;
    // Lets go of the bundle resources only; `flag` tells whether the objects loaded from them are
    // unloaded too.
    void UnloadImage(bool flag) override;

    // Releases everything and gives the loader back to the pool (a second call does nothing).
    void Recycle2Cache();
    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void cacheFlag(bool cached) override { m_CacheFlag = cached; }
    void Dispose() override;

    bool IsAllResLoadSuccess() const;
    // 1 when nothing is left to load; else the share of finished resources plus the progress of
    // each one still waiting or loading.
    float progress() const;
    const std::string& loaderName() const { return m_LoaderName; }
    void SetStrategy(std::shared_ptr<IResLoaderStrategy> strategy);
    // The held resources, in the order they were added.
    const std::vector<ResPtr>& resArray() const { return m_ResArray; }

private:
    struct CallBackWrap {
        ResListener listener;
        ResPtr res;
    };

    static std::vector<const ResLoader*>& ActiveLoaders();
    static std::shared_ptr<IResLoaderStrategy> DefaultStrategy();

    ResPtr FindHeld(std::string_view name) const;
    void Record(const ResListener& listener, const ResPtr& res);
    void UnregisterRecords(const AbstractRes& res);
    void AddRes2Array(const ResPtr& res, bool lastOrder);
    bool RemoveFromWaitList(const AbstractRes& res);
    // Takes a resource out of the load: out of the queue, or no longer awaited; lowers the count.
    bool StopAwaiting(const AbstractRes& res);
    void Await(const ResPtr& res);
    bool InWaitList(const AbstractRes& res) const;
    void DoLoadAsync();
    // A dependency that can no longer become ready: not registered, or neither ready, loading
    // nor waiting in this loader.
    bool HasFailedDependency(const AbstractRes& res) const;
    // Fails a waiting resource whose dependency failed, and then those waiting on it.
    void FailWaiting(const ResPtr& res);
    void FailDependents(const std::string& failedName);
    // Fails what waits when nothing this loader started is still running: those resources wait on
    // each other (a dependency cycle in the table) and would never start.
    void FailStuck();
    void OnResLoadFinish(bool success, IRes& res);
    void EndLoad();
    const ResListener& FinishHandler();

    std::vector<ResPtr> m_ResArray;
    std::list<ResPtr> m_WaitLoadList;
    std::vector<const AbstractRes*> m_Started;  // started (or joined) and not yet reported back
    Listener m_Listener;
    std::shared_ptr<IResLoaderStrategy> m_Strategy = DefaultStrategy();
    bool m_CacheFlag = false;
    int m_LoadingCount = 0;
    std::vector<CallBackWrap> m_CallbackRecardList;
    std::string m_LoaderName;
    ResListener m_FinishHandler;   // made on first use
    std::vector<std::string> m_Adding;  // names being added, outermost first (guards dependency cycles)
    unsigned m_ReleaseCount = 0;   // bumped by ReleaseAllRes, so a walk sees that it happened
    bool m_Walking = false;
    bool m_WalkAgain = false;
};

}  // namespace fw
