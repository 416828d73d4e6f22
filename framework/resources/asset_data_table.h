#pragma once
// AssetDataTable: every asset-bundle table package loaded, and the packages of the current
// language. The process-wide table is the plain singleton (S()); other instances are made to
// compare a downloaded state with the current one.
//
// Packages with one key replace each other: the larger build time wins, the later load on a tie.
// Asset lookups (GetAssetData, GetAssetBundleName, GetAssetBundlePath, GetAllDependenciesByUrl)
// ask the active packages in load order; unit and package lookups ask every package, the latest
// loaded first. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resources/asset_data_package.h"
#include "framework/runtime/file_mgr.h"
#include "framework/runtime/singleton.h"

namespace fw {

class AssetDataTable : public TSingleton<AssetDataTable> {
public:
    using PackagePtr = std::shared_ptr<AssetDataPackage>;

    AssetDataTable() = default;

    // Reads one table file (a disk path, or a package path of `files`) and merges it. A file that
    // is not a readable graph logs "Failed Deserialize AssetDataTable:" + path, a graph of another
    // shape "Failed Load AssetDataTable:" + path; either way nothing changes.
    void LoadPackageFromFile(std::string_view path, const FileMgr& files = FileMgr::S());
    // Merges a package as LoadPackageFromFile does after reading it.
    void AddPackage(PackagePtr package);
    // Activates the packages whose key has no "i18res" or holds "[" + key + "]".
    void SetI18NRes(std::string_view key);
    // Empties every package, then both lists.
    void Reset();

    const AssetData* GetAssetData(std::string_view assetName) const;
    std::optional<std::string> GetAssetBundleName(std::string_view assetName, std::int32_t index) const;
    std::optional<std::string> GetAssetBundlePath(std::string_view assetName) const;
    // The dependencies of the bundle that `url` names (an absolute path in the application's
    // bundle folder loses that folder); nullopt when no active package has the bundle.
    std::optional<std::vector<std::string>> GetAllDependenciesByUrl(std::string_view url) const;
    const ABUnit* GetABUnit(std::string_view name) const;
    std::vector<ABUnit> GetAllABUnit() const;
    PackagePtr GetAssetDataPackage(std::string_view key) const;
    const std::vector<PackagePtr>& allAssetDataPackages() const { return m_AllAssetDataPackages; }

    // The bundle's index in the package its name belongs to (made when missing, build time now),
    // or -1 for an empty name or key. `outPackage` is that package.
    std::int32_t AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                    const std::string& md5, std::int32_t fileSize, std::int64_t buildTime,
                                    PackagePtr& outPackage);
    // Adds to the package of `key`; false ("Not Find Group:" + key) without one.
    bool AddAssetData(std::string_view key, const AssetData& data);
    // Writes every package, in load order.
    void Save(std::string_view outFolder) const;

    // The package key and export path of a bundle name: "ui/main.bundle" gives "ui" and "ui";
    // "ui/i18res/EN/main.bundle" gives "ui/i18res/[EN]" and "ui/i18res/EN".
    static void GetPackageKeyFromABName(std::string_view name, std::string& outKey, std::string& outPath);
    static bool SpecialFolderProcess(std::string_view name, std::string_view folder, std::string& outKey,
                                     std::string& outPath);
    static PackagePtr BuildAssetDataPackage(const SerializeDataRecord& data, std::string path);

    // DateTime.Now.Ticks: local time in 100-nanosecond ticks since 0001-01-01.
    static std::int64_t NowTicks();

private:
    std::vector<PackagePtr> m_AllAssetDataPackages;     // load order
    std::vector<PackagePtr> m_ActiveAssetDataPackages;  // reverse load order
};

// The stale-bundle rule shared by the new-install check and the remote-table check.
struct ABUnitHelper {
    // The units of `newData`, from its last to its first, that `oldData` holds under the same name
    // with another md5 and a strictly smaller build time, and (with `addNew`) those it lacks.
    // nullopt when either table is missing.
    static std::optional<std::vector<ABUnit>> CalculateLateList(const AssetDataTable* oldData,
                                                                const AssetDataTable* newData, bool addNew);
};

}  // namespace fw
