#pragma once
// ResPackage: one package of bundles to keep up to date: its name (may hold "/"), the folder
// prefix it sits under in the resource folders (joined without a separator), and the bundles
// never updated. Paths here are relative texts; callers join them to the data folder's "Res/" or
// "Download/" folder. The name and prefix are the application's own constants.

#include <string>
#include <vector>

namespace fw {

class ResPackage {
public:
    ResPackage(std::string packageName, std::string relativePath)
        : m_PackageName(std::move(packageName)), m_RelativePath(std::move(relativePath)) {}

    const std::string& packageName() const { return m_PackageName; }
    const std::string& relativePath() const { return m_RelativePath; }
    std::vector<std::string>& updateBlackList() { return m_UpdateBlackList; }
    const std::vector<std::string>& updateBlackList() const { return m_UpdateBlackList; }

    // relativePath + packageName + "/asset_bindle_config.bin"
    std::string configFile() const;
    // packageName with every "/" made "_", then ".zip" (computed once).
    const std::string& zipFileName();
    // ZIP_WEB_URL + zipFileName
    std::string zipUrl();
    // relativePath + packageName up to and including its last "/"
    std::string relativeLocalParentFolder() const;
    std::string relativeLocalPackageFolder() const { return m_RelativePath + m_PackageName; }
    std::string GetABLocalRelativePath(const std::string& abName) const { return m_RelativePath + abName; }
    // RES_WEB_URL + assetName
    static std::string GetAssetUrl(const std::string& assetName);

private:
    std::string m_PackageName;
    std::string m_RelativePath;
    std::string m_ZipFileName;
    std::vector<std::string> m_UpdateBlackList;
};

}  // namespace fw
