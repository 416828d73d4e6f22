/*
 * Drives the hot update across the registered packages. Checks are started for all packages
 * together and counted as they report, while updates run one package after another, each started
 * from the previous one's callback. Both phases share one running flag, and a call made while it
 * is set is dropped without its listener being called. The final answer comes from whether
 * handlers still have files to fetch, not from their individual results.
 */
#include "framework/update/res_update_mgr.h"

#include <algorithm>

#include "framework/net/www_downloader.h"

namespace fw {

ResPackageHandler& ResUpdateMgr::ResPackageWrap::handler() {
    // The handler is created on first use with its own copy of the package. The queries below read
    // m_Handler directly, so a package not yet checked counts as having nothing to update.
    if (!m_Handler) m_Handler = std::make_shared<ResPackageHandler>(m_Package);
    return *m_Handler;
}

void ResUpdateMgr::AddPackage(ResPackage package, PackageListener listener) {
    auto wrap = std::make_shared<ResPackageWrap>(ResPackageWrap{std::move(package), std::move(listener), nullptr});
    m_UpdatePackageList.push_back(std::move(wrap));
}

void ResUpdateMgr::CheckUpdate(ResultListener checkResultListener) {
    if (m_IsUpdateing) return;
    m_OnCheckUpdateListener = std::move(checkResultListener);
    m_IsUpdateing = true;
    if (m_UpdatePackageList.empty()) {
        EndCheck();
        return;
    }
    // The count is reset before the loop because a handler that is busy or has no server address
    // reports from inside CheckUpdateList.
    m_CheckFinishCount = 0;
    // The loop walks a copy, since such an immediate report can reach a listener that changes the
    // package list.
    const auto wraps = m_UpdatePackageList;
    for (const auto& wrap : wraps) {
        std::weak_ptr<ResPackageWrap> weak = wrap;
        wrap->handler().CheckUpdateList([this, weak](ResPackageHandler& handler) {
            if (weak.lock()) OnPackageChecked(handler);
        });
    }
}

void ResUpdateMgr::OnPackageChecked(const ResPackageHandler&) {
    // Failed checks report too, so with three packages the third report ends the check whatever
    // the outcomes were.
    if (++m_CheckFinishCount == static_cast<int>(m_UpdatePackageList.size())) EndCheck();
}

void ResUpdateMgr::EndCheck() {
    // The flag drops before the listener runs, so the listener can go straight on to StartUpdate.
    m_IsUpdateing = false;
    if (ResultListener listener = std::exchange(m_OnCheckUpdateListener, nullptr)) listener(needUpdate());
}

void ResUpdateMgr::StartUpdate(ResultListener updateResultListener) {
    if (m_IsUpdateing) return;
    m_IsUpdateing = true;
    m_OnUpdateListener = std::move(updateResultListener);
    if (!needUpdate()) {
        EndUpdate();
        return;
    }
    // The index starts at -1 because UpdateNextPackage increments it before use.
    m_UpdateIndex = -1;
    UpdateNextPackage();
}

void ResUpdateMgr::UpdateNextPackage() {
    while (++m_UpdateIndex < static_cast<int>(m_UpdatePackageList.size())) {
        std::shared_ptr<ResPackageWrap> wrap = m_UpdatePackageList[static_cast<std::size_t>(m_UpdateIndex)];
        if (!wrap->handler().needUpdate()) continue;
        std::weak_ptr<ResPackageWrap> weak = wrap;
        wrap->handler().StartUpdate([this, weak](ResPackageHandler&) {
            auto w = weak.lock();
            if (!w) return;
            w->FireEvent(RES_UPDATE_EVENT_FINISH);
            // The next package starts even if this one failed; its remaining list makes EndUpdate
            // report false.
            UpdateNextPackage();
        });
        return;
    }
    EndUpdate();
}

void ResUpdateMgr::EndUpdate() {
    m_IsUpdateing = false;
    if (ResultListener listener = std::exchange(m_OnUpdateListener, nullptr)) listener(!needUpdate());
}

void ResUpdateMgr::Clear() {
    // The callbacks hold the wraps weakly, so reports arriving after the wraps are gone are
    // ignored. The waiting listeners are dropped without being called.
    m_UpdatePackageList.clear();
    m_OnCheckUpdateListener = nullptr;
    m_OnUpdateListener = nullptr;
    m_IsUpdateing = false;
}

bool ResUpdateMgr::needUpdate() const {
    return std::any_of(m_UpdatePackageList.begin(), m_UpdatePackageList.end(),
                       [](const auto& w) { return w->m_Handler && w->m_Handler->needUpdate(); });
}

ResPackageHandler* ResUpdateMgr::currentUpdateHandler() const {
    if (!m_IsUpdateing || m_UpdateIndex < 0 || m_UpdateIndex >= static_cast<int>(m_UpdatePackageList.size())) {
        return nullptr;
    }
    return m_UpdatePackageList[static_cast<std::size_t>(m_UpdateIndex)]->m_Handler.get();
}

float ResUpdateMgr::needUpdateFileSize() const {
    float sum = 0;
    for (const auto& w : m_UpdatePackageList) sum += w->m_Handler ? w->m_Handler->needUpdateFileSize() : 0;
    return sum;
}

float ResUpdateMgr::alreadyUpdateFileSize() const {
    if (m_UpdatePackageList.empty()) return 0;
    float sum = 0;
    for (const auto& w : m_UpdatePackageList) sum += w->m_Handler ? w->m_Handler->alreadyUpdateFileSize() : 0;
    // Handlers count finished bundles only, so the downloader's bytes keep progress moving inside
    // a large one: 500 finished plus 50 under way gives 550.
    if (WWWDownloader* downloader = WWWDownloader::S()) sum += static_cast<float>(downloader->alreadyDownloadSize());
    return sum;
}

int ResUpdateMgr::needUpdateFileCount() const {
    int sum = 0;
    for (const auto& w : m_UpdatePackageList) sum += w->m_Handler ? w->m_Handler->needUpdateFileCount() : 0;
    return sum;
}

int ResUpdateMgr::alreadyUpdateFileCount() const {
    int sum = 0;
    for (const auto& w : m_UpdatePackageList) sum += w->m_Handler ? w->m_Handler->alreadyUpdateFileCount() : 0;
    return sum;
}

}  // namespace fw
