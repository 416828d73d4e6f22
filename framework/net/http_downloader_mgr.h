#pragma once
// HttpDownloaderMgr: one resumable HTTP download at a time into target + ".temp", moved over the
// target when complete. A temporary file left by an earlier attempt is resumed from its last byte
// (which is fetched again); a server that answers the range with the whole file restarts the
// temporary file from byte 0. On carrier data, files over 1,048,576 bytes are held back: the
// response and the temporary file are closed and no callback runs.
//
// Threads: each download has a session shared by the main thread and the download's own thread
// (started through the runtime's HttpWorkers, which joins it). That thread sends the request,
// reads the reply into the file and queues events; the per-frame update takes one event a frame,
// oldest first, and is the only caller of the listeners. A session's counters are atomics; its
// event list has its own lock, and its request lock orders the request and the file against
// teardown. A new download gets a new session, so nothing from an earlier one can reach it.
// Lives on "[Tools]/HttpDownloader".

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/listener_list.h"
#include "framework/net/download_callbacks.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class HttpDownloaderMgr : public THostedSingleton<HttpDownloaderMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/HttpDownloader"};
    static constexpr int BUFFER_SIZE = 204800;  // bytes per read
    static constexpr int TIME_OUT = 10;         // seconds without a sign of life
    // Largest file downloaded on carrier data, bytes.
    static constexpr int MOBILE_DATA_LIMIT = 1048576;
    static constexpr const char* TimeOutError = "Time-Out";
    enum class DownloadEvent { Begin = 0, Error = 1, Progress = 2, Finish = 3, DownloadOrExit = 4 };

    HttpDownloaderMgr() : THostedSingleton(engine::kHookUpdate) {}
    ~HttpDownloaderMgr() override;

    // Refused (false, with an error line) while busy, for an empty address or path, or without the
    // error or finish callback. Otherwise the callbacks replace the listeners and the download
    // starts on the next frame.
    bool AddDownloadTask(const std::string& uri, const std::string& localPath, OnDownloadProgress onProgress,
                         OnDownloadError onError, OnDownloadFinished onFinshed, OnDownloadBegin onBegin);
    // Both clear the hold-back flag.
    void WorkForground() { m_IsWaitDownloadOrExit = false; }
    void ShowDownloadOrExitPanel() { m_IsWaitDownloadOrExit = false; }

    void AddFinishListener(OnDownloadFinished l) { m_OnFinished.Add(std::move(l)); }
    void RemoveFinishListener(const OnDownloadFinished& l) { m_OnFinished.Remove(l); }
    void AddErrorListener(OnDownloadError l) { m_OnError.Add(std::move(l)); }
    void RemoveErrorListener(const OnDownloadError& l) { m_OnError.Remove(l); }
    void AddProgressListener(OnDownloadProgress l) { m_OnProgress.Add(std::move(l)); }
    void RemoveProgressListener(const OnDownloadProgress& l) { m_OnProgress.Remove(l); }
    void AddBeginListener(OnDownloadBegin l) { m_OnDownloadBegin.Add(std::move(l)); }
    void RemoveBeginListener(const OnDownloadBegin& l) { m_OnDownloadBegin.Remove(l); }

    // Bytes on disk so far (resume offset + bytes read).
    int alreadyDownloadByte() const;
    const std::string& targetFile() const { return m_SaveFile; }
    bool isDownloading() const;
    bool isWaitDownloadOrExit() const { return m_IsWaitDownloadOrExit; }
    // The resume offset of the current download; -1 when preparing the temporary file failed.
    int startPosition() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Session;
    void StartDownload();
    void ProcessEvent();

    std::shared_ptr<Session> m_Session;
    std::string m_Uri;
    std::string m_SaveFile;
    engine::ListenerList<const std::string&, int, int> m_OnFinished;
    engine::ListenerList<const std::string&> m_OnError;
    engine::ListenerList<int, int> m_OnProgress;
    engine::ListenerList<int> m_OnDownloadBegin;
    int m_TaskCount = 0;
    // Whole seconds of the engine's wall clock at the last sign of life seen.
    std::int64_t m_LastResponseTime = 0;
    std::uint64_t m_SeenLifeSigns = 0;
    bool m_IsWaitDownloadOrExit = false;
};

}  // namespace fw
