#pragma once
// ResMgr: the registry of live resource objects by name, the queue of loading routines (at most 8
// run at once, the rest wait first in, first out), the per-frame sweep that unloads and pools
// the resources nobody holds, and the start-up work on the asset tables: loading them, the
// new-install check and the deletion of stale downloaded bundles.
//
// Hosted on "[Tools]/ResMgr"; the loading routines run on it, so they end with it. Main thread.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "framework/resources/abstract_res.h"
#include "framework/runtime/file_mgr.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class ResMgr : public THostedSingleton<ResMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/ResMgr"};
    // Preference keys of the new-install check: the first in-application package's key (text)
    // and the low 32 bits of its build time (int).
    static constexpr std::string_view INNER_RES_PACKAGE = "eirp_1988520905";
    static constexpr std::string_view INNER_RES_BUILDTIME = "eirv_1988520905";

    ResMgr() : THostedSingleton(engine::kHookUpdate) {}

    // The registered resource; else, with `createNew`, a new one from the factory, registered
    // (state kWaiting, count 0: the caller adds the reference). nullptr when there is none.
    ResPtr GetRes(std::string_view name, bool createNew);
    // The registered resource as kind T; never creates.
    template <class T>
    std::shared_ptr<T> GetRes(std::string_view name) const {
        auto found = m_ResDictionary.find(std::string(name));
        return found == m_ResDictionary.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    // The registered resource's asset; never creates.
    engine::AssetPtr GetAsset(std::string_view name) const;

    // Queues a loading task (nullptr is ignored) and starts tasks while slots are free.
    void PostIEnumeratorTask(ResPtr task);
    void SetResMapDirty() { m_IsResMapDirty = true; }
    int totalResCount() const { return static_cast<int>(m_ResList.size()); }
    int currentRoutineCount() const { return m_CurrentRoutineCount; }
    int waitingTaskCount() const { return static_cast<int>(m_IEnumeratorTaskStack.size()); }

    // Logs "[ResMgr] init" and reloads the tables. Called once by start-up.
    void Init();
    // Resets the table, loads the application's tables, runs the new-install handling, loads the
    // downloaded tables and activates "EN".
    void ReloadABTable();
    // Logs the check; on a new install deletes stale downloaded bundles and stores the keys.
    void ProcessNewInstall();
    bool CheckIsNewInstall() const;

    // The store of the two keys; nullptr (the default) means engine::Preferences().
    void UsePreferenceStore(engine::PreferenceStore* store) { m_Prefs = store; }
    // The files of the application package; nullptr (the default) means FileMgr::S().
    void UseFileMgr(const FileMgr* files) { m_Files = files; }

    void Update() override;

private:
    void TryStartNextIEnumeratorTask();
    void OnTaskFinish(const ResPtr& task);
    // Unloads and pools every resource that nobody holds and that is not loading.
    void RemoveUnusedRes();
    engine::PreferenceStore& Prefs() const { return m_Prefs ? *m_Prefs : engine::Preferences(); }
    const FileMgr& Files() const { return m_Files ? *m_Files : FileMgr::S(); }

    std::unordered_map<std::string, ResPtr> m_ResDictionary;
    std::vector<ResPtr> m_ResList;  // registration order
    int m_CurrentRoutineCount = 0;
    int m_MaxRoutineCount = 8;
    std::deque<ResPtr> m_IEnumeratorTaskStack;  // first in, first out
    bool m_IsResMapDirty = false;
    bool m_StartingTasks = false;
    engine::PreferenceStore* m_Prefs = nullptr;
    const FileMgr* m_Files = nullptr;
};

}  // namespace fw
