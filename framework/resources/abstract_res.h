#pragma once
// AbstractRes: the base of every resource kind: name, state, loaded asset, the two listener lists
// (callers' and loaders'), reference counting and the holding of dependencies.
//
// Resource objects are pooled per kind and handed out as shared_ptr; the manager's registry and
// every loader that holds one keep a shared_ptr, so an object stays valid memory while anyone
// holds it. The count is the loaders' bookkeeping: when it drops to 0 the asset is unloaded (not
// while a load is under way) and the next sweep of the manager takes the object back to its pool.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/listener_list.h"
#include "engine/routines/routine.h"
#include "framework/resources/ires.h"
#include "framework/resources/res_loader_strategy.h"
#include "framework/resources/res_state.h"
#include "framework/runtime/cacheable.h"
#include "framework/runtime/ref_counter.h"

namespace fw {

class AbstractRes : public RefCounter, public IRes, public ICacheAble, public std::enable_shared_from_this<AbstractRes> {
public:
    // Called exactly once by a loading routine, on every path, to give its slot back.
    using FinishCallback = std::function<void()>;

    AbstractRes() = default;
    explicit AbstractRes(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const override { return m_Name; }
    std::int16_t resState() const override { return m_ResState; }
    // Setting kReady notifies success.
    void resState(std::int16_t state) override;
    const engine::AssetPtr& asset() const override { return m_Asset; }
    void asset(engine::AssetPtr asset) override { m_Asset = std::move(asset); }
    const std::string* rawAsset() const override { return nullptr; }
    float progress() const override;

    // A ready resource calls the listener at once with success and does not keep it.
    void RegisterResListener(const ResListener& listener) override;
    void UnRegisterResListener(const ResListener& listener) override;
    void LoaderRegisterListener(const ResListener& listener) override;
    void LoaderUnRegisterListener(const ResListener& listener) override;

    bool UnloadImage(bool) override { return false; }
    bool LoadSync() override { return false; }
    void LoadAsync() override {}
    std::vector<std::string> GetDependResList() const override { return {}; }
    // True when every dependency is registered and ready (walked from the last to the first).
    bool IsDependResLoadFinish() const override;
    // Clears both listener lists; unloads a ready resource (state kWaiting); false while loading.
    bool ReleaseRes() override;
    void AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) override;

    // One more reference on each registered dependency (last to first); missing ones are skipped.
    void HoldDependRes();
    void UnHoldDependRes();

    // State kWaiting, then a failure notice.
    void OnResLoadFailed();
    bool CheckLoadAble() const { return m_ResState == eResState::kWaiting; }

    // The set-up of a newly allocated object: the name (kinds add their own).
    virtual void SetUp(const std::string& name) { m_Name = name; }
    // Gives the object back to its kind's pool.
    virtual void Recycle2Cache() {}
    // Clears name and callers' listeners (kinds clear their own fields too).
    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void cacheFlag(bool cached) override { m_CacheFlag = cached; }

    // The loading routine that the manager runs when a slot is free; the base calls `finish` at
    // once and ends.
    virtual engine::Routine StartIEnumeratorTask(FinishCallback finish);

protected:
    void OnZeroRef() override;
    virtual float CalculateProgress() const { return 0; }
    virtual void OnReleaseRes() {}
    // Callers' list, then loaders' list, each cleared before it is called.
    void NotifyResEvent(bool success);
    // The state written directly (no notice).
    void SetResState(std::int16_t state) { m_ResState = state; }

private:
    std::string m_Name;
    std::int16_t m_ResState = eResState::kWaiting;
    bool m_CacheFlag = false;
    engine::AssetPtr m_Asset;
    engine::ListenerList<bool, IRes&> m_ResListener;
    engine::ListenerList<bool, IRes&> m_LoaderListener;
};

using ResPtr = std::shared_ptr<AbstractRes>;

}  // namespace fw
