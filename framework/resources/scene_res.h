#pragma once
// SceneRes: a scene inside a bundle. Loading only makes sure its bundle is loaded; it holds no
// asset. Heard by strategies as an asset.

#include "framework/resources/asset_res.h"

namespace fw {

class SceneRes final : public PooledRes<SceneRes, AssetRes> {
public:
    // Ready when its bundle is loaded; otherwise false, state unchanged, nobody told.
    bool LoadSync() override;
    // The synchronous read; a failure is told to the listeners.
    void LoadAsync() override;
};

}  // namespace fw
