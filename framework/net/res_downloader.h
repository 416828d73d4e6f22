#pragma once
// ResDownloader: the queue of download tasks. One task at a time goes to the web downloader
// (WWWDownloader); each result is reported back to its task. The most recently queued task that is
// still wanted goes next; tasks no longer wanted are reported failed when their turn comes.
// The queue holds shared references to its tasks until their result is reported or they are
// removed. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/net/i_download_task.h"
#include "framework/runtime/singleton.h"

namespace fw {

class ResDownloader : public TSingleton<ResDownloader> {
public:
    using TaskPtr = std::shared_ptr<IDownloadTask>;

    // A null task is ignored. A task whose target is already queued or downloading is refused
    // with a warning and reported failed.
    void AddDownloadTask(const TaskPtr& task);
    // Takes a queued task out (no report); a task already downloading goes on. Always true.
    bool RemoveDownloadTask(const TaskPtr& task);
    // Whether the task's target is queued or downloading.
    bool HasDownloadTask(const TaskPtr& task) const;

    // Tasks waiting (not counting the one downloading).
    std::size_t waitingCount() const { return m_WaitDownloadList.size(); }
    const TaskPtr& downloadingTask() const { return m_DownloadingTask; }

private:
    void TryStartNextTask();
    // Takes the task's map entry out, when the entry is this task.
    void Forget(const TaskPtr& task);
    // The newest task still wanted, out of the wait list; tasks not wanted are reported failed.
    TaskPtr TakeNextTask();
    void OnDownloadProgress(int received, int total);
    void OnDownloadError(const std::string& message);
    void OnDownloadFinished(const std::string& file, int received, int total);

    std::map<std::string, TaskPtr> m_AllDownloadTaskMap;
    std::vector<TaskPtr> m_WaitDownloadList;
    TaskPtr m_DownloadingTask;
};

}  // namespace fw
