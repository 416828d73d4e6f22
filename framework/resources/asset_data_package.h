#pragma once
// AssetDataPackage: one asset-bundle table file in memory. Its bundles are a list (entries point
// into it by index); its entries are a map keyed by the entry name in lower case, kept in the
// order they were added. A package may have no map at all (a file without an entry array): it
// then answers no entry lookup.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/resources/ab_unit.h"
#include "framework/resources/asset_data.h"
#include "framework/runtime/asset_table_file.h"

namespace fw {

class AssetDataPackage {
public:
    // A new, empty package (no map until the first entry).
    AssetDataPackage(std::string key, std::string exportPath, std::int64_t buildTime);
    // A package read from `folderPath`: key, build time, bundles and, when the record has an entry
    // array, the entries added in array order.
    AssetDataPackage(const SerializeDataRecord& data, std::string folderPath);

    const std::string& key() const { return m_Key; }
    std::int64_t buildTime() const { return m_BuildTime; }
    const std::string& exportPath() const { return m_ExportPath; }
    const std::string& folderPath() const { return m_FolderPath; }

    // Replaces key, build time, bundles and entries with the record's.
    void SetSerizlizeData(const SerializeDataRecord& data);
    // The file form: key, build time, the bundles, the entries in the order added (no entry array
    // without a map).
    SerializeDataRecord GetSerializeData() const;
    // Writes outFolder + exportPath + "/asset_bindle_config.bin"; false (logged) on failure.
    bool Save(std::string_view outFolder) const;
    // Empties the bundle list and drops the map.
    void Reset();

    // The index of the bundle `name`: an existing entry's index, or a new unit and a type-0 entry
    // under its name. -1 for an empty name.
    std::int32_t AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                    const std::string& md5, std::int32_t fileSize, std::int64_t buildTime);
    // Adds the entry under its lower-case name; false (logged) when the name is taken, where the
    // present entry stays.
    bool AddAssetData(const AssetData& data);

    // The entry of `name`, compared in lower case; nullptr without a map or entry.
    const AssetData* GetAssetData(std::string_view name) const;
    // The index of the first bundle named exactly `name`; -1 (warned) when there is none.
    std::int32_t GetAssetBundleIndex(std::string_view name) const;
    // The name of bundle `index` when the map holds `assetName` exactly as given (keys are lower
    // case) and the index is in range.
    std::optional<std::string> GetAssetBundleName(std::string_view assetName, std::int32_t index) const;
    // folderPath + the bundle name of the entry `assetName`.
    std::optional<std::string> GetAssetBundlePath(std::string_view assetName) const;
    // The bundle unit at the entry's index; nullptr when there is no such entry or index.
    const ABUnit* GetABUnit(std::string_view assetName) const;
    const std::vector<ABUnit>& GetAllABUnit() const { return m_ABUnitArray; }
    // The dependencies of the bundle `abName` (possibly empty); nullopt when it is not found.
    std::optional<std::vector<std::string>> GetAssetBundleDepends(std::string_view abName) const;

private:
    void FillEntries(const SerializeDataRecord& data);
    std::string BundleNameAt(std::int32_t index) const;

    std::string m_Key;
    std::int64_t m_BuildTime = 0;
    std::string m_ExportPath;
    std::string m_FolderPath;
    std::vector<ABUnit> m_ABUnitArray;
    bool m_HasMap = false;
    std::vector<AssetData> m_AssetDatas;                       // in the order added
    std::unordered_map<std::string, std::size_t> m_AssetDataMap;  // lower-case name -> m_AssetDatas index
};

// ASCII letters lowered; other bytes kept (the content tool admits ASCII names only).
std::string ToLowerInvariant(std::string_view text);

}  // namespace fw
