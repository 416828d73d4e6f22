/*
 * Merges asset-bundle table packages and answers which bundle, dependencies or unit a name belongs
 * to. A table file is deserialized, checked for shape and passed through AddPackage into
 * m_AllAssetDataPackages; SetI18NRes then derives m_ActiveAssetDataPackages from that list. Asset
 * lookups read only the derived list, so a package merged later does not answer them until
 * SetI18NRes runs again. ABUnitHelper compares the units of two tables to pick out stale bundles.
 */
#include "framework/resources/asset_data_table.h"

#include <chrono>
#include <ctime>

#include "engine/core/log.h"
#include "framework/runtime/path_helper.h"
#include "framework/runtime/serialize_helper.h"
#include "framework/util/log.h"

namespace fw {

void AssetDataTable::LoadPackageFromFile(std::string_view path, const FileMgr& files) {
    if (path.empty()) return;
    std::optional<NrbfGraph> graph = SerializeHelper::DeserializeBinary(files.OpenReadStream(path));
    if (!graph) {
        engine::log::Error("Failed Deserialize AssetDataTable:{}", path);
        return;
    }
    AssetTableReadResult read = AssetTableFromGraph(*graph);
    if (!read.data) {
        engine::log::Error("Failed Load AssetDataTable:{} ({})", path, read.error);
        return;
    }
    AddPackage(BuildAssetDataPackage(*read.data, std::string(path)));
}

// A replacement does not take over the old position: it goes to the end and counts as the latest
// loaded. The active list is left as it was, so a replaced package that was active keeps answering
// asset lookups until the next SetI18NRes.
void AssetDataTable::AddPackage(PackagePtr package) {
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        if ((*it)->key() != package->key()) continue;
        if (package->buildTime() < (*it)->buildTime()) return;
        // std::next(it).base() is the forward iterator to the element `it` refers to; it.base()
        // alone would point one past it. The erase invalidates `it`, so the loop must end here.
        m_AllAssetDataPackages.erase(std::next(it).base());
        break;
    }
    m_AllAssetDataPackages.push_back(std::move(package));
}

void AssetDataTable::SetI18NRes(std::string_view key) {
    m_ActiveAssetDataPackages.clear();
    std::string tag;
    tag.reserve(key.size() + 2);
    // The brackets make the match exact: "[EN]" is found in "ui/i18res/[EN]" but not in
    // "ui/i18res/[ENG]".
    tag.append("[").append(key).append("]");
    // Walking backwards stores the packages in reverse, and the lookups walk backwards again: A,
    // B, C is kept as C, B, A and asked as A, B, C. Changing one direction alone would change
    // which package wins a duplicate name.
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        const std::string& packageKey = (*it)->key();
        if (packageKey.find("i18res") == std::string::npos || packageKey.find(tag) != std::string::npos) {
            m_ActiveAssetDataPackages.push_back(*it);
        }
    }
    Log::i("change i18n res:" + std::string(key));
}

void AssetDataTable::Reset() {
    // Packages are shared, so clearing the lists alone would leave the content alive for a caller
    // that still holds one from GetAssetDataPackage.
    for (const PackagePtr& package : m_AllAssetDataPackages) package->Reset();
    m_AllAssetDataPackages.clear();
    m_ActiveAssetDataPackages.clear();
}

const AssetData* AssetDataTable::GetAssetData(std::string_view assetName) const {
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it) {
        if (const AssetData* data = (*it)->GetAssetData(assetName)) return data;
    }
    return nullptr;
}

std::optional<std::string> AssetDataTable::GetAssetBundleName(std::string_view assetName, std::int32_t index) const {
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it) {
        if (auto name = (*it)->GetAssetBundleName(assetName, index)) return name;
    }
    Log::w(fmt::format("Failed GetAssetBundleName : {} - Index:{}", assetName, index));
    return std::nullopt;
}

std::optional<std::string> AssetDataTable::GetAssetBundlePath(std::string_view assetName) const {
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it) {
        if (auto path = (*it)->GetAssetBundlePath(assetName)) return path;
    }
    Log::w(fmt::format("Failed GetAssetBundlePath : {}", assetName));
    return std::nullopt;
}

std::optional<std::vector<std::string>> AssetDataTable::GetAllDependenciesByUrl(std::string_view url) const {
    const std::string name = PathHelper::AssetsBundlePath2Name(url);
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it) {
        if (auto depends = (*it)->GetAssetBundleDepends(name)) return depends;
    }
    return std::nullopt;
}

const ABUnit* AssetDataTable::GetABUnit(std::string_view name) const {
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        if (const ABUnit* unit = (*it)->GetABUnit(name)) return unit;
    }
    return nullptr;
}

std::vector<ABUnit> AssetDataTable::GetAllABUnit() const {
    std::vector<ABUnit> units;
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        const std::vector<ABUnit>& list = (*it)->GetAllABUnit();
        units.insert(units.end(), list.begin(), list.end());
    }
    return units;
}

