/*
 * Opens one bundle file, either at once in LoadSync or in a routine that LoadAsync posts to
 * ResMgr, and unloads it on release. A finished attempt ends in Loaded, which stores the bundle
 * and sets kReady, or in OnResLoadFailed, which goes back to kWaiting. SetUp has to come first,
 * since the file path and the dependency list both derive from the name.
 */
#include "framework/resources/asset_bundle_res.h"

#include "engine/core/log.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/path_helper.h"

namespace fw {

void AssetBundleRes::SetUp(const std::string& name) {
    AbstractRes::SetUp(name);
    InitAssetBundleName();
}

void AssetBundleRes::InitAssetBundleName() {
    // A name the table does not know ends up with an empty list, just like a bundle without
    // dependencies.
    m_DependResList = AssetDataTable::S().GetAllDependenciesByUrl(name()).value_or(std::vector<std::string>{});
}

bool AssetBundleRes::UnloadImage(bool flag) {
    // Only records the choice for the later Unload in OnReleaseRes. Without a bundle it is
    // ignored, and Loaded sets it back to true.
    if (m_Bundle) m_UnloadFlag = flag;
    return true;
}

void AssetBundleRes::Loaded(std::shared_ptr<engine::AssetBundle> bundle) {
    m_UnloadFlag = true;
    m_Bundle = std::move(bundle);
    ++s_ActiveCount;
    // Comes last because setting kReady calls the listeners at once, and they may ask for the
    // bundle.
    resState(eResState::kReady);
}

bool AssetBundleRes::LoadSync() {
    if (!CheckLoadAble()) return false;
    engine::Result<std::string> path = PathHelper::AssetsBundleName2Path(name());
    std::shared_ptr<engine::AssetBundle> bundle = path ? engine::AssetBundle::Open(path.Value()) : nullptr;
    if (!bundle) {
        engine::log::Error("Failed Load AssetBundle:{}", name());
        OnResLoadFailed();
        return false;
    }
    Loaded(std::move(bundle));
    return true;
}

void AssetBundleRes::LoadAsync() {
    if (!CheckLoadAble()) return;
    // Set before posting, so a second load call fails CheckLoadAble instead of queuing the
    // resource twice.
    SetResState(eResState::kLoading);
    if (ResMgr* mgr = ResMgr::S()) mgr->PostIEnumeratorTask(Self());
}

engine::Routine AssetBundleRes::StartIEnumeratorTask(FinishCallback finish) { return Run(Self(), std::move(finish)); }

// Static with `self` by value: the coroutine frame owns a reference, so the object survives the
// wait even when all other holders let go.
engine::Routine AssetBundleRes::Run(std::shared_ptr<AssetBundleRes> self, FinishCallback finish) {
    // The last reference may go while the task waits for its slot. OnZeroRef does nothing in
    // kLoading, so the load is ended here without opening the file.
    if (self->refCount() <= 0) {
        self->OnResLoadFailed();
        finish();
        co_return;
    }
    engine::Result<std::string> path = PathHelper::AssetsBundleName2Path(self->name());
    std::shared_ptr<engine::AssetBundle> bundle;
    if (path) {
        // Kept in a field during the wait so that CalculateProgress can read it.
        self->m_AssetBundleCreateRequest = engine::AssetBundle::OpenAsync(path.Value());
        co_await engine::Wait::Operation(self->m_AssetBundleCreateRequest);
        if (!self->m_AssetBundleCreateRequest->IsDone()) {
            engine::log::Error("AssetBundleCreateRequest Not Done! Path:{}", self->name());
        } else {
            bundle = self->m_AssetBundleCreateRequest->GetBundle();
        }
        self->m_AssetBundleCreateRequest = nullptr;
    }
    // A bundle that could not be opened is a failure, not a success without a bundle.
    if (bundle) {
        self->Loaded(std::move(bundle));
    } else {
        engine::log::Error("Failed Load AssetBundle:{}", self->name());
        self->OnResLoadFailed();
    }
    finish();
}

void AssetBundleRes::AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) {
    strategy.OnSyncLoadFinish(loader, *this);
}

void AssetBundleRes::AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) {
    strategy.OnAsyncLoadFinish(loader, *this);
}

void AssetBundleRes::OnCacheReset() {
    AbstractRes::OnCacheReset();
    m_DependResList.clear();
    m_UnloadFlag = true;
}

float AssetBundleRes::CalculateProgress() const {
    return m_AssetBundleCreateRequest ? m_AssetBundleCreateRequest->Progress() : 0.0f;
}

void AssetBundleRes::OnReleaseRes() {
    // Returning early keeps s_ActiveCount from being lowered when there is nothing to unload.
    if (!m_Bundle) return;
    m_Bundle->Unload(m_UnloadFlag);
    m_Bundle = nullptr;
    --s_ActiveCount;
}

}  // namespace fw
