/*
 * Downloads one file at a time into a ".temp" file beside the target and renames it when complete.
 * AddDownloadTask records a task; Update starts it, delivers one queued event per call and watches
 * for a stalled transfer. Session::Run does the transfer on a worker and reports back through
 * atomics and the event queue. In the session, requestLock guards the request and the file,
 * eventLock the queue and the error text.
 */
#include "framework/net/http_downloader_mgr.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/http_transfer.h"
#include "engine/net/http_workers.h"
#include "engine/platform/reachability.h"
#include "framework/net/download_task_args.h"
#include "framework/net/http_status_code.h"

namespace fw {

namespace {

// Whole seconds, or 0 when there is no runtime.
std::int64_t NowSeconds() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->WallClock().NowUtcMicros() / 1000000 : 0;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// The state of one download, shared by the main thread and its worker. Each task gets a new one,
// so a late worker of the previous task touches only its own.
struct HttpDownloaderMgr::Session {
    using Event = DownloadEvent;

    std::string uri;
    std::string saveFile;
    std::string tmpFile;
    bool useWifi = true;

    // Set when Update starts the task; cleared by the main thread on finish, error or destruction,
    // and by the worker when it holds back a large transfer.
    std::atomic<bool> downloading{false};
    std::atomic<int> fileLength{0};
    // Counts the resumed part as well as the bytes received in this run.
    std::atomic<int> currentDownloadByte{0};
    std::atomic<int> startPosition{0};
    // Counts signs of life from the download thread; the main thread stamps the time of a change.
    std::atomic<std::uint64_t> lifeSigns{0};

    // The request lock: the transfer in flight and the open temporary file.
    std::mutex requestLock;
    std::unique_ptr<engine::HttpTransfer> request;
    FilePtr fileStream;
    bool torn = false;  // the main thread dropped the request: nothing more is written

    std::mutex eventLock;
    std::vector<Event> events;
    std::string errorMsg;

    void SignOfLife() { lifeSigns.fetch_add(1); }

    // Any thread: every queued event gives way to one Error.
    void ReportError(std::string text) {
        // Callers may already hold requestLock, so code that holds eventLock must not take
        // requestLock, or the two threads could deadlock.
        std::lock_guard lock(eventLock);
        events.assign(1, Event::Error);
        errorMsg = std::move(text);
    }
    void Queue(Event e) {
        std::lock_guard lock(eventLock);
        // One pending Progress is enough, because the byte count is read at delivery; otherwise
        // chunks would pile up against one event per Update.
        if (e == Event::Progress) std::erase(events, Event::Progress);
        // Whatever is still pending is skipped, so a quick download may report its finish without
        // a begin.
        if (e == Event::Finish) events.clear();
        events.push_back(e);
    }

    // Main thread: stops the transfer and closes the file; the thread writes nothing afterwards.
    void Drop() {
        // Waits for a chunk being written, so the file is not closed in the middle of a write. The
        // request is aborted but not destroyed, since the worker may still be inside Perform.
        std::lock_guard lock(requestLock);
        torn = true;
        if (request) request->Abort();
        fileStream.reset();
    }

    // The download thread: sends the request and reads the reply into the temporary file.
    void Run() {
        engine::HttpTransfer* transfer = nullptr;
        {
            std::lock_guard lock(requestLock);
            // Checked under the same lock that creates the request: either Drop came first and
            // nothing is sent, or Drop finds a request to abort.
            if (!downloading.load() || torn) return;
            engine::HttpRequestOptions options;
            options.url = uri;
            if (startPosition.load() > 0) options.rangeFrom = startPosition.load();
            options.keepAlive = false;
            options.followRedirects = false;
            options.bufferBytes = BUFFER_SIZE;
            request = std::make_unique<engine::HttpTransfer>(std::move(options));
            transfer = request.get();
        }
        bool headSeen = false;
        bool heldBack = false;
        bool failed = false;
        // Runs without requestLock, because the callbacks take it themselves and Drop needs it to
        // abort a running transfer.
        const engine::HttpTransferResult result = transfer->Perform(
            [&](const engine::HttpHead& head) { return OnResponse(head, headSeen, heldBack, failed); },
            [&](std::string_view chunk) { return OnRead(chunk, failed); });
        // A failure has already been reported by the callback, and a held-back transfer is not an
        // error.
        if (failed || heldBack) return;
        if (!result.ok) {
            if (!result.stopped) ReportError((headSeen ? "#ReadData:" : "#OnResponeCallback") + result.error);
            return;
        }
        OnComplete();
    }

