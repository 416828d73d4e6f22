/*
 * Loads assets from the engine's resource folder, with no bundle involved. LoadSync reads in
 * place, while LoadAsync queues the resource with ResMgr and Run does the read. Both cut the
 * prefix off the name with Name2Path and end in either kReady with an asset or OnResLoadFailed.
 */
#include "framework/resources/internal_res.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "framework/resources/res_mgr.h"

namespace fw {

std::string InternalRes::Name2Path(std::string_view name) {
    // Only the length is tested, not the prefix text, so the name must really begin with
    // PREFIX_KEY. A name of 10 characters or fewer gives an empty path.
    return name.size() > PREFIX_KEY.size() ? std::string(name.substr(PREFIX_KEY.size())) : std::string();
}

bool InternalRes::LoadSync() {
    if (!CheckLoadAble() || name().empty()) return false;
    const std::string path = Name2Path(name());
    SetResState(eResState::kLoading);
    engine::AssetPtr loaded = engine::Resources().Load(path);
    if (!loaded) {
        engine::log::Error("Failed to Load Asset From Resources:{}", path);
        OnResLoadFailed();
        return false;
    }
    // The asset is stored before the state changes, so kReady is not announced while the asset is
    // still absent.
    asset(std::move(loaded));
    resState(eResState::kReady);
    return true;
}

void InternalRes::LoadAsync() {
    if (!CheckLoadAble()) return;
    if (name().empty()) {
        OnResLoadFailed();
        return;
    }
    SetResState(eResState::kLoading);
    if (ResMgr* mgr = ResMgr::S()) mgr->PostIEnumeratorTask(Self());
}

engine::Routine InternalRes::StartIEnumeratorTask(FinishCallback finish) { return Run(Self(), std::move(finish)); }

// Holding `self` by shared pointer keeps the resource alive across the wait, and `finish` is
// called on both the early and the normal exit.
engine::Routine InternalRes::Run(std::shared_ptr<InternalRes> self, FinishCallback finish) {
    if (self->refCount() <= 0) {
        self->OnResLoadFailed();
        finish();
        co_return;
    }
    self->m_ResourceRequest = engine::Resources().LoadAsync(Name2Path(self->name()));
    std::shared_ptr<engine::AssetRequest> request = self->m_ResourceRequest;
    co_await engine::Wait::Operation(request);
    // Progress reads this member, so it is cleared once the wait ends; the local `request` still
    // gives access to the result.
    self->m_ResourceRequest = nullptr;
    // A read that produced nothing is a failure, not a success without an asset.
    if (request->IsDone() && request->GetAsset()) {
        self->asset(request->GetAsset());
        self->resState(eResState::kReady);
    } else {
        engine::log::Error("Failed to Load Resources:{}", self->name());
        self->OnResLoadFailed();
    }
    finish();
}

void InternalRes::AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) {
    strategy.OnSyncLoadFinish(loader, *this);
}

void InternalRes::AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) {
    strategy.OnAsyncLoadFinish(loader, *this);
}

}  // namespace fw
