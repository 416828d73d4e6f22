#pragma once
// A download queued on ResDownloader. The queue keeps a shared reference to each task while it is
// queued or downloading, so a task outlives every callback the queue makes to it. Main thread.

#include <string>

#include "framework/runtime/bytes.h"

namespace fw {

class IDownloadTask {
public:
    virtual ~IDownloadTask() = default;
    // The target file; also the task's key in the queue.
    virtual std::string localResPath() const = 0;
    // Whether the task is still wanted when its turn comes.
    virtual bool needDownload() const = 0;
    virtual std::string url() const = 0;
    // Expected size in bytes (scales progress only).
    virtual int fileSize() const = 0;
    // Whether the web downloader logs this task's failures.
    virtual bool logError() const = 0;
    virtual void SetDownloadProgress(int totalSize, int download) = 0;
    virtual void DeleteOldResFile() = 0;
    virtual void OnDownLoadResult(bool result) = 0;
    virtual bool OnValidCheck(ByteView rawData) = 0;
};

}  // namespace fw
