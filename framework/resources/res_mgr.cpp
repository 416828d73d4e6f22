/*
 * Keeps one shared object per resource name, limits how many asynchronous loads run at once, and
 * unloads what nobody references any more. GetRes registers new objects, loaders add and drop
 * references, and Update sweeps only after something has marked the registry dirty. Posted loads
 * wait in a queue that moves on whenever a running one ends. At start-up Init fills the asset
 * table from the packaged and then the downloaded configuration, deleting outdated downloaded
 * bundles in between if the installation is new.
 */
#include "framework/resources/res_mgr.h"

#include <filesystem>

#include "engine/core/log.h"
#include "framework/resources/asset_data_table.h"
#include "framework/resources/res_factory.h"
#include "framework/resources/sprite_loader.h"
#include "framework/runtime/path_helper.h"
#include "framework/runtime/project_path_config.h"
#include "framework/util/log.h"

namespace fw {

ResPtr ResMgr::GetRes(std::string_view name, bool createNew) {
    const std::string key(name);
    auto found = m_ResDictionary.find(key);
    if (found != m_ResDictionary.end()) return found->second;
    if (!createNew) return nullptr;
    ResPtr res = ResFactory::Create(key);
    // A failed creation leaves no entry, so the next request for the name tries again.
    if (!res) return nullptr;
    // The map serves lookups and the list serves the sweep; a resource must be in both, or it is
    // never found or never unloaded.
    m_ResDictionary.emplace(key, res);
    m_ResList.push_back(res);
    return res;
}

engine::AssetPtr ResMgr::GetAsset(std::string_view name) const {
    auto found = m_ResDictionary.find(std::string(name));
    return found == m_ResDictionary.end() ? nullptr : found->second->asset();
}

void ResMgr::PostIEnumeratorTask(ResPtr task) {
    if (!task) return;
    m_IEnumeratorTaskStack.push_back(std::move(task));
    TryStartNextIEnumeratorTask();
}

void ResMgr::TryStartNextIEnumeratorTask() {
    // A routine may finish inside its first step and call back here: the loop below goes on.
    if (m_StartingTasks) return;
    m_StartingTasks = true;
    while (!m_IEnumeratorTaskStack.empty() && m_CurrentRoutineCount < m_MaxRoutineCount) {
        ResPtr task = std::move(m_IEnumeratorTaskStack.front());
        m_IEnumeratorTaskStack.pop_front();
        // Counted before the routine starts, because it may finish in its first step and lower the
        // count at once. With a limit of 8 and 10 posted tasks, 8 start in posting order and the
        // ninth follows when one ends.
        ++m_CurrentRoutineCount;
        // The callback holds its own reference, so the resource outlives its release by the
        // loaders while it is being read.
        engine::Routine routine = task->StartIEnumeratorTask([this, task] { OnTaskFinish(task); });
        engine::StartRoutine(*this, std::move(routine), "ResMgr task " + task->name());
    }
    m_StartingTasks = false;
}

void ResMgr::OnTaskFinish(const ResPtr& task) {
    --m_CurrentRoutineCount;
    // A read that ended after its last holder let go is unloaded by the next sweep.
    if (task->refCount() < 1) m_IsResMapDirty = true;
    TryStartNextIEnumeratorTask();
}

void ResMgr::Update() {
    // Sweeping here rather than at each release means many releases cost one sweep, and a resource
    // taken up again before the next Update is not unloaded.
    if (m_IsResMapDirty) RemoveUnusedRes();
}

void ResMgr::RemoveUnusedRes() {
    // Cleared first: a release during the sweep that marks the registry dirty again is then
    // handled by the next Update.
    m_IsResMapDirty = false;
    for (std::size_t i = m_ResList.size(); i-- > 0;) {
        if (i >= m_ResList.size()) continue;  // a release above changed the list
        ResPtr res = m_ResList[i];
        // A loading resource is left alone; OnTaskFinish marks the registry dirty when its read
        // ends without a holder. One whose ReleaseRes refuses stays registered.
        if (res->refCount() >= 1 || res->resState() == eResState::kLoading || !res->ReleaseRes()) continue;
        m_ResList.erase(m_ResList.begin() + static_cast<std::ptrdiff_t>(i));
        auto found = m_ResDictionary.find(res->name());
        // Erased only if the name still leads to this object. This comes before Recycle2Cache
        // because the pool resets the object, which is still needed here for its name.
        if (found != m_ResDictionary.end() && found->second == res) m_ResDictionary.erase(found);
        res->Recycle2Cache();
    }
}

void ResMgr::Init() {
    Log::Log_FrameWork("[ResMgr] init");
    ReloadABTable();
    SpriteLoader::InstallSpriteSource();
}

void ResMgr::ReloadABTable() {
    AssetDataTable& table = AssetDataTable::S();
    table.Reset();
    std::vector<std::string> inner;
    const FileMgr& files = Files();
    files.GetFileInInner(ProjectPathConfig::assetsBundleConfigFile, inner);
    for (const std::string& path : inner) table.LoadPackageFromFile(path, files);
    // Must run between the two loads: it compares the downloaded tables with the shared table
    // while that holds only the packaged ones, and the bundles it deletes are gone before the
    // downloaded tables are added.
    ProcessNewInstall();
    std::vector<std::string> downloaded;
    PathHelper::GetFileInFolder(PathHelper::persistentDataPath4Res(), ProjectPathConfig::assetsBundleConfigFile, downloaded);
    for (const std::string& path : downloaded) table.LoadPackageFromFile(path, files);
    table.SetI18NRes("EN");
}

bool ResMgr::CheckIsNewInstall() const {
    engine::PreferenceStore& prefs = Prefs();
    const std::string key = prefs.GetString(INNER_RES_PACKAGE, "");
    if (key.empty()) return true;
    const int stored = prefs.GetInt(INNER_RES_BUILDTIME, 0);
    AssetDataTable::PackagePtr package = AssetDataTable::S().GetAssetDataPackage(key);
    // The package recorded last time is no longer among the packaged ones.
    if (!package) return true;
    // Unsigned arithmetic: the stored value may differ from the build time by at most 1.
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(package->buildTime()));
    // Only the low 32 bits are compared, as only those are stored. With 100 stored, build times
    // 99, 100 and 101 give 0, 1 and 2, so not new; 102 gives 3, and 98 wraps round to 4294967295,
    // so both are new.
    const std::uint32_t distance = low - static_cast<std::uint32_t>(stored) + 1u;
    return distance > 2u;
}

