/*
 * Holds one bundle table in memory, answers lookups by name and converts the table to and from its
 * file record. A lookup turns the lower-case name into a position in m_AssetDatas through
 * m_AssetDataMap, and the entry found there gives an index into m_ABUnitArray. Both links are
 * positions, so the lists are only appended to or emptied whole; removing or reordering elements
 * would break them. m_HasMap tells a table without an entry array from one whose array is empty.
 */
#include "framework/resources/asset_data_package.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/runtime/serialize_helper.h"
#include "framework/runtime/project_path_config.h"
#include "framework/util/log.h"

namespace fw {

std::string ToLowerInvariant(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // For example 'B' is 1 past 'A', which gives 'a' + 1, so "UI/Main" becomes "ui/main".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

AssetDataPackage::AssetDataPackage(std::string key, std::string exportPath, std::int64_t buildTime)
    : m_Key(std::move(key)), m_BuildTime(buildTime), m_ExportPath(std::move(exportPath)) {}

AssetDataPackage::AssetDataPackage(const SerializeDataRecord& data, std::string folderPath)
    : m_FolderPath(std::move(folderPath)) {
    SetSerizlizeData(data);
}

void AssetDataPackage::SetSerizlizeData(const SerializeDataRecord& data) {
    // The export and folder paths are not part of the record and keep their values.
    m_Key = data.key;
    m_BuildTime = data.buildTime;
    m_ABUnitArray.clear();
    m_ABUnitArray.reserve(data.abUnitArray.size());
    for (const ABUnitRecord& unit : data.abUnitArray) {
        m_ABUnitArray.push_back(ABUnit{unit.abName, unit.abDepends, unit.md5, unit.buildTime, unit.fileSize});
    }
    // Runs after the bundles are filled, because a repeated entry name makes AddAssetData look up
    // bundle names for its message.
    FillEntries(data);
}

void AssetDataPackage::FillEntries(const SerializeDataRecord& data) {
    m_HasMap = false;
    m_AssetDatas.clear();
    m_AssetDataMap.clear();
    if (!data.assetDataArray) return;
    m_AssetDatas.reserve(data.assetDataArray->size());
    m_AssetDataMap.reserve(data.assetDataArray->size());
    for (const AssetDataRecord& entry : *data.assetDataArray) {
        // When names repeat in lower case, the first entry stays and later ones are logged and
        // dropped, so writing the table back can give fewer entries.
        AddAssetData(AssetData(entry.assetName, entry.assetType, entry.abIndex));
    }
    m_HasMap = true;  // an empty array still makes a map
}

SerializeDataRecord AssetDataPackage::GetSerializeData() const {
    SerializeDataRecord data;
    data.key = m_Key;
    data.buildTime = m_BuildTime;
    data.abUnitArray.reserve(m_ABUnitArray.size());
    for (const ABUnit& unit : m_ABUnitArray) {
        data.abUnitArray.push_back(ABUnitRecord{unit.abName, unit.abDepends, unit.md5, unit.buildTime, unit.fileSize});
    }
    // A missing array stays missing, so the difference from an empty one survives reading and
    // saving.
    if (m_HasMap) {
        std::vector<AssetDataRecord> entries;
        entries.reserve(m_AssetDatas.size());
        for (const AssetData& entry : m_AssetDatas) {
            // Mind the order: the record takes the index before the type, AssetData's constructor
            // the type before the index.
            entries.push_back(AssetDataRecord{entry.assetName(), entry.assetBundleIndex(), entry.assetType()});
        }
        data.assetDataArray = std::move(entries);
    }
    return data;
}

bool AssetDataPackage::Save(std::string_view outFolder) const {
    // No separator is put between the first two parts, so one must bring it: "out/" and "hub" give
    // "out/hub/" and the file name.
    const std::string path = fmt::format("{}{}/{}", outFolder, m_ExportPath, ProjectPathConfig::assetsBundleConfigFile);
    if (SerializeHelper::SerializeBinary(path, AssetTableToGraph(GetSerializeData()))) {
        Log::i("Success Save AssetDataTable:" + path);
        return true;
    }
    engine::log::Error("Failed Save AssetDataTable:{}", path);
    return false;
}

void AssetDataPackage::Reset() {
    // Key, build time and both paths are kept.
    m_ABUnitArray.clear();
    m_HasMap = false;
    m_AssetDatas.clear();
    m_AssetDataMap.clear();
}

std::int32_t AssetDataPackage::AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                                  const std::string& md5, std::int32_t fileSize, std::int64_t buildTime) {
    if (name.empty()) return -1;
    // The match ignores ASCII case and the entry's type. The other arguments are then unused, so
    // the present unit keeps its digest, size and dependencies.
    if (const AssetData* present = GetAssetData(name)) return present->assetBundleIndex();
    // Taken before the push: with three units present, the new one gets index 3.
    const auto index = static_cast<std::int32_t>(m_ABUnitArray.size());
    m_ABUnitArray.push_back(ABUnit{name, depends, md5, buildTime, fileSize});
    AddAssetData(AssetData(name, eResType::kAssetBundle, index));
    return index;
}

bool AssetDataPackage::AddAssetData(const AssetData& data) {
    m_HasMap = true;
    std::string key = ToLowerInvariant(data.assetName());
    // A trailing space is only reported; the entry is still added, with the space in its key.
    if (!key.empty() && key.back() == ' ') engine::log::Error("Asset Name Is InValid:{}", key);
    auto found = m_AssetDataMap.find(key);
    if (found != m_AssetDataMap.end()) {
        const AssetData& present = m_AssetDatas[found->second];
        const std::string oldBundle = BundleNameAt(present.assetBundleIndex());
        const std::string message = fmt::format("Already Add AssetData :{} \n OldAB:{}      NewAB:{}", data.assetName(),
                                                oldBundle, BundleNameAt(data.assetBundleIndex()));
        // Chooses the log level only; the entry is refused either way. Both tests are
        // case-sensitive, the first on the name as given.
        if (data.assetName().ends_with("spritesdata") || oldBundle.find("anim") != std::string::npos) {
            Log::w(message);
        } else {
            engine::log::Error("{}", message);
        }
        return false;
    }
    // The size is read before push_back, so the first entry maps to 0; swapping these two lines
    // would shift positions by one.
    m_AssetDataMap.emplace(std::move(key), m_AssetDatas.size());
    m_AssetDatas.push_back(data);
    return true;
}

std::string AssetDataPackage::BundleNameAt(std::int32_t index) const {
    // An index outside the list gives an empty name, so a message can still be built for such an
    // entry.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ABUnitArray.size()) return {};
    return m_ABUnitArray[static_cast<std::size_t>(index)].abName;
}

const AssetData* AssetDataPackage::GetAssetData(std::string_view name) const {
    if (!m_HasMap) return nullptr;
    auto found = m_AssetDataMap.find(ToLowerInvariant(name));
    // The pointer leads into m_AssetDatas, so adding an entry, Reset or SetSerizlizeData may
    // invalidate it; use it at once.
    return found == m_AssetDataMap.end() ? nullptr : &m_AssetDatas[found->second];
}

std::int32_t AssetDataPackage::GetAssetBundleIndex(std::string_view name) const {
    // An empty list returns without the warning. The search below is linear and case-sensitive,
    // unlike GetAssetData.
    if (m_ABUnitArray.empty()) return -1;
    for (std::size_t i = 0; i < m_ABUnitArray.size(); ++i) {
        if (m_ABUnitArray[i].abName == name) return static_cast<std::int32_t>(i);
    }
    Log::w("Failed Find AssetBundleIndex By Name:" + std::string(name));
    return -1;
}

std::optional<std::string> AssetDataPackage::GetAssetBundleName(std::string_view assetName, std::int32_t index) const {
    if (m_ABUnitArray.empty() || !m_HasMap) return std::nullopt;
    if (index < 0 || static_cast<std::size_t>(index) >= m_ABUnitArray.size()) return std::nullopt;
    // The name only has to be present: the bundle is chosen by `index`, which is not compared with
    // the entry's own.
    if (!m_AssetDataMap.contains(std::string(assetName))) return std::nullopt;
    return m_ABUnitArray[static_cast<std::size_t>(index)].abName;
}

std::optional<std::string> AssetDataPackage::GetAssetBundlePath(std::string_view assetName) const {
    const ABUnit* unit = GetABUnit(assetName);
    if (!unit) return std::nullopt;
    // Joined as they stand, so the folder needs its trailing slash: "data/" and "hub" give
    // "data/hub".
    return m_FolderPath + unit->abName;
}

const ABUnit* AssetDataPackage::GetABUnit(std::string_view assetName) const {
    const AssetData* entry = GetAssetData(assetName);
    if (!entry) return nullptr;
    const std::int32_t index = entry->assetBundleIndex();
    // With three units, an entry with index 2 gets the last one and an entry with index 3 gets
    // nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ABUnitArray.size()) return nullptr;
    return &m_ABUnitArray[static_cast<std::size_t>(index)];
}

std::optional<std::vector<std::string>> AssetDataPackage::GetAssetBundleDepends(std::string_view abName) const {
    // The lookup goes through the entries, so an asset's name also works and gives the
    // dependencies of the bundle holding it.
    const ABUnit* unit = GetABUnit(abName);
    if (!unit) return std::nullopt;
    return unit->abDepends;
}

}  // namespace fw
