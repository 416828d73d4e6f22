/*
 * Feeds tasks to WWWDownloader through a single slot, m_DownloadingTask. The map, keyed by target
 * path, refuses duplicates, while the wait list holds the order. Adding a task or receiving a
 * result leads to TryStartNextTask, which fills the slot when it is free. Before a result is
 * reported, the slot and the map entry are released, because the task's callback may queue new
 * work, even for the same path.
 */
#include "framework/net/res_downloader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/net/www_downloader.h"
#include "framework/util/log.h"

namespace fw {

void ResDownloader::AddDownloadTask(const TaskPtr& task) {
    if (!task) return;
    const std::string path = task->localResPath();
    if (m_AllDownloadTaskMap.contains(path)) {
        engine::log::Warning("ResDownloader: a task for {} is already queued or downloading", path);
        // The refused task hears of it before this call returns; the task already holding the path
        // is not touched.
        task->OnDownLoadResult(false);
        return;
    }
    m_AllDownloadTaskMap[path] = task;
    m_WaitDownloadList.push_back(task);
    TryStartNextTask();
}

bool ResDownloader::RemoveDownloadTask(const TaskPtr& task) {
    if (!task) return true;
    auto it = m_AllDownloadTaskMap.find(task->localResPath());
    // The entry must be this very task, since another one may hold the same path. For a
    // downloading task only the map entry goes, so its path can be queued again while the transfer
    // runs on.
    if (it != m_AllDownloadTaskMap.end() && it->second == task) {
        m_AllDownloadTaskMap.erase(it);
        std::erase(m_WaitDownloadList, task);
    }
    return true;
}

// The identity check matters after a removal: if A is removed while downloading "a.bin" and B is
// queued for "a.bin", A's result finds B in the map and leaves it there.
void ResDownloader::Forget(const TaskPtr& task) {
    auto it = m_AllDownloadTaskMap.find(task->localResPath());
    if (it != m_AllDownloadTaskMap.end() && it->second == task) m_AllDownloadTaskMap.erase(it);
}

// Compares paths only, so a different task with the same target also gives true.
bool ResDownloader::HasDownloadTask(const TaskPtr& task) const {
    return task && m_AllDownloadTaskMap.contains(task->localResPath());
}

// With A, B and C waiting and C no longer wanted, C is reported failed, B is returned and A stays.
// The list is tested afresh on each pass because a failure report may add to it.
ResDownloader::TaskPtr ResDownloader::TakeNextTask() {
    while (!m_WaitDownloadList.empty()) {
        TaskPtr task = m_WaitDownloadList.back();
        m_WaitDownloadList.pop_back();
        if (task->needDownload()) return task;
        Forget(task);
        task->OnDownLoadResult(false);
    }
    return nullptr;
}

void ResDownloader::TryStartNextTask() {
    WWWDownloader* downloader = WWWDownloader::S();
    if (m_DownloadingTask || !downloader) {
        if (downloader) downloader->Clear();
        return;
    }
    TaskPtr task = TakeNextTask();
    if (!task || m_DownloadingTask) {  // a failure report above may have started another task
        // Back at the end of the list, the task is again the first candidate; its map entry was
        // never taken out.
        if (task) m_WaitDownloadList.push_back(task);
        downloader->Clear();
        return;
    }
    // The slot is filled before the hand-over, so the task counts as downloading from here on.
    m_DownloadingTask = task;
    // The validity check holds no ownership; if the task is gone by then, the data counts as
    // invalid.
    std::weak_ptr<IDownloadTask> weak = task;
    const bool accepted = downloader->AddDownloadTask(
        task->url(), task->localResPath(), task->fileSize(),
        OnDownloadProgress::Bind(this, &ResDownloader::OnDownloadProgress),
        OnDownloadError::Bind(this, &ResDownloader::OnDownloadError),
        OnDownloadFinished::Bind(this, &ResDownloader::OnDownloadFinished), nullptr,
        [weak](ByteView data) {
            auto t = weak.lock();
            return t && t->OnValidCheck(data);
        },
        task->logError());
    if (!accepted) {
        // Refused (empty address or path): the task fails instead of waiting for ever.
        m_DownloadingTask.reset();
        Forget(task);
        task->OnDownLoadResult(false);
        TryStartNextTask();
        return;
    }
    // Runs only once the download is accepted, so a refusal leaves the old file alone. The new
    // file is written from a later Update, after this call.
    task->DeleteOldResFile();
}

// The callback gives received before total, while the task takes the total first.
void ResDownloader::OnDownloadProgress(int received, int total) {
    if (m_DownloadingTask) m_DownloadingTask->SetDownloadProgress(total, received);
}

void ResDownloader::OnDownloadError(const std::string& message) {
    // Emptying the slot first lets a task queued from the failure report start at once.
    if (TaskPtr task = std::exchange(m_DownloadingTask, nullptr)) {
        Log::i("ResDownloader: Downloading Error:" + message);
        Forget(task);
        task->OnDownLoadResult(false);
    }
    TryStartNextTask();
}

void ResDownloader::OnDownloadFinished(const std::string& file, int, int) {
    if (!m_DownloadingTask) {
        engine::log::Error("ResDownloader: Error, Current Res Begin Download Is Null...");
    } else if (file != m_DownloadingTask->localResPath()) {
        // The downloading task is told it failed, so that it does not wait for ever.
        engine::log::Error("ResDownloader: Error, Not Current Res Begin Download...");
        // The slot's task fails here, whatever file was finished, and the queue moves on.
        TaskPtr task = std::exchange(m_DownloadingTask, nullptr);
        Forget(task);
        task->OnDownLoadResult(false);
    } else {
        TaskPtr task = std::exchange(m_DownloadingTask, nullptr);
        Forget(task);
        task->OnDownLoadResult(true);
    }
    TryStartNextTask();
}

}  // namespace fw
