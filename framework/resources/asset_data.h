#pragma once
// One entry of the asset-bundle data table: an asset, a scene or a bundle, by name, with the
// index of its bundle in its package's bundle list.

#include <cstdint>
#include <string>
#include <utility>

namespace fw {

// The kinds of resource objects; the first three are also the asset types of table entries.
namespace eResType {
inline constexpr std::int16_t kAssetBundle = 0;
inline constexpr std::int16_t kABAsset = 1;
inline constexpr std::int16_t kABScene = 2;
inline constexpr std::int16_t kInternal = 3;
inline constexpr std::int16_t kNetImageRes = 4;
inline constexpr std::int16_t kHotUpdateRes = 5;
}  // namespace eResType

class AssetData {
public:
    AssetData() = default;
    AssetData(std::string assetName, std::int16_t assetType, std::int32_t abIndex)
        : m_AssetName(std::move(assetName)), m_AbIndex(abIndex), m_AssetType(assetType) {}

    const std::string& assetName() const { return m_AssetName; }
    void assetName(std::string name) { m_AssetName = std::move(name); }
    std::int32_t assetBundleIndex() const { return m_AbIndex; }
    void assetBundleIndex(std::int32_t index) { m_AbIndex = index; }
    std::int16_t assetType() const { return m_AssetType; }
    void assetType(std::int16_t type) { m_AssetType = type; }

private:
    std::string m_AssetName;
    std::int32_t m_AbIndex = 0;
    std::int16_t m_AssetType = 0;
};

}  // namespace fw
