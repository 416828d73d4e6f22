#pragma once
// WWWDownloader: one download at a time into a file, through a buffered web request, with a
// stall time-out and an optional validity check of the received bytes. Results reach the caller
// from the per-frame update: events are queued and the newest one is handled on the next frame
// (the others are dropped). Lives on "[Tools]/HttpDownloader". Main thread only.

#include <cstdint>
#include <memory>
#include <stack>
#include <string>

#include "engine/net/http_request.h"
#include "engine/routines/routine.h"
#include "framework/net/download_callbacks.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

// The shape of a downloader that fetches a file for ResDownloader.
class IHttpDownloader {
public:
    virtual ~IHttpDownloader() = default;
    virtual bool AddDownloadTask(const std::string& uri, const std::string& localPath, int fileSize,
                                 OnDownloadProgress onProgress, OnDownloadError onError, OnDownloadFinished onFinshed,
                                 OnDownloadBegin onBegin, OnDownloadValidCheck validChecker, bool logError) = 0;
};

class WWWDownloader : public THostedSingleton<WWWDownloader>, public IHttpDownloader {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/HttpDownloader"};
    // Seconds without progress after which a download fails with "TimeOut".
    static constexpr int TIME_OUT = 10;
    enum class DownloadEvent { Begin = 0, Error = 1, Progress = 2, Downloaded = 3, Finish = 4, DownloadOrExit = 5 };

    WWWDownloader() : THostedSingleton(engine::kHookUpdate) {}

    // Refused (false, with an error line) while busy, for an empty address or path, or without
    // the error or finish callback. The target's folder is made when missing; the file is
    // replaced whole once the bytes have passed the check.
    bool AddDownloadTask(const std::string& uri, const std::string& localPath, int fileSize,
                         OnDownloadProgress onProgress, OnDownloadError onError, OnDownloadFinished onFinshed,
                         OnDownloadBegin onBegin, OnDownloadValidCheck validChecker, bool logError) override;
    // Drops the request, queued events and callbacks; nothing while a download runs.
    void Clear();

    // The request's progress 0..1 (0 without one).
    float alreadyDownloadProgress() const { return m_WWW ? m_WWW->Progress() : 0.0f; }
    // Progress times the expected size, truncated (bytes).
    int alreadyDownloadSize() const { return static_cast<int>(alreadyDownloadProgress() * static_cast<float>(m_FileSize)); }
    const std::string& targetFile() const { return m_SaveFile; }
    bool isDownloading() const { return m_IsDownloading; }
    // Whole seconds of the engine's wall clock.
    static std::int64_t currentTimeTick();

protected:
    void Update() override;

private:
    engine::Routine Download(std::uint64_t generation);
    void QueueEvent(DownloadEvent kind, std::string message);
    void ProcessEvent();
    void SaveFile();

    std::string m_Uri;
    std::string m_SaveFile;
    bool m_IsDownloading = false;
    std::string m_EventMsg;
    std::stack<DownloadEvent> m_Event;
    OnDownloadFinished m_OnFinished;
    OnDownloadError m_OnError;
    OnDownloadProgress m_OnProgress;
    OnDownloadBegin m_OnDownloadBegin;
    OnDownloadValidCheck m_OnValidCheck;
    std::shared_ptr<engine::HttpRequest> m_WWW;
    // Counts requests made and dropped; a download routine serves one value of it.
    std::uint64_t m_Generation = 0;
    // Bytes received when the request last made progress (a change of either counts).
    std::int64_t m_PreSize = 0;
    std::int64_t m_LastChangeTime = 0;
    int m_FileSize = 0;
    bool m_LogError = false;
};

}  // namespace fw
