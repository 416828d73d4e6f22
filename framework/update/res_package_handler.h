#pragma once
// ResPackageHandler: the update work of one package. A check fetches the remote asset table into
// the data folder's "Download/" folder and works out the stale bundles; an update fetches them one
// at a time (through ResDownloader), records each in the package's record, retries failed ones in
// later batches and finally installs the remote table in "Res/".
//
// Outside data is checked before use: a remote table that names a bundle by an unsafe path
// (absolute, "..", ...) is refused whole; a fetched bundle is written only when its size and md5
// equal its table entry. Failed bundles are retried in at most kMaxRetryBatches more batches,
// kRetryDelaySeconds apart (real time); then the update reports failure. A handler that is busy
// (holding its loader) warns "Package Handler is Working." and reports at once.
//
// Held by shared_ptr (ResUpdateMgr's wraps); every callback it leaves behind holds it weakly, so
// nothing reaches a handler that is gone. Each listener is called once. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/resources/ab_unit.h"
#include "framework/resources/ires.h"
#include "framework/update/res_package.h"
#include "framework/update/res_update_record.h"

namespace fw {

class AssetDataTable;
class ResLoader;

class ResPackageHandler : public std::enable_shared_from_this<ResPackageHandler> {
public:
    using Listener = std::function<void(ResPackageHandler&)>;
    static constexpr int kMaxRetryBatches = 3;
    static constexpr float kRetryDelaySeconds = 2.0f;

    explicit ResPackageHandler(ResPackage package);
    ~ResPackageHandler();
    ResPackageHandler(const ResPackageHandler&) = delete;
    ResPackageHandler& operator=(const ResPackageHandler&) = delete;

    void CheckUpdateList(Listener listener);
    void StartUpdate(Listener listener);
    void DownloadPackage(Listener listener);
    void UnZipPackage();
    // The local units, last to first, whose names the remote table lacks; nullopt when either
    // table is missing or the remote one has no units.
    static std::optional<std::vector<ABUnit>> CalculateDeleteList(const AssetDataTable* local,
                                                                  const AssetDataTable* remote);
    void Dump() const;
    static std::string AssetName2ResName(const std::string& name) { return "HotUpdateRes:" + name; }

    bool updateResult() const { return m_UpdateResult; }
    ResPackage& package() { return m_Package; }
    bool needUpdate() const { return m_NeedUpdateFileList && !m_NeedUpdateFileList->empty(); }
    float needUpdateFileSize() const { return m_NeedUpdateFileSize; }
    int needUpdateFileCount() const { return m_NeedUpdateFileCount; }
    float alreadyUpdateFileSize() const { return m_AlreadyUpdateFileSize; }
    int alreadyUpdateFileCount() const { return m_AlreadyUpdateFileCount; }
    // The web downloader's target file.
    std::string currentUpdateFile() const;
    const std::optional<std::vector<ABUnit>>& needUpdateFileList() const { return m_NeedUpdateFileList; }
    bool isBusy() const { return m_Loader != nullptr; }

private:
    bool RefuseWhenBusy();
    void ApplyUpdateRecord();
    void OnRemoteConfigLoaded(bool success, IRes& res);
    void InnerStartUpdate(const std::vector<ABUnit>& updateList);
    void OnResUpdateFinish(bool result, IRes& res);
    void OnPackageUpdateFinish();
    void OnFailedStartTimeReach();
    void FinishUpdate(bool result);
    void MoveABConfig2Use();
    void ReleaseLoader();
    std::string DownloadPath(const std::string& relative) const;

    bool m_UpdateResult = false;
    ResPackage m_Package;
    std::optional<std::vector<ABUnit>> m_NeedUpdateFileList;
    std::map<std::string, ABUnit> m_UpdateUnitMap;
    std::shared_ptr<ResLoader> m_Loader;
    Listener m_CheckListener;
    Listener m_DownloadListener;
    Listener m_UpdateListener;
    std::unique_ptr<ResUpdateRecord> m_Record;
    std::vector<ABUnit> m_UpdateFailedList;
    float m_NeedUpdateFileSize = 0;
    int m_NeedUpdateFileCount = 0;
    float m_AlreadyUpdateFileSize = 0;
    int m_AlreadyUpdateFileCount = 0;
    int m_RetryBatch = 0;  // retry batches run in this update
    int m_RetryTimer = 0;  // the pending retry's timer id, 0 for none
};

}  // namespace fw
