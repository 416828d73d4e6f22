#pragma once
// HotUpdateRes: a file fetched for the hot update ("HotUpdateRes:" + name). Loading queues it on
// ResDownloader, which fetches it into its local path through the web downloader; the optional
// checker sees the bytes before they are written. Only asynchronous. Pooled without a cap.

#include <memory>
#include <string>

#include "framework/net/download_callbacks.h"
#include "framework/net/i_download_task.h"
#include "framework/resources/abstract_res.h"
#include "framework/resources/pooled_res.h"

namespace fw {

class HotUpdateRes final : public PooledRes<HotUpdateRes, AbstractRes>, public IDownloadTask {
public:
    static constexpr std::string_view PREFIX_KEY = "HotUpdateRes:";

    void SetUpdateInfo(std::string localPath, std::string url, int fileSize, OnDownloadValidCheck checker);

    // IDownloadTask
    std::string localResPath() const override { return m_LocalPath; }
    bool needDownload() const override { return refCount() > 0; }
    std::string url() const override { return m_Url; }
    int fileSize() const override { return m_FileSize; }
    bool logError() const override { return false; }
    void SetDownloadProgress(int totalSize, int download) override;
    void DeleteOldResFile() override {}
    void OnDownLoadResult(bool result) override;
    bool OnValidCheck(ByteView raw) override { return !m_Checker || m_Checker(raw); }

    // Only waiting and with both an address and a local path: deletes the old file and queues.
    void LoadAsync() override;
    void OnCacheReset() override;

protected:
    float CalculateProgress() const override {
        return static_cast<float>(m_DownloadSize) / static_cast<float>(m_TotalSize);
    }
    void OnReleaseRes() override;

private:
    std::string m_Url;
    int m_TotalSize = 1;
    int m_DownloadSize = 0;
    std::string m_LocalPath;
    int m_FileSize = 0;
    OnDownloadValidCheck m_Checker;
};

}  // namespace fw
