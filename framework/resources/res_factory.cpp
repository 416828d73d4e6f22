/*
 * Picks the maker of a resource from its name in two stages: an entry in the asset table decides
 * by its type, and a name the table lacks goes to a list of prefix creators. That list is one
 * function-local static shared by Create and both register methods, and building it also sets the
 * pool caps. The objects come from the Allocate of their own kind, so they may be reused ones.
 */
#include "framework/resources/res_factory.h"

#include "engine/core/log.h"
#include "framework/resources/asset_bundle_res.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/asset_res.h"
#include "framework/resources/internal_res.h"
#include "framework/resources/local_audio_res.h"
#include "framework/resources/net_image_res.h"
#include "framework/resources/net_text_res.h"
#include "framework/resources/scene_res.h"
#include "framework/runtime/object_pool.h"
#include "framework/update/hot_update_res.h"

namespace fw {

namespace {

template <class T>
ResCreator CreatorOf() {
    return [](const std::string& name) -> ResPtr { return T::Allocate(name); };
}

std::vector<std::shared_ptr<IResCreatorWrap>> BuiltInCreators() {
    // Set while the creator list is built, so the caps hold before Create hands out its first
    // resource. NetTextRes, HotUpdateRes and SceneRes get no cap here.
    ObjectPool<AssetBundleRes>::S().maxCacheCount(20);
    ObjectPool<AssetRes>::S().maxCacheCount(40);
    ObjectPool<InternalRes>::S().maxCacheCount(40);
    ObjectPool<NetImageRes>::S().maxCacheCount(20);
    ObjectPool<LocalAudioRes>::S().maxCacheCount(5);
    return {
        std::make_shared<ResCreatorWrap>(std::string(InternalRes::PREFIX_KEY), CreatorOf<InternalRes>()),
        std::make_shared<ResCreatorWrap>(std::string(NetImageRes::PREFIX_KEY), CreatorOf<NetImageRes>()),
        std::make_shared<ResCreatorWrap>(std::string(NetTextRes::PREFIX_KEY), CreatorOf<NetTextRes>()),
        std::make_shared<ResCreatorWrap>(std::string(LocalAudioRes::PREFIX_KEY), CreatorOf<LocalAudioRes>()),
        std::make_shared<ResCreatorWrap>(std::string(HotUpdateRes::PREFIX_KEY), CreatorOf<HotUpdateRes>()),
    };
}

}  // namespace

std::vector<std::shared_ptr<IResCreatorWrap>>& ResFactory::Creators() {
    static std::vector<std::shared_ptr<IResCreatorWrap>> creators = BuiltInCreators();
    return creators;
}

ResPtr ResFactory::Create(const std::string& name) {
    // Fetched before the table lookup although a table hit does not use it: the first call sets
    // the caps of the bundle and asset pools.
    auto& creators = Creators();
    if (const AssetData* data = AssetDataTable::S().GetAssetData(name)) {
        switch (data->assetType()) {
            case eResType::kAssetBundle: return AssetBundleRes::Allocate(name);
            case eResType::kABAsset: return AssetRes::Allocate(name);
            case eResType::kABScene: return SceneRes::Allocate(name);
            // A name found in the table does not fall through to the prefix creators.
            default: return nullptr;
        }
    }
    // Walked from the back so that a later registration wins: a second creator for "NetImage:" is
    // asked before the built-in one.
    for (auto it = creators.rbegin(); it != creators.rend(); ++it) {
        if ((*it)->CheckResType(name)) return (*it)->CreateRes(name);
    }
    engine::log::Error("Not Find ResCreate For Res:{}", name);
    return nullptr;
}

void ResFactory::RegisterResCreate(std::string key, ResCreator creator) {
    if (key.empty() || !creator) {
        engine::log::Error("Register InValid Creator.");
        return;
    }
    Creators().push_back(std::make_shared<ResCreatorWrap>(std::move(key), std::move(creator)));
}

void ResFactory::RegisterResCreateWarp(std::shared_ptr<IResCreatorWrap> wrap) {
    if (!wrap) {
        engine::log::Error("Register InValid Wrap.");
        return;
    }
    Creators().push_back(std::move(wrap));
}

}  // namespace fw
