/*
 * Collects log lines from several threads and handles them once per frame. The listener that
 * InitDebuggerLog installs only queues them under m_QueueLock; Update then takes the queue, sorts
 * the lines into the static file and screen lists, writes the file and refreshes the overlay. The
 * lock does not cover those static lists, so they need the main thread.
 */
#include "framework/runtime/debug_logger.h"

#include <fstream>

#include "engine/resources/folders.h"
#include "framework/runtime/debug_text_overlay.h"
#include "framework/util/log.h"

namespace fw {

DebugLogger::DebugLogger() : THostedSingleton(engine::kHookUpdate) {}

DebugLogger::~DebugLogger() { Unsubscribe(); }

void DebugLogger::OnDestroy() {
    Unsubscribe();
    m_Overlay.reset();
}

void DebugLogger::Unsubscribe() {
    // Id 0 means not subscribed, which lets OnDestroy and the destructor both call this.
    if (m_ListenerId == 0) return;
    engine::log::RemoveListener(m_ListenerId);
    m_ListenerId = 0;
}

void DebugLogger::InitDebuggerLog(const std::string& dumpPath, bool dump2File, bool dump2Screen) {
    Log::i("Init[DebugLogger]");
    m_DumpPath = dumpPath.empty() ? engine::folders::DataFolder().string() : dumpPath;
    m_Dump2File = dump2File;
    m_Dump2Screen = dump2Screen;
    m_Outpath = m_DumpPath + "/outLog.txt";
    Log::i("日志记录文件：" + m_Outpath);
    if (dump2File) {
        // Each call with file output starts an empty log; the error is ignored because the file
        // may not exist yet.
        std::error_code ignored;
        std::filesystem::remove(m_Outpath, ignored);
    } else if (!dump2Screen) {
        return;
    }
    // A repeated call changes path and flags but keeps the one listener, otherwise each line would
    // be queued twice.
    if (m_ListenerId != 0) return;
    m_ListenerId = engine::log::AddListener([this](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(m_QueueLock);
        // The text is copied because the line is handled only after this call has returned.
        m_Queue.push_back({level, std::string(text)});
    });
}

void DebugLogger::DumpStack() {
    Log::w("********** BEGIN STACK **********");
    Log::w(std::string(kNoStackLine));
    Log::w("**********  END STACK **********");
}

void DebugLogger::AddScreenLine(std::string line) {
    if (!engine::Runtime::TryCurrent()) return;
    if (m_Lines.size() >= kMaxScreenLines) m_Lines.erase(m_Lines.begin());
    m_Lines.push_back(std::move(line));
    // At the cap the count stays at 21 while the content changes, so a version number marks the
    // change.
    ++s_LinesVersion;
}

void DebugLogger::OnLogLine(engine::LogLevel level, std::string_view text) {
    if (m_Dump2File) m_WriteTxt.emplace_back(text);
    // The engine's lines carry no stack trace, so a warning or error is one on-screen line.
    if (level != engine::LogLevel::Info) SaveLog(text);
}

void DebugLogger::FlushFile() {
    if (!m_Dump2File || m_WriteTxt.empty() || m_Outpath.empty()) return;
    std::size_t written = 0;
    for (const std::string& line : m_WriteTxt) {
        std::ofstream out(m_Outpath, std::ios::app | std::ios::binary);
        if (!(out << line << '\n') || !out.flush()) break;  // retried next frame
        ++written;
    }
    // If the third of five lines fails, the first two are erased and the other three stay in
    // order.
    m_WriteTxt.erase(m_WriteTxt.begin(), m_WriteTxt.begin() + static_cast<std::ptrdiff_t>(written));
}

void DebugLogger::Update() {
    std::vector<engine::LogLine> queued;
    {
        std::lock_guard lock(m_QueueLock);
        // Swapping releases the lock before the lines are handled, so a line logged meanwhile can
        // be queued for the next frame instead of blocking on the mutex.
        queued.swap(m_Queue);
    }
    for (const engine::LogLine& line : queued) OnLogLine(line.level, line.text);
    FlushFile();
    // The overlay is created only once there is a line to show, and its text is rebuilt only after
    // a change.
    if (!m_Dump2Screen || m_Lines.empty() || m_ShownVersion == s_LinesVersion) return;
    if (!m_Overlay) {
        m_Overlay = std::make_unique<DebugTextOverlay>("DebugLoggerOverlay", engine::Rect{10, 10, 1060, 1900},
                                                       engine::Color{1, 0, 0, 1}, 24);
    }
    m_Overlay->SetText(fmt::format("{}", fmt::join(m_Lines, "\n")));
    m_ShownVersion = s_LinesVersion;
}

}  // namespace fw