AssetDataTable::PackagePtr AssetDataTable::GetAssetDataPackage(std::string_view key) const {
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        if ((*it)->key() == key) return *it;
    }
    return nullptr;
}

std::int32_t AssetDataTable::AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                                const std::string& md5, std::int32_t fileSize, std::int64_t buildTime,
                                                PackagePtr& outPackage) {
    outPackage = nullptr;
    if (name.empty()) return -1;
    std::string key;
    std::string path;
    GetPackageKeyFromABName(name, key, path);
    // "/main.bundle" has nothing before its first slash and yields an empty key, so it is refused
    // before a package is made.
    if (key.empty()) return -1;
    outPackage = GetAssetDataPackage(key);
    if (!outPackage) {
        outPackage = std::make_shared<AssetDataPackage>(key, path, NowTicks());
        // The search above just showed that the key is free, so the package is appended without
        // AddPackage. It joins only the full list.
        m_AllAssetDataPackages.push_back(outPackage);
        Log::Log_FrameWork("#Create Res Group:" + key);
    }
    return outPackage->AddAssetBundleName(name, depends, md5, fileSize, buildTime);
}

bool AssetDataTable::AddAssetData(std::string_view key, const AssetData& data) {
    PackagePtr package = GetAssetDataPackage(key);
    if (!package) {
        engine::log::Error("Not Find Group:{}", key);
        return false;
    }
    return package->AddAssetData(data);
}

void AssetDataTable::Save(std::string_view outFolder) const {
    for (const PackagePtr& package : m_AllAssetDataPackages) package->Save(outFolder);
}

void AssetDataTable::GetPackageKeyFromABName(std::string_view name, std::string& outKey, std::string& outPath) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        outKey = outPath = std::string(name);
        return;
    }
    outKey = outPath = std::string(name.substr(0, slash));
    // The language folder is tried first, so it decides the key of a name that contains both. When
    // neither applies, the first folder set above stays as key and path.
    if (SpecialFolderProcess(name, "i18res", outKey, outPath)) return;
    SpecialFolderProcess(name, "subres", outKey, outPath);
}

// For "ui/subres/shop/a.bundle" and "subres" the match is at 3 and headEnd is 3 + 6 + 1 = 10, so
// head is "ui/subres/", tag is "shop", the key "ui/subres/[shop]" and the path "ui/subres/shop".
// The outputs are written only on success, which lets the caller keep its defaults.
bool AssetDataTable::SpecialFolderProcess(std::string_view name, std::string_view folder, std::string& outKey,
                                          std::string& outPath) {
    const std::size_t at = name.find(folder);
    if (at == std::string_view::npos) return false;
    // The clamp covers a name that ends in the folder: "ui/i18res" has 9 characters while 3 + 6 +
    // 1 is 10, and substr past the end throws. The tag is then empty and the result false.
    const std::size_t headEnd = std::min(name.size(), at + folder.size() + 1);
    const std::string_view head = name.substr(0, headEnd);
    const std::string_view rest = name.substr(headEnd);
    const std::string_view tag = rest.substr(0, rest.find('/'));
    if (tag.empty()) return false;
    outKey = std::string(head) + "[" + std::string(tag) + "]";
    outPath = std::string(head) + std::string(tag);
    return true;
}

AssetDataTable::PackagePtr AssetDataTable::BuildAssetDataPackage(const SerializeDataRecord& data, std::string path) {
    return std::make_shared<AssetDataPackage>(data, std::move(path));
}

std::int64_t AssetDataTable::NowTicks() {
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // tm_gmtoff is in seconds east of UTC, so it is scaled to microseconds before the sum becomes
    // ticks, ten per microsecond. At UTC+1 it adds 3600 * 1000000 * 10 = 36000000000 ticks.
    return kUnixEpochTicks + (micros + static_cast<std::int64_t>(local.tm_gmtoff) * 1000000) * 10;
}

std::optional<std::vector<ABUnit>> ABUnitHelper::CalculateLateList(const AssetDataTable* oldData,
                                                                   const AssetDataTable* newData, bool addNew) {
    if (!oldData || !newData) return std::nullopt;
    std::vector<ABUnit> late;
    const std::vector<ABUnit> units = newData->GetAllABUnit();
    // GetAllABUnit lists the latest package first, so reading it backwards starts with the first
    // loaded one: packages (a, b) and (c) are listed c, a, b and checked b, a, c.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        const ABUnit* old = oldData->GetABUnit(it->abName);
        if (!old) {
            if (addNew) late.push_back(*it);
        } else if (old->md5 != it->md5 && old->buildTime < it->buildTime) {
            late.push_back(*it);
        }
    }
    return late;
}

}  // namespace fw
