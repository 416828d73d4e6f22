#pragma once
// AssetBundleRes: one bundle file (a zip of assets) by its table name. The file is the downloaded
// copy under the data folder's "Res/export_bundles/" when it exists, else the application's.
// Its dependencies are the bundles the table lists for it.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/asset_bundle.h"
#include "framework/resources/abstract_res.h"
#include "framework/resources/pooled_res.h"

namespace fw {

class AssetBundleRes final : public PooledRes<AssetBundleRes, AbstractRes> {
public:
    // Bundles loaded now (between a successful read and their release).
    static int activeCount() { return s_ActiveCount; }

    const std::shared_ptr<engine::AssetBundle>& assetBundle() const { return m_Bundle; }
    void assetBundle(std::shared_ptr<engine::AssetBundle> bundle) { m_Bundle = std::move(bundle); }
    // The dependencies from the table.
    void InitAssetBundleName();

    void SetUp(const std::string& name) override;
    std::vector<std::string> GetDependResList() const override { return m_DependResList; }
    bool UnloadImage(bool flag) override;
    bool LoadSync() override;
    void LoadAsync() override;
    engine::Routine StartIEnumeratorTask(FinishCallback finish) override;
    void AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) override;
    void OnCacheReset() override;

protected:
    float CalculateProgress() const override;
    void OnReleaseRes() override;

private:
    static engine::Routine Run(std::shared_ptr<AssetBundleRes> self, FinishCallback finish);
    void Loaded(std::shared_ptr<engine::AssetBundle> bundle);

    static inline int s_ActiveCount = 0;
    bool m_UnloadFlag = true;
    std::vector<std::string> m_DependResList;
    std::shared_ptr<engine::BundleRequest> m_AssetBundleCreateRequest;
    std::shared_ptr<engine::AssetBundle> m_Bundle;
};

}  // namespace fw
