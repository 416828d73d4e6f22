#pragma once
// InternalRes: an asset of the application's resource folder, by a name that begins with
// "Resources/" ("Resources/UI/UIRoot" reads "UI/UIRoot").

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/asset_request.h"
#include "framework/resources/base_res.h"
#include "framework/resources/pooled_res.h"

namespace fw {

class InternalRes final : public PooledRes<InternalRes, BaseRes> {
public:
    static constexpr std::string_view PREFIX_KEY = "Resources/";

    // The name without its 10-character prefix.
    static std::string Name2Path(std::string_view name);

    // Only in kWaiting with a name; a missing asset is a failure (told to the listeners).
    bool LoadSync() override;
    // Queues the read; without a name the listeners hear of failure at once.
    void LoadAsync() override;
    engine::Routine StartIEnumeratorTask(FinishCallback finish) override;
    void AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) override;
    void AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) override;

protected:
    float CalculateProgress() const override { return m_ResourceRequest ? m_ResourceRequest->Progress() : 0.0f; }

private:
    static engine::Routine Run(std::shared_ptr<InternalRes> self, FinishCallback finish);

    std::shared_ptr<engine::AssetRequest> m_ResourceRequest;
};

}  // namespace fw
