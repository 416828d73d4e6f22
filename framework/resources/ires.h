#pragma once
// IRes: how loaders and callers see every resource object (the kinds derive from AbstractRes).
// A listener is told once whether the load succeeded, with the resource; it is dropped after the
// call. Delegates compare by identity, so a listener can be removed by an equal delegate.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/resources/asset.h"

namespace fw {

class IRes;
class IResLoader;
class IResLoaderStrategy;

using ResListener = engine::Delegate<void(bool, IRes&)>;

class IRes {
public:
    virtual ~IRes() = default;

    virtual const std::string& name() const = 0;
    virtual std::int16_t resState() const = 0;
    virtual void resState(std::int16_t state) = 0;
    // The loaded asset (text, template, texture, clip); null for bundles, scenes and downloaded
    // texts.
    virtual const engine::AssetPtr& asset() const = 0;
    virtual void asset(engine::AssetPtr asset) = 0;
    // The downloaded text of a text download; nullptr otherwise.
    virtual const std::string* rawAsset() const = 0;
    // 0 while waiting, the read's progress while loading, 1 when ready.
    virtual float progress() const = 0;

    virtual void RegisterResListener(const ResListener& listener) = 0;
    virtual void UnRegisterResListener(const ResListener& listener) = 0;
    virtual void LoaderRegisterListener(const ResListener& listener) = 0;
    virtual void LoaderUnRegisterListener(const ResListener& listener) = 0;

    // Bundles keep the flag for their unload and answer true; other kinds answer false.
    virtual bool UnloadImage(bool flag) = 0;
    virtual bool LoadSync() = 0;
    virtual void LoadAsync() = 0;
    // Names of the resources to load first (a bundle's dependencies, an asset's bundle).
    virtual std::vector<std::string> GetDependResList() const = 0;
    virtual bool IsDependResLoadFinish() const = 0;
    virtual bool ReleaseRes() = 0;
    virtual void AcceptLoaderStrategySync(IResLoader& loader, IResLoaderStrategy& strategy) = 0;
    virtual void AcceptLoaderStrategyAsync(IResLoader& loader, IResLoaderStrategy& strategy) = 0;
};

}  // namespace fw
