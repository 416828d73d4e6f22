#pragma once
// The asynchronous load of one asset: done, progress (0 until done, then 1) and the asset, set
// when it completes (nullptr when the load failed; the failure is logged). Main thread only.

#include "engine/resources/asset.h"
#include "engine/routines/async_operation.h"

namespace engine {

class AssetRequest final : public AsyncOperation {
public:
    const AssetPtr& GetAsset() const { return m_Asset; }
    // Sets the asset and completes the request.
    void Finish(AssetPtr asset) {
        m_Asset = std::move(asset);
        Complete();
    }

private:
    AssetPtr m_Asset;
};

}  // namespace engine
