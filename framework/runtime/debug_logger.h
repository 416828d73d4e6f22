#pragma once
// DebugLogger: copies the engine's log lines to a file and its warnings and errors to the screen
// (the last 21 lines, red, in a top overlay). Nothing in the system starts it. Lines written on
// other threads are queued and handled on the main thread in the next frame.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class DebugTextOverlay;

class DebugLogger : public THostedSingleton<DebugLogger> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/DebugLogger"};
    static constexpr std::size_t kMaxScreenLines = 21;

    DebugLogger();
    ~DebugLogger() override;

    void InitDebuggerLog(const std::string& dumpPath, bool dump2File, bool dump2Screen);

    // Writes the caller's stack as three warnings between a begin and an end line. This build
    // cannot read the call stack, so the middle warning says so (kNoStackLine).
    static constexpr std::string_view kNoStackLine = "(no stack: call stacks cannot be read in this build)";
    static void DumpStack();

    // Adds one on-screen line: the values' text forms joined with ", " (nothing without a runtime).
    template <class... A>
    static void SaveLog(const A&... values) {
        const std::vector<std::string> parts{fmt::format("{}", values)...};
        AddScreenLine(fmt::format("{}", fmt::join(parts, ", ")));
    }

    static const std::vector<std::string>& Lines() { return m_Lines; }
    const std::string& outPath() const { return m_Outpath; }
    // The lines waiting to be written to the file.
    static const std::vector<std::string>& PendingFileLines() { return m_WriteTxt; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void AddScreenLine(std::string line);
    void OnLogLine(engine::LogLevel level, std::string_view text);
    void FlushFile();
    void Unsubscribe();

    std::string m_DumpPath;
    bool m_Dump2Screen = true;
    bool m_Dump2File = true;
    std::string m_Outpath;
    int m_ListenerId = 0;
    std::mutex m_QueueLock;
    std::vector<engine::LogLine> m_Queue;  // lines logged since the last frame
    std::unique_ptr<DebugTextOverlay> m_Overlay;
    std::size_t m_ShownVersion = 0;

    inline static std::vector<std::string> m_Lines;
    inline static std::vector<std::string> m_WriteTxt;
    inline static std::size_t s_LinesVersion = 0;
};

}  // namespace fw
