/*
 * Feeds one file to the shared download queue and turns the outcome into a resource state.
 * SetUpdateInfo has to come before LoadAsync, which does nothing while the address or local path
 * is empty.
 */
#include "framework/update/hot_update_res.h"

#include "framework/net/res_downloader.h"
#include "framework/resources/res_state.h"
#include "framework/runtime/io_helper.h"

namespace fw {

void HotUpdateRes::SetUpdateInfo(std::string localPath, std::string url, int fileSize, OnDownloadValidCheck checker) {
    m_LocalPath = std::move(localPath);
    m_Url = std::move(url);
    m_FileSize = fileSize;
    m_Checker = std::move(checker);
}

void HotUpdateRes::SetDownloadProgress(int totalSize, int download) {
    // The extra 1 keeps the divisor above zero for a total of 0; 100 of 100 bytes reads as
    // 100/101.
    m_TotalSize = totalSize + 1;
    m_DownloadSize = download;
}

void HotUpdateRes::LoadAsync() {
    if (!CheckLoadAble() || m_Url.empty() || m_LocalPath.empty()) return;
    SetResState(eResState::kLoading);
    m_TotalSize = 1;
    m_DownloadSize = 0;
    IOHelper::DeleteFile(m_LocalPath);
    ResDownloader::S().AddDownloadTask(Self());
}

void HotUpdateRes::OnDownLoadResult(bool result) {
    if (!result) {
        OnResLoadFailed();
    } else if (refCount() > 0) {
        resState(eResState::kReady);
    } else {
        // Nobody holds the resource any more, so it goes back to waiting instead of being
        // announced as ready.
        SetResState(eResState::kWaiting);
    }
}

void HotUpdateRes::OnReleaseRes() { ResDownloader::S().RemoveDownloadTask(Self()); }

void HotUpdateRes::OnCacheReset() {
    AbstractRes::OnCacheReset();
    m_LocalPath.clear();
    m_Url.clear();
    m_Checker = nullptr;
}

}  // namespace fw