    bool OnResponse(const engine::HttpHead& head, bool& headSeen, bool& heldBack, bool& failed) {
        headSeen = true;
        // Redirects are not followed, so a 3xx reply ends up here as an error as well.
        if (head.status >= 300) {
            const std::string name = EnumToString(static_cast<HttpStatusCode>(head.status));
            engine::log::Error("StatusCode={}, desc={}", name, head.reason);
            ReportError(head.reason);
            failed = true;
            return false;
        }
        SignOfLife();
        const int start = startPosition.load();
        // An unknown length counts as 0, and the total is then just the start position.
        const int contentLength = head.contentLength < 0 ? 0 : static_cast<int>(head.contentLength);
        if (start > 0 && head.status == 200) {
            // The whole file came instead of the range: start the temporary file again.
            std::lock_guard lock(requestLock);
            if (torn || !fileStream) {
                failed = true;
                return false;
            }
            // Flushed first, so that no buffered bytes land after the cut. Without the seek the
            // next write would go to the old offset and leave a gap before it.
            std::fflush(fileStream.get());
            if (ftruncate(fileno(fileStream.get()), 0) != 0 || std::fseek(fileStream.get(), 0, SEEK_SET) != 0) {
                ReportError("#OnResponeCallback could not restart " + tmpFile);
                failed = true;
                return false;
            }
            startPosition.store(0);
        }
        // The reply to a range holds only the rest: resuming at 999 with 4001 bytes to come gives
        // a total of 5000.
        fileLength.store(startPosition.load() + contentLength);
        currentDownloadByte.store(startPosition.load());
        Queue(Event::Begin);
        // Over mobile data a total above MOBILE_DATA_LIMIT stops the transfer and raises
        // DownloadOrExit. Begin is queued before it, so the total length is announced first.
        if (useWifi || fileLength.load() <= MOBILE_DATA_LIMIT) return true;
        Queue(Event::DownloadOrExit);
        downloading.store(false);
        {
            std::lock_guard lock(requestLock);
            fileStream.reset();  // the response closes as the transfer stops
        }
        heldBack = true;
        return false;
    }

    bool OnRead(std::string_view chunk, bool& failed) {
        {
            std::lock_guard lock(requestLock);
            if (torn) return false;
            if (!fileStream) fileStream.reset(std::fopen(tmpFile.c_str(), "wb"));
            if (!fileStream || std::fwrite(chunk.data(), 1, chunk.size(), fileStream.get()) != chunk.size()) {
                ReportError("#OnReadCallback:could not write " + tmpFile);
                failed = true;
                return false;
            }
        }
        // Added before Progress is queued, so the main thread reads a count that includes this
        // chunk.
        currentDownloadByte.fetch_add(static_cast<int>(chunk.size()));
        SignOfLife();
        Queue(Event::Progress);
        return true;
    }

