#pragma once
// The file form of one asset-bundle data table ("asset_bindle_config.bin"): a binary object graph
// whose root is a "TovexFramework.AssetDataPackage+SerializeData". These records hold exactly
// what the file holds; the table logic works on its own types made from them. Classes are matched
// by class name and members by name; library names are ignored on read.

#include "framework/runtime/nrbf_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// "TovexFramework.AssetData": one asset, scene or bundle entry.
struct AssetDataRecord {
    std::string assetName;    // m_AssetName
    std::int32_t abIndex = 0;   // m_AbIndex: index into the package's bundle list
    std::int16_t assetType = 0; // m_AssetType: 0 bundle, 1 asset, 2 scene
    bool operator==(const AssetDataRecord&) const = default;
};

// "TovexFramework.ABUnit": one bundle.
struct ABUnitRecord {
    std::string abName;
    std::vector<std::string> abDepends;  // empty is written as no array at all
    std::string md5;
    std::int64_t buildTime = 0;
    std::int32_t fileSize = 0;  // bytes
    bool operator==(const ABUnitRecord&) const = default;
};

// "TovexFramework.AssetDataPackage+SerializeData": one package.
struct SerializeDataRecord {
    std::string key;                                        // m_Key
    std::vector<ABUnitRecord> abUnitArray;                  // m_ABUnitArray; absent reads as empty
    std::optional<std::vector<AssetDataRecord>> assetDataArray;  // m_AssetDataArray; nullopt when absent
    std::int64_t buildTime = 0;                             // m_BuildTime
    bool operator==(const SerializeDataRecord&) const = default;
};

// The library name written with the three classes.
inline constexpr const char* kAssetTableLibrary = "TovexFramework, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

NrbfGraph AssetTableToGraph(const SerializeDataRecord& data);

struct AssetTableReadResult {
    std::optional<SerializeDataRecord> data;  // set on success
    std::string error;
};

// Fails (with a message) when the root is not a SerializeData, a member is missing or of another
// type, or an array element is null or of another class. Null texts read as empty texts.
AssetTableReadResult AssetTableFromGraph(const NrbfGraph& graph);

}  // namespace fw
