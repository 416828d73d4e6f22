/*
 * Loads one asset out of a bundle that must already be loaded. SetUp resolves the bundle name
 * through AssetDataTable, so the table needs its active packages by then, and GetDependResList
 * passes that name on as the dependency. LoadSync reads at once through LoadFile, while LoadAsync
 * queues the resource with ResMgr and the work happens in Run and Read. SceneRes shares the lookup
 * but stores no asset: it is ready as soon as its bundle is.
 */
#include "framework/resources/asset_res.h"

#include "engine/core/log.h"
#include "framework/resources/asset_bundle_res.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/res_mgr.h"
#include "framework/resources/scene_res.h"

namespace fw {

void AssetRes::SetUp(const std::string& name) {
    BaseRes::SetUp(name);
    InitAssetBundleName();
}

void AssetRes::InitAssetBundleName() {
    // Cleared first so that a failed lookup leaves nullopt rather than the bundle of an earlier
    // set-up.
    m_AssetBundleName.reset();
    const AssetDataTable& table = AssetDataTable::S();
    const AssetData* data = table.GetAssetData(name());
    if (!data) {
        engine::log::Error("Not Find AssetData For Asset:{}", name());
        return;
    }
    // The index counts within one package, so the asset name goes along with it to find the
    // package it belongs to.
    std::optional<std::string> bundle = table.GetAssetBundleName(data->assetName(), data->assetBundleIndex());
    if (bundle && !bundle->empty()) {
        m_AssetBundleName = std::move(bundle);
    } else {
        engine::log::Error("Not Find AssetBundle In Config:{}", data->assetBundleIndex());
    }
}

std::vector<std::string> AssetRes::GetDependResList() const {
    if (!m_AssetBundleName) return {};
    return {*m_AssetBundleName};
}

void AssetRes::AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) {
    strategy.OnSyncLoadFinish(loader, *this);
}

void AssetRes::AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) {
    strategy.OnAsyncLoadFinish(loader, *this);
}

void AssetRes::OnCacheReset() {
    AbstractRes::OnCacheReset();
    m_AssetBundleName.reset();
}

// Dereferences m_AssetBundleName, so callers must have checked that it is set; LoadSync, LoadAsync
// and SceneRes::LoadSync do so first.
std::shared_ptr<AssetBundleRes> AssetRes::LoadedBundle() const {
    ResMgr* mgr = ResMgr::S();
    std::shared_ptr<AssetBundleRes> bundle = mgr ? mgr->GetRes<AssetBundleRes>(*m_AssetBundleName) : nullptr;
    if (bundle && bundle->assetBundle()) return bundle;
    engine::log::Error("Failed to Load Asset, Not Find AssetBundleImage:{}", *m_AssetBundleName);
    return nullptr;
}

bool AssetRes::LoadFile() {
    std::shared_ptr<AssetBundleRes> bundle = LoadedBundle();
    if (!bundle) return false;
    SetResState(eResState::kLoading);
    HoldDependRes();
    engine::AssetPtr loaded = bundle->assetBundle()->Load(name());
    // Released before the result is checked, so success and failure both balance the hold.
    UnHoldDependRes();
    if (!loaded) {
        engine::log::Error("Failed Load Asset:{}", name());
        OnResLoadFailed();
        return false;
    }
    asset(std::move(loaded));
    resState(eResState::kReady);
    return true;
}

void AssetRes::LoadAsync() {
    if (!CheckLoadAble()) return;
    if (!assetBundleName()) {
        OnResLoadFailed();
        return;
    }
    SetResState(eResState::kLoading);
    if (ResMgr* mgr = ResMgr::S()) mgr->PostIEnumeratorTask(Self());
}

engine::Routine AssetRes::StartIEnumeratorTask(FinishCallback finish) { return Run(Self(), std::move(finish)); }

// Static with a shared `self`, so the coroutine itself keeps the resource alive while suspended.
// Each path calls `finish` exactly once, after the outcome is settled. The holders may have let go
// while the task was queued, hence the count check at the start.
engine::Routine AssetRes::Run(std::shared_ptr<AssetRes> self, FinishCallback finish) {
    if (self->refCount() <= 0) {
        self->OnResLoadFailed();
        finish();
        co_return;
    }
    std::shared_ptr<AssetBundleRes> bundle = self->LoadedBundle();
    if (!bundle) {
        self->OnResLoadFailed();
        finish();
        co_return;
    }
    self->HoldDependRes();
    co_await Read(self, bundle);
    // Read reports its own failure through OnResLoadFailed, so only success is left to announce
    // here.
    if (self->m_LoadSuccess) self->resState(eResState::kReady);
    finish();
}

engine::Routine AssetRes::Read(std::shared_ptr<AssetRes> self, std::shared_ptr<AssetBundleRes> bundle) {
    self->m_AssetBundleRequest = bundle->assetBundle()->LoadAsync(self->name());
    // The local copy outlives the member, which is cleared after the wait so that
    // CalculateProgress no longer reports a finished request.
    std::shared_ptr<engine::AssetRequest> request = self->m_AssetBundleRequest;
    co_await engine::Wait::Operation(request);
    self->m_AssetBundleRequest = nullptr;
    // Ends the hold that Run took before awaiting this routine; it comes before the branches so
    // that both outcomes release it.
    self->UnHoldDependRes();
    if (self->refCount() > 0 && request->IsDone() && request->GetAsset()) {
        self->asset(request->GetAsset());
        self->m_LoadSuccess = true;
        co_return;
    }
    if (self->refCount() > 0) engine::log::Error("Failed Load Asset:{}", self->name());
    self->m_LoadSuccess = false;
    self->OnResLoadFailed();
}

bool SceneRes::LoadSync() {
    if (!CheckLoadAble() || !assetBundleName() || !LoadedBundle()) return false;
    resState(eResState::kReady);
    return true;
}

void SceneRes::LoadAsync() {
    if (!CheckLoadAble()) return;
    // LoadSync returns false without telling the listeners, so the failure notice is sent here.
    if (!LoadSync()) OnResLoadFailed();
}

}  // namespace fw
