/*
 * Runs a package's hot update as a chain of asynchronous steps on one loader, whose presence marks
 * the handler as busy. CheckUpdateList downloads the remote table and leaves a list of stale
 * bundles; StartUpdate downloads that list straight into the resource folder. Per-bundle results
 * fill the record or the failed list, and the end of a batch either schedules a retry or installs
 * the table. The table goes in last, so until then the record is what tells which bundles are
 * already new. DownloadPackage and UnZipPackage are a separate route that fetches a whole package
 * as a zip.
 */
#include "framework/update/res_package_handler.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/resources/safe_path.h"
#include "framework/net/www_downloader.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/encrypt_util.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/path_helper.h"
#include "framework/runtime/timer.h"
#include "framework/update/hot_update_res.h"
#include "framework/update/res_update_config.h"
#include "framework/update/zip_mgr.h"
#include "framework/util/ascii_case.h"
#include "framework/util/log.h"

namespace fw {

namespace {

constexpr const char* kLoaderName = "ResPackageHolder";

// Accepts the bytes of a bundle only when they are exactly its table entry's file.
OnDownloadValidCheck BundleChecker(const ABUnit& unit) {
    // The name, md5 and size are copied because the checker runs during the download, when the
    // list that held the unit may be gone.
    return [name = unit.abName, md5 = unit.md5, size = unit.fileSize](ByteView raw) {
        // Comparing sizes first avoids hashing a truncated or oversized download.
        if (static_cast<std::int64_t>(raw.size()) != size) {
            engine::log::Error("Hot update: {} has {} bytes, its table entry {}", name, raw.size(), size);
            return false;
        }
        const std::string actual = EncryptUtil::Md532(AsText(raw));
        if (!EqualsIgnoringAsciiCase(actual, md5)) {
            engine::log::Error("Hot update: {} has md5 {}, its table entry {}", name, actual, md5);
            return false;
        }
        return true;
    };
}

}  // namespace

ResPackageHandler::ResPackageHandler(ResPackage package) : m_Package(std::move(package)) {}

ResPackageHandler::~ResPackageHandler() {
    if (m_RetryTimer != 0) {
        if (Timer* timer = Timer::S()) timer->Cancel(m_RetryTimer);
    }
    ReleaseLoader();
}

std::string ResPackageHandler::currentUpdateFile() const {
    WWWDownloader* downloader = WWWDownloader::S();
    return downloader ? downloader->targetFile() : std::string();
}

std::string ResPackageHandler::DownloadPath(const std::string& relative) const {
    return PathHelper::persistentDownloadCachePath() + relative;
}

bool ResPackageHandler::RefuseWhenBusy() {
    // Between retry batches the loader is already released, so the pending timer also has to count
    // as work in progress.
    if (!isBusy() && m_RetryTimer == 0) return false;
    Log::w("Package Handler is Working.");
    return true;
}

void ResPackageHandler::ReleaseLoader() {
    // The member is emptied before the loader is recycled, so isBusy is already false while
    // Recycle2Cache runs.
    if (std::shared_ptr<ResLoader> loader = std::exchange(m_Loader, nullptr)) loader->Recycle2Cache();
}

void ResPackageHandler::ApplyUpdateRecord() {
    // A record still present comes from an update that did not complete. Merging it into the live
    // table lets the next comparison treat the bundles fetched back then as current, so they are
    // not downloaded again.
    if (m_Record) m_Record->Close();
    m_Record = std::make_unique<ResUpdateRecord>(m_Package);
    m_Record->Load();
    m_Record->ModifyAssetDataTable(AssetDataTable::S());
    m_Record->Close();
}

void ResPackageHandler::CheckUpdateList(Listener listener) {
    if (RefuseWhenBusy()) {
        if (listener) listener(*this);
        return;
    }
    // This runs even when the hot update is switched off, because bundles from an earlier partial
    // update are already in the resource folder.
    ApplyUpdateRecord();
    if (ResUpdateConfig::RES_WEB_URL.empty()) {
        Log::w("RES_WEB_URL is empty: the hot update is off.");
        if (listener) listener(*this);
        return;
    }
    m_Loader = ResLoader::Allocate(kLoaderName);
    m_CheckListener = std::move(listener);
    const std::string config = m_Package.configFile();
    const std::string name = AssetName2ResName(config);
    std::weak_ptr<ResPackageHandler> weak = weak_from_this();
    m_Loader->Add2Load(name, ResListener([weak](bool success, IRes& res) {
        if (auto self = weak.lock()) self->OnRemoteConfigLoaded(success, res);
    }));
    ResMgr* mgr = ResMgr::S();
    // The resource is looked up after Add2Load and given its address before LoadAsync;
    // HotUpdateRes ignores a load without an address or path. The table gets no byte checker, as
    // its content is examined in OnRemoteConfigLoaded.
    if (auto res = mgr ? mgr->GetRes<HotUpdateRes>(name) : nullptr) {
        res->SetUpdateInfo(DownloadPath(config), ResPackage::GetAssetUrl(config), 1000, nullptr);
    }
    m_Loader->LoadAsync();
}

void ResPackageHandler::OnRemoteConfigLoaded(bool success, IRes& res) {
    if (!success) {
        engine::log::Error("Download remote abConfig File Failed.");
    } else if (auto* hot = dynamic_cast<HotUpdateRes*>(&res)) {
        AssetDataTable remote;
        remote.LoadPackageFromFile(hot->localResPath());
        const std::vector<ABUnit> units = remote.GetAllABUnit();
        // Bundle names become local file paths later, so they are all examined before the table is
        // compared with the live one.
        const auto unsafe = std::find_if(units.begin(), units.end(), [](const ABUnit& u) {
            return !engine::SafeRelativePath(u.abName);
        });
        std::optional<std::vector<ABUnit>> late;
        if (unsafe == units.end()) late = ABUnitHelper::CalculateLateList(&AssetDataTable::S(), &remote, true);
        if (unsafe != units.end()) {
            // The whole table is refused: nothing of it is fetched or installed.
            engine::log::Error("Hot update: the remote table names the bundle \"{}\"; table refused", unsafe->abName);
            IOHelper::DeleteFile(hot->localResPath());
        } else if (late) {
            for (const std::string& black : m_Package.updateBlackList()) {
                // The search runs from the back and removes one match per listed name. The base of
                // a reverse iterator points one element further on, hence the std::next: in [a, b,
                // c] with the iterator at b, base() is c and std::next(it).base() is b.
                auto it = std::find_if(late->rbegin(), late->rend(), [&](const ABUnit& u) { return u.abName == black; });
                if (it != late->rend()) late->erase(std::next(it).base());
            }
            // Count and size are taken after the exclusions, so they describe what StartUpdate
            // will really fetch.
            m_NeedUpdateFileCount = static_cast<int>(late->size());
            m_NeedUpdateFileSize = 0;
            for (const ABUnit& unit : *late) m_NeedUpdateFileSize += static_cast<float>(unit.fileSize);
            m_NeedUpdateFileList = std::move(late);
        }
    }
    // The loader is released only now because the code above still reads the path from its
    // resource, and before the listener runs so that the listener can call StartUpdate at once
    // without being refused as busy.
    ReleaseLoader();
    if (Listener listener = std::exchange(m_CheckListener, nullptr)) listener(*this);
}

void ResPackageHandler::StartUpdate(Listener listener) {
    // With nothing to fetch the listener is called at once and updateResult keeps its earlier
    // value.
    if (!needUpdate()) {
        Log::i("No Update List For Update");
        if (listener) listener(*this);
        return;
    }
    if (RefuseWhenBusy()) {
        m_UpdateResult = false;
        if (listener) listener(*this);
        return;
    }
    m_UpdateListener = std::move(listener);
    // Progress and the retry count are reset here and not in InnerStartUpdate, which also runs for
    // retries and must carry on from the bundles already done.
    m_AlreadyUpdateFileSize = 0;
    m_AlreadyUpdateFileCount = 0;
    m_RetryBatch = 0;
    InnerStartUpdate(*m_NeedUpdateFileList);
}

void ResPackageHandler::InnerStartUpdate(const std::vector<ABUnit>& updateList) {
    if (updateList.empty()) return;
    if (isBusy()) {
        Log::w("Package Handler is Working.");
        FinishUpdate(false);
        return;
    }
    m_Loader = ResLoader::Allocate(kLoaderName);
    // The map covers the current batch only. Its keys are resource names with their prefix,
    // because that is what the shared bundle listener gets back.
    m_UpdateUnitMap.clear();
    std::weak_ptr<ResPackageHandler> weak = weak_from_this();
    const ResListener onBundle([weak](bool result, IRes& res) {
        if (auto self = weak.lock()) self->OnResUpdateFinish(result, res);
    });
    ResMgr* mgr = ResMgr::S();
    for (const ABUnit& unit : updateList) {
        const std::string name = AssetName2ResName(unit.abName);
        m_UpdateUnitMap[name] = unit;
        m_Loader->Add2Load(name, onBundle);
        // The same relative path serves as local target and as address, so the server has to
        // mirror the layout of the resource folder.
        const std::string relative = m_Package.GetABLocalRelativePath(unit.abName);
        if (auto res = mgr ? mgr->GetRes<HotUpdateRes>(name) : nullptr) {
            res->SetUpdateInfo(PathHelper::persistentDataPath4Res() + relative, ResPackage::GetAssetUrl(relative),
                               unit.fileSize, BundleChecker(unit));
        }
    }
    m_Loader->LoadAsync([weak] {
        if (auto self = weak.lock()) self->OnPackageUpdateFinish();
    });
}

void ResPackageHandler::OnResUpdateFinish(bool result, IRes& res) {
    auto it = m_UpdateUnitMap.find(res.name());
    if (it == m_UpdateUnitMap.end()) return;
    const ABUnit& unit = it->second;
    if (result) {
        m_AlreadyUpdateFileSize += static_cast<float>(unit.fileSize);
        ++m_AlreadyUpdateFileCount;
        if (!m_Record) m_Record = std::make_unique<ResUpdateRecord>(m_Package);
        // Each bundle is recorded as soon as it succeeds, so an update cut short later does not
        // lose it.
        m_Record->AddRecord(unit.abName, unit.md5, unit.fileSize, unit.buildTime);
    } else {
        engine::log::Error("Update Res Failed:{}", res.name());
        // The unit is copied, since the next batch clears the map it lives in.
        m_UpdateFailedList.push_back(unit);
    }
}

void ResPackageHandler::OnPackageUpdateFinish() {
    if (!m_UpdateFailedList.empty()) {
        // The loader must go before a retry is planned, because InnerStartUpdate refuses to run
        // while one is held.
        ReleaseLoader();
        // The first run has m_RetryBatch 0 and the retries count 1, 2 and 3. With a limit of 3 a
        // bundle is thus tried at most four times before the update reports failure.
        if (m_RetryBatch >= kMaxRetryBatches) {
            engine::log::Error("Hot update of {}: {} bundles still fail after {} retries", m_Package.packageName(),
                               m_UpdateFailedList.size(), kMaxRetryBatches);
            m_UpdateFailedList.clear();
            FinishUpdate(false);
            return;
        }
        Timer* timer = Timer::S();
        if (!timer) {
            m_UpdateFailedList.clear();
            FinishUpdate(false);
            return;
        }
        std::weak_ptr<ResPackageHandler> weak = weak_from_this();
        m_RetryTimer = timer->Post2Really(Run<int>([weak](int) {
                                              if (auto self = weak.lock()) self->OnFailedStartTimeReach();
                                          }),
                                          kRetryDelaySeconds);
        return;
    }
    // The loader is asked before it is released. A failed update keeps its list, so needUpdate
    // stays true and StartUpdate can be called again.
    m_UpdateResult = m_Loader && m_Loader->IsAllResLoadSuccess();
    ReleaseLoader();
    if (m_UpdateResult) {
        m_NeedUpdateFileList.reset();
        m_UpdateUnitMap.clear();
        MoveABConfig2Use();
        // The record is deleted after the table move, so if the program ends between the two steps
        // the next check still finds it.
        if (m_Record) m_Record->Delete();
        else ResUpdateRecord(m_Package).Delete();
    }
    FinishUpdate(m_UpdateResult);
}

void ResPackageHandler::OnFailedStartTimeReach() {
    m_RetryTimer = 0;
    ++m_RetryBatch;
    Log::w("## Try Start Update Failed Res.");
    // The list is moved into a local because the new batch adds its own failures to
    // m_UpdateFailedList while working from this one.
    const std::vector<ABUnit> failed = std::move(m_UpdateFailedList);
    m_UpdateFailedList.clear();
    InnerStartUpdate(failed);
}

void ResPackageHandler::FinishUpdate(bool result) {
    // The result is stored before the listener runs, since listeners read it through updateResult.
    // Taking the listener out first lets it start another update with a new one.
    m_UpdateResult = result;
    if (Listener listener = std::exchange(m_UpdateListener, nullptr)) listener(*this);
}

void ResPackageHandler::MoveABConfig2Use() {
    const std::string config = m_Package.configFile();
    const std::string target = PathHelper::persistentDataPath4Res() + config;
    const std::string source = DownloadPath(config);
    std::error_code error;
    // The old table is removed and the folder created before the rename. The error code is
    // overwritten by the rename, so the log shows that step's outcome, and a folder that could not
    // be created shows up there.
    IOHelper::DeleteFile(target);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    std::filesystem::rename(source, target, error);
    if (error) engine::log::Error("Hot update: cannot move {} to {}: {}", source, target, error.message());
}

void ResPackageHandler::DownloadPackage(Listener listener) {
    if (RefuseWhenBusy()) {
        if (listener) listener(*this);
        return;
    }
    if (ResUpdateConfig::ZIP_WEB_URL.empty()) {
        Log::w("ZIP_WEB_URL is empty: no package download.");
        if (listener) listener(*this);
        return;
    }
    m_Loader = ResLoader::Allocate(kLoaderName);
    m_DownloadListener = std::move(listener);
    const std::string name = AssetName2ResName(m_Package.packageName());
    // No per-resource listener is added, so the download listener learns that the attempt has
    // ended, not whether it succeeded.
    m_Loader->Add2Load(name);
    ResMgr* mgr = ResMgr::S();
    if (auto res = mgr ? mgr->GetRes<HotUpdateRes>(name) : nullptr) {
        res->SetUpdateInfo(DownloadPath(m_Package.relativeLocalParentFolder() + m_Package.zipFileName()),
                           m_Package.zipUrl(), 10000, nullptr);
    }
    std::weak_ptr<ResPackageHandler> weak = weak_from_this();
    m_Loader->LoadAsync([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->ReleaseLoader();
        if (Listener l = std::exchange(self->m_DownloadListener, nullptr)) l(*self);
    });
}

void ResPackageHandler::UnZipPackage() {
    ZipMgr* zips = ZipMgr::S();
    if (!zips) return;
    const std::string parent = m_Package.relativeLocalParentFolder();
    // The source path must match the one DownloadPackage saved to. For package "ui/main" with an
    // empty prefix, "ui/ui_main.zip" in the download folder is unpacked into "ui/" in the resource
    // folder.
    zips->UnZip(DownloadPath(parent + m_Package.zipFileName()), PathHelper::persistentDataPath4Res() + parent);
}

std::optional<std::vector<ABUnit>> ResPackageHandler::CalculateDeleteList(const AssetDataTable* local,
                                                                          const AssetDataTable* remote) {
    if (!local || !remote) return std::nullopt;
    const std::vector<ABUnit> remoteUnits = remote->GetAllABUnit();
    // An empty remote table would otherwise put every local bundle on the delete list.
    if (remoteUnits.empty()) return std::nullopt;
    std::vector<ABUnit> result;
    const std::vector<ABUnit> localUnits = local->GetAllABUnit();
    // For local units a, b, c and a remote table holding only b, the result is c, a.
    for (auto it = localUnits.rbegin(); it != localUnits.rend(); ++it) {
        if (!remote->GetABUnit(it->abName)) result.push_back(*it);
    }
    return result;
}

void ResPackageHandler::Dump() const {
    if (!m_NeedUpdateFileList) {
        Log::i("Not Need 2 Update");
        return;
    }
    std::string text = "#Package:" + m_Package.packageName();
    for (const ABUnit& unit : *m_NeedUpdateFileList) text += "\n    :" + unit.ToString();
    Log::i(text);
}

}  // namespace fw
