/*
 * Tests a new task's arguments in a fixed order and logs only the first problem, so a busy
 * downloader given an empty address reports just that it is busy.
 */
#include "framework/net/download_task_args.h"

#include "engine/core/log.h"

namespace fw {

bool CheckDownloadTaskArgs(bool busy, const std::string& uri, const std::string& localPath,
                           const OnDownloadError& onError, const OnDownloadFinished& onFinished) {
    if (busy) {
        engine::log::Error("HttpDownloaderMgr is busy!");
        return false;
    }
    if (uri.empty()) {
        engine::log::Error("uri is empty");
        return false;
    }
    if (localPath.empty()) {
        engine::log::Error("LocalPath is empty");
        return false;
    }
    // Only these two are required; begin and progress callbacks are not checked.
    if (!onError || !onFinished) {
        engine::log::Error("onError & onFinshed should not be null!");
        return false;
    }
    return true;
}

}  // namespace fw
