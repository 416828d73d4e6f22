#pragma once
// AssetRes: one asset inside a bundle, by the name the table lists. Its one dependency is its
// bundle, which a loader adds (and loads) first. SceneRes derives from it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/asset_request.h"
#include "framework/resources/base_res.h"
#include "framework/resources/pooled_res.h"

namespace fw {

class AssetBundleRes;

class AssetRes : public PooledRes<AssetRes, BaseRes> {
public:
    // The name of its bundle, or nullopt when the table could not name it.
    const std::optional<std::string>& assetBundleName() const { return m_AssetBundleName; }
    // Finds the bundle name in the table ("Not Find AssetData For Asset:" or "Not Find
    // AssetBundle In Config:" when it cannot).
    void InitAssetBundleName();

    void SetUp(const std::string& name) override;
    std::vector<std::string> GetDependResList() const override;
    void AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) override;
    void OnCacheReset() override;

    // Only in kWaiting with a bundle name; a missing bundle returns false without a notice.
    bool LoadSync() override { return CheckLoadAble() && assetBundleName() && LoadFile(); }
    // Queues the read; without a bundle name the listeners hear of failure at once.
    void LoadAsync() override;
    bool LoadFile();
    engine::Routine StartIEnumeratorTask(FinishCallback finish) override;

protected:
    // The registered bundle resource when its bundle is loaded; else logs
    // "Failed to Load Asset, Not Find AssetBundleImage:" + the bundle name and gives nullptr.
    std::shared_ptr<AssetBundleRes> LoadedBundle() const;
    float CalculateProgress() const override { return m_AssetBundleRequest ? m_AssetBundleRequest->Progress() : 0.0f; }

private:
    std::optional<std::string> m_AssetBundleName;
    static engine::Routine Run(std::shared_ptr<AssetRes> self, FinishCallback finish);
    static engine::Routine Read(std::shared_ptr<AssetRes> self, std::shared_ptr<AssetBundleRes> bundle);

    std::shared_ptr<engine::AssetRequest> m_AssetBundleRequest;
    bool m_LoadSuccess = false;
};

}  // namespace fw
