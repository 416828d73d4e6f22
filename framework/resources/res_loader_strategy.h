#pragma once
// IResLoader: what resources and strategies may call back on a loader. IResLoaderStrategy is told
// of every resource a loader finished (each kind calls the overload of its own kind; scenes call
// the asset one, downloads the generic one) and of the end of each load.

#include <string>
#include <string_view>

#include "framework/resources/ires.h"

namespace fw {

class AssetBundleRes;
class AssetRes;
class InternalRes;

class IResLoader {
public:
    virtual ~IResLoader() = default;
    virtual bool Add2Load(std::string_view name, const ResListener& listener, bool lastOrder) = 0;
    virtual void ReleaseAllRes() = 0;
    virtual void UnloadImage(bool flag) = 0;
};

class IResLoaderStrategy {
public:
    virtual ~IResLoaderStrategy() = default;
    virtual void OnAllTaskFinish(IResLoader& loader) = 0;
    virtual void OnSyncLoadFinish(IResLoader& loader, IRes& res) = 0;
    virtual void OnSyncLoadFinish(IResLoader& loader, AssetBundleRes& res) = 0;
    virtual void OnSyncLoadFinish(IResLoader& loader, AssetRes& res) = 0;
    virtual void OnSyncLoadFinish(IResLoader& loader, InternalRes& res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader& loader, IRes& res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader& loader, AssetBundleRes& res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader& loader, AssetRes& res) = 0;
    virtual void OnAsyncLoadFinish(IResLoader& loader, InternalRes& res) = 0;
};

// Every handler does nothing; strategies override the ones they need.
class AbstractResLoaderStrategy : public IResLoaderStrategy {
public:
    void OnAllTaskFinish(IResLoader&) override {}
    void OnSyncLoadFinish(IResLoader&, IRes&) override {}
    void OnSyncLoadFinish(IResLoader&, AssetBundleRes&) override {}
    void OnSyncLoadFinish(IResLoader&, AssetRes&) override {}
    void OnSyncLoadFinish(IResLoader&, InternalRes&) override {}
    void OnAsyncLoadFinish(IResLoader&, IRes&) override {}
    void OnAsyncLoadFinish(IResLoader&, AssetBundleRes&) override {}
    void OnAsyncLoadFinish(IResLoader&, AssetRes&) override {}
    void OnAsyncLoadFinish(IResLoader&, InternalRes&) override {}
};

// The strategy of loaders given none.
class DefaultLoaderStrategy final : public AbstractResLoaderStrategy {};

}  // namespace fw