    void OnComplete() {
        // Held to the end, so Drop cannot close the file between the check and the move.
        std::lock_guard lock(requestLock);
        if (torn) return;
        if (!fileStream) fileStream.reset(std::fopen(tmpFile.c_str(), "ab"));  // an empty body
        // Closed by hand to see the result: fclose writes out the last buffered bytes, and if that
        // fails the file is incomplete and must not replace the target.
        const bool closed = fileStream && std::fclose(fileStream.release()) == 0;
        std::error_code error;
        if (closed) {
            std::filesystem::remove(saveFile, error);
            // Overwrites the code left by the removal, so the rename alone decides whether the
            // move worked.
            std::filesystem::rename(tmpFile, saveFile, error);
        }
        if (!closed || error) {
            ReportError("#OnReadCallback:could not move " + tmpFile + " to " + saveFile);
            return;
        }
        Queue(Event::Finish);
    }
};

HttpDownloaderMgr::~HttpDownloaderMgr() = default;

bool HttpDownloaderMgr::isDownloading() const { return m_Session && m_Session->downloading.load(); }
int HttpDownloaderMgr::alreadyDownloadByte() const { return m_Session ? m_Session->currentDownloadByte.load() : 0; }
int HttpDownloaderMgr::startPosition() const { return m_Session ? m_Session->startPosition.load() : 0; }

bool HttpDownloaderMgr::AddDownloadTask(const std::string& uri, const std::string& localPath,
                                        OnDownloadProgress onProgress, OnDownloadError onError,
                                        OnDownloadFinished onFinshed, OnDownloadBegin onBegin) {
    if (!CheckDownloadTaskArgs(isDownloading(), uri, localPath, onError, onFinshed)) return false;
    // The previous task's callbacks are removed, so they hear nothing of this one.
    m_OnFinished.Clear();
    m_OnError.Clear();
    m_OnProgress.Clear();
    m_OnDownloadBegin.Clear();
    m_OnFinished.Add(std::move(onFinshed));
    m_OnError.Add(std::move(onError));
    if (onProgress) m_OnProgress.Add(std::move(onProgress));
    if (onBegin) m_OnDownloadBegin.Add(std::move(onBegin));
    m_Uri = uri;
    m_SaveFile = localPath;
    // Nothing starts here; an Update that finds no download running picks the task up.
    ++m_TaskCount;
    return true;
}

void HttpDownloaderMgr::Update() {
    // Comes first because a finish or an error clears the downloading flag, which lets a waiting
    // task start in the same call.
    ProcessEvent();
    if (isDownloading()) {
        const std::uint64_t signs = m_Session->lifeSigns.load();
        if (signs != m_SeenLifeSigns) {
            m_SeenLifeSigns = signs;
            m_LastResponseTime = NowSeconds();
        }
        // Only queued here; the next Update delivers it and stops the download.
        if (NowSeconds() - m_LastResponseTime > TIME_OUT) m_Session->ReportError(TimeOutError);
        return;
    }
    if (m_TaskCount > 0) {
        --m_TaskCount;
        // The old worker may still be running; this closes its temporary file before the new
        // session opens one, possibly under the same path.
        if (m_Session) m_Session->Drop();
        m_Session = std::make_shared<Session>();
        m_Session->uri = m_Uri;
        m_Session->saveFile = m_SaveFile;
        m_Session->downloading.store(true);
        m_SeenLifeSigns = 0;
        m_LastResponseTime = 0;
        m_IsWaitDownloadOrExit = false;
        StartDownload();
    }
}

void HttpDownloaderMgr::StartDownload() {
    Session& s = *m_Session;
    // Anything but a carrier connection counts as Wi-Fi, even no connection.
    s.useWifi = engine::InternetReachability() != engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    s.tmpFile = s.saveFile + ".temp";
    // Stays -1 unless a branch below opens and positions the file, which marks the failure case.
    s.startPosition.store(-1);
    {
        std::lock_guard lock(s.requestLock);
        std::error_code error;
        if (std::filesystem::exists(s.tmpFile, error)) {
            // Keeps the contents and allows writing at a chosen offset; "wb" would empty the file
            // and "ab" would ignore the seek.
            s.fileStream.reset(std::fopen(s.tmpFile.c_str(), "r+b"));
            const auto length = std::filesystem::file_size(s.tmpFile, error);
            // Resumes one byte before the end: a 1000-byte file continues at 999. Even a complete
            // temporary file then asks for a byte that exists, where a range starting at its end
            // would be refused.
            const long start = !s.fileStream || error ? -1 : (length > 0 ? static_cast<long>(length) - 1 : 0);
            if (start >= 0 && std::fseek(s.fileStream.get(), start, SEEK_SET) == 0) s.startPosition.store(static_cast<int>(start));
        } else {
            const auto slash = s.saveFile.rfind('/');
            if (slash != std::string::npos) std::filesystem::create_directories(s.saveFile.substr(0, slash), error);
            s.fileStream.reset(std::fopen(s.tmpFile.c_str(), "wb"));
            if (s.fileStream) s.startPosition.store(0);
        }
        if (s.startPosition.load() < 0) {
            s.fileStream.reset();
            engine::log::Error("CheckLocalFile error:cannot open {}", s.tmpFile);
        }
    }
    if (s.startPosition.load() < 0) {
        s.ReportError("CheckLocalFile fail");
        return;
    }
    m_LastResponseTime = NowSeconds();
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) {
        s.ReportError("#StartHttpWebRequest:no runtime");
        return;
    }
    // Both closures hold their own reference, so the session survives when the manager replaces it
    // or goes away.
    std::shared_ptr<Session> session = m_Session;
    runtime->Service<engine::HttpWorkers>().Run([session] { session->Run(); }, [session] { session->Drop(); });
}

void HttpDownloaderMgr::ProcessEvent() {
    if (!m_Session) return;
    Session& s = *m_Session;
    DownloadEvent event;
    std::string message;
    std::string logLine;  // the message with the address's query left out
    {
        std::lock_guard lock(s.eventLock);
        // The event and its text are copied under the lock, and the callbacks run after it is
        // released, so the worker can go on queueing meanwhile.
        if (s.events.empty()) return;
        event = s.events.front();
        s.events.erase(s.events.begin());
        message = s.errorMsg + "," + m_Uri;
        logLine = s.errorMsg + "," + engine::UrlForLog(m_Uri);
    }
    switch (event) {
        case DownloadEvent::Begin: {
            // Emptied before the call, so it fires once and a begin callback registered from
            // inside it is not wiped afterwards.
            auto begin = std::move(m_OnDownloadBegin);
            m_OnDownloadBegin.Clear();
            begin.Invoke(s.fileLength.load());
            break;
        }
        case DownloadEvent::Error:
            engine::log::Error("{}", logLine);
            // Cleared before the callback runs, so an AddDownloadTask made from it is not refused
            // as busy. The temporary file stays on disk, and a later task for the same target can
            // resume it.
            s.downloading.store(false);
            s.Drop();
            m_OnError.Invoke(message);
            break;
        case DownloadEvent::Progress: m_OnProgress.Invoke(s.currentDownloadByte.load(), s.fileLength.load()); break;
        case DownloadEvent::Finish:
            s.downloading.store(false);
            m_OnFinished.Invoke(m_SaveFile, s.currentDownloadByte.load(), s.fileLength.load());
            break;
        // The worker has already stopped the transfer and cleared the downloading flag.
        case DownloadEvent::DownloadOrExit: m_IsWaitDownloadOrExit = true; break;
    }
}

void HttpDownloaderMgr::OnDestroy() {
    if (!m_Session) return;
    m_Session->downloading.store(false);
    // Comes before ReportError, because it waits for a running OnComplete. A Finish queued there
    // is then replaced by the error; in the reverse order it would wipe the error out.
    m_Session->Drop();
    m_Session->ReportError("App Quit");
}

}  // namespace fw
