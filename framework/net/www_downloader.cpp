/*
 * Downloads a whole reply into memory, checks it and writes it to the target file. A routine waits
 * for the request and queues its outcome; Update handles events on the engine's frames, so
 * callbacks run from there and not from the routine. A good reply passes through ProcessEvent
 * twice: Downloaded leads to SaveFile, which queues Finish or Error for a later frame.
 * m_IsDownloading guards the state against Clear, and m_Generation ties each routine to its own
 * request.
 */
#include "framework/net/www_downloader.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/net/download_task_args.h"
#include "framework/net/net_helper.h"
#include "framework/runtime/io_helper.h"

namespace fw {

// Whole seconds; 0 when no runtime exists.
std::int64_t WWWDownloader::currentTimeTick() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->WallClock().NowUtcMicros() / 1000000 : 0;
}

bool WWWDownloader::AddDownloadTask(const std::string& uri, const std::string& localPath, int fileSize,
                                    OnDownloadProgress onProgress, OnDownloadError onError,
                                    OnDownloadFinished onFinshed, OnDownloadBegin onBegin,
                                    OnDownloadValidCheck validChecker, bool logError) {
    // A refusal returns before any field changes.
    if (!CheckDownloadTaskArgs(m_IsDownloading, uri, localPath, onError, onFinshed)) return false;
    Clear();
    m_Uri = uri;
    m_SaveFile = localPath;
    m_FileSize = fileSize;
    m_LogError = logError;
    m_OnProgress = std::move(onProgress);
    m_OnError = std::move(onError);
    m_OnFinished = std::move(onFinshed);
    m_OnDownloadBegin = std::move(onBegin);
    m_OnValidCheck = std::move(validChecker);
    m_IsDownloading = true;
    m_PreSize = 0;
    m_LastChangeTime = currentTimeTick();
    m_WWW = std::make_shared<engine::HttpRequest>(NetHelper::BaseRequestOptions(m_Uri));
    m_WWW->Send();
    // The routine keeps the number it was started with. If that is 6, the next effective Clear
    // makes the member 7 and the routine ends silently.
    engine::StartRoutine(*this, Download(++m_Generation), "WWWDownloader");
    return true;
}

engine::Routine WWWDownloader::Download(std::uint64_t generation) {
    // A request dropped by Clear (or replaced) ends the routine without a report.
    auto current = [this, generation] { return generation == m_Generation && m_WWW; };
    // The order of the test matters: current() is false when m_WWW is null, which keeps IsDone
    // from being called on it. The wait also ends for a stale routine, hence the second check
    // below.
    co_await engine::Wait::Until([this, current] { return !current() || m_WWW->IsDone(); });
    if (!current()) co_return;
    const std::shared_ptr<engine::HttpRequest> request = m_WWW;
    if (!request->Succeeded()) {
        std::string message;
        // With logging off the message stays empty, but the error event is still queued.
        if (m_LogError) {
            message = "WWWDownload :" + m_Uri + ", WWW Errors:" + request->Error();
            engine::log::Error("{}", message);
        }
        QueueEvent(DownloadEvent::Error, std::move(message));
        m_IsDownloading = false;
        co_return;
    }
    QueueEvent(DownloadEvent::Downloaded, {});
}

void WWWDownloader::Update() {
    // Events go first, so a reply that has already arrived is handled before the stall check.
    ProcessEvent();
    if (!m_IsDownloading) return;
    const std::int64_t received = m_WWW ? m_WWW->BytesReceived() : 0;
    // Any change in the byte count restarts the clock, so the limit applies to silence and not to
    // the length of the download.
    if (received != m_PreSize) {
        m_PreSize = received;
        m_LastChangeTime = currentTimeTick();
    } else if (currentTimeTick() - m_LastChangeTime > TIME_OUT) {
        QueueEvent(DownloadEvent::Error, "TimeOut");
    }
}

// There is one message for the whole queue, and each call overwrites it.
void WWWDownloader::QueueEvent(DownloadEvent kind, std::string message) {
    m_EventMsg = std::move(message);
    m_Event.push(kind);
}

void WWWDownloader::ProcessEvent() {
    if (m_Event.empty()) return;
    const DownloadEvent kind = m_Event.top();
    // One event is handled per call and the others are dropped.
    m_Event = {};
    const std::string message = m_EventMsg;
    switch (kind) {
        case DownloadEvent::Error: {
            // After a timeout the flag is still set, and Clear would return without doing
            // anything.
            m_IsDownloading = false;
            // Copied because Clear empties the member. The callback runs last, so it can start the
            // next download on a clean state.
            OnDownloadError onError = m_OnError;
            Clear();
            onError(message);
            break;
        }
        case DownloadEvent::Finish: {
            OnDownloadFinished onFinished = m_OnFinished;
            Clear();
            // Clear leaves m_SaveFile as it is, so the path is still there to report.
            onFinished(m_SaveFile, 0, 0);
            break;
        }
        case DownloadEvent::Downloaded: SaveFile(); break;
        default: break;
    }
}

void WWWDownloader::SaveFile() {
    if (!m_WWW) {
        QueueEvent(DownloadEvent::Error, "SavaFileFromMemory Error");
        return;
    }
    m_IsDownloading = false;
    const std::string& data = m_WWW->Body();
    // Without a checker any data is accepted. Rejected data never reaches the disk.
    if (m_OnValidCheck && !m_OnValidCheck(AsBytes(data))) {
        QueueEvent(DownloadEvent::Error, "Raw Data Invalid.");
        return;
    }
    try {
        const auto slash = m_SaveFile.rfind('/');
        // For "res/a/b.bin" the last slash is at 5 and the directory is "res/a"; a bare file name
        // skips this step.
        if (slash != std::string::npos) IOHelper::CheckDir(m_SaveFile.substr(0, slash), true);
        // Throwing sends a failed write down the same path as an exception: the detail is logged
        // and the listener gets the general message.
        if (!IOHelper::WriteFile(m_SaveFile, AsBytes(data))) throw std::runtime_error("write failed: " + m_SaveFile);
        QueueEvent(DownloadEvent::Finish, {});
    } catch (const std::exception& e) {
        engine::log::Error("{}", e.what());
        QueueEvent(DownloadEvent::Error, "## Write WWW Download Data in File Error:" + m_SaveFile);
    }
}

// Does nothing during a download. Otherwise it drops the request, pending events and callbacks,
// and the new generation number ends a routine still waiting.
void WWWDownloader::Clear() {
    if (m_IsDownloading) return;
    m_WWW.reset();
    ++m_Generation;
    m_PreSize = 0;
    m_LastChangeTime = currentTimeTick();
    m_Event = {};
    m_OnFinished = nullptr;
    m_OnError = nullptr;
    m_OnProgress = nullptr;
    m_OnDownloadBegin = nullptr;
    m_OnValidCheck = nullptr;
}

}  // namespace fw
