#pragma once
// ResUpdateMgr: the hot update of every registered package. A check runs every package's check
// and reports whether any bundle is stale; an update runs the stale packages one after another and
// reports whether none is stale any more. Each listener is called once. Nothing in the
// application starts an update; RES_WEB_URL (ResUpdateConfig) must be set first. Main thread.

#include <functional>
#include <memory>
#include <vector>

#include "framework/runtime/singleton.h"
#include "framework/update/res_package.h"
#include "framework/update/res_package_handler.h"

namespace fw {

class ResUpdateMgr : public TSingleton<ResUpdateMgr> {
public:
    static constexpr int RES_UPDATE_EVENT_FINISH = 1;
    using PackageListener = std::function<void(ResPackage& package, int eventId)>;
    using ResultListener = std::function<void(bool)>;

    struct ResPackageWrap {
        ResPackage m_Package;
        PackageListener m_Listener;
        std::shared_ptr<ResPackageHandler> m_Handler;  // made on first use
        ResPackageHandler& handler();
        void FireEvent(int eventId) {
            if (m_Listener) m_Listener(m_Package, eventId);
        }
    };

    void AddPackage(ResPackage package, PackageListener listener = nullptr);
    // Ignored while checking or updating.
    void CheckUpdate(ResultListener checkResultListener);
    void StartUpdate(ResultListener updateResultListener);
    // Drops the packages (their handlers' work ends silently) and both listeners.
    void Clear();

    bool needUpdate() const;
    bool isUpdateing() const { return m_IsUpdateing; }
    // While updating, the handler of the package being updated; else nullptr.
    ResPackageHandler* currentUpdateHandler() const;
    float needUpdateFileSize() const;
    // The fetched bytes, plus those of the file in progress.
    float alreadyUpdateFileSize() const;
    int needUpdateFileCount() const;
    int alreadyUpdateFileCount() const;

private:
    void OnPackageChecked(const ResPackageHandler& handler);
    void EndCheck();
    void UpdateNextPackage();
    void EndUpdate();

    std::vector<std::shared_ptr<ResPackageWrap>> m_UpdatePackageList;
    ResultListener m_OnCheckUpdateListener;
    ResultListener m_OnUpdateListener;
    int m_CheckFinishCount = 0;
    int m_UpdateIndex = -1;
    bool m_IsUpdateing = false;
};

}  // namespace fw