void ResMgr::ProcessNewInstall() {
    const bool isNew = CheckIsNewInstall();
    Log::i(std::string("Check Is New Install:") + (isNew ? "True" : "False"));
    if (!isNew) return;
    AssetDataTable& current = AssetDataTable::S();
    // A separate table, so that the comparison leaves the shared one untouched.
    AssetDataTable downloaded;
    std::vector<std::string> tables;
    PathHelper::GetFileInFolder(PathHelper::persistentDataPath4Res(), ProjectPathConfig::assetsBundleConfigFile, tables);
    for (const std::string& path : tables) downloaded.LoadPackageFromFile(path, Files());
    if (auto late = ABUnitHelper::CalculateLateList(&downloaded, &current, false)) {
        for (const ABUnit& unit : *late) {
            engine::Result<std::string> path = PathHelper::AssetBundleName2PersistPath(unit.abName);
            if (!path) {
                engine::log::Error("Refused to delete the stale bundle {}: {}", unit.abName, path.Error());
                continue;
            }
            // With an error code these calls do not throw: a file that is absent is passed over,
            // and a failed deletion is logged without stopping the others.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path.Value(), ec)) {
                std::filesystem::remove(path.Value(), ec);
                if (ec) engine::log::Error("Failed to delete the stale bundle {}: {}", path.Value(), ec.message());
            }
        }
    }
    const auto& packages = current.allAssetDataPackages();
    if (packages.empty()) return;
    engine::PreferenceStore& prefs = Prefs();
    prefs.SetString(INNER_RES_PACKAGE, packages.front()->key());
    // Cut to 32 bits in the same way as CheckIsNewInstall cuts the value it compares.
    prefs.SetInt(INNER_RES_BUILDTIME, static_cast<std::int32_t>(static_cast<std::uint32_t>(packages.front()->buildTime())));
    prefs.Save();
}

}  // namespace fw
