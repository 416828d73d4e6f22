/*
 * Builds a package's relative paths and download addresses by plain joining, so prefixes and base
 * addresses must bring their own trailing slash.
 */
#include "framework/update/res_package.h"

#include <algorithm>

#include "framework/update/res_update_config.h"

namespace fw {

std::string ResPackage::configFile() const { return m_RelativePath + m_PackageName + "/asset_bindle_config.bin"; }

const std::string& ResPackage::zipFileName() {
    if (m_ZipFileName.empty()) {
        m_ZipFileName = m_PackageName;
        std::replace(m_ZipFileName.begin(), m_ZipFileName.end(), '/', '_');
        m_ZipFileName += ".zip";
    }
    return m_ZipFileName;
}

std::string ResPackage::zipUrl() { return ResUpdateConfig::ZIP_WEB_URL + zipFileName(); }

std::string ResPackage::relativeLocalParentFolder() const {
    const auto slash = m_PackageName.rfind('/');
    // Keeping the slash lets callers append a file name directly: "ui/main" gives "ui/", while
    // "main" gives just the prefix.
    return m_RelativePath + (slash == std::string::npos ? std::string() : m_PackageName.substr(0, slash + 1));
}

std::string ResPackage::GetAssetUrl(const std::string& assetName) { return ResUpdateConfig::RES_WEB_URL + assetName; }

}  // namespace fw
