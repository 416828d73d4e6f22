#pragma once
// The filtered log: each message carries LogFlag bits and is written to the engine log
// (engine/core/log.h) only when they share a bit with Log::CurLogFlag. Messages are any
// FormatArg (a text, or a number or bool in its default text). Callable from any thread.

#include <array>
#include <atomic>
#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "framework/util/composite_format.h"
#include "framework/util/format_arg.h"
#include "framework/util/log_flag.h"

namespace fw {

class Log {
public:
    Log() = delete;

    // The enabled channels: kDefaultLogFlags until the application configuration replaces it.
    static std::atomic<LogFlag> CurLogFlag;

    static void i(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    static void w(const FormatArg& message, LogFlag flag = LogFlag::Warning);
    static void e(const FormatArg& message, LogFlag flag = LogFlag::Error);
    // An error line holding the exception's message.
    static void e(const std::exception& exception, LogFlag flag = LogFlag::Exception);
    static void log(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    static void log(const FormatArg& message, const engine::Color& colour, LogFlag flag = LogFlag::Normal);
    static void logRed(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    static void logGreen(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    static void logBlue(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    static void logCyan(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    static void logMagenta(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    // An error line with the Normal flag.
    static void logError(const FormatArg& message, LogFlag flag = LogFlag::Normal);
    // An error line of the composite format filled with the arguments. The format is applied only
    // when the flag is enabled; a bad format then throws FormatError.
    template <class... A>
    static void LogErrorFormat(std::string_view format, LogFlag flag, const A&... args) {
        if (!Enabled(flag)) return;
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        WriteError(FormatArgs(format, list));
    }
    // "<color=#RRGGBB>" + message + "</color>": each channel × 255 rounded half to even and
    // clamped to 0-255, as two upper-case hexadecimal digits; alpha is not used.
    static std::string AddColor(const FormatArg& message, const engine::Color& colour);

    static void Log_Editor(const FormatArg& message);
    static void Log_Android(const FormatArg& message);
    static void Log_SDK(const FormatArg& message);
    static void ErrorLog_SDK(const FormatArg& message);
    static void Log_Net(const FormatArg& message);
    static void ErrorLog_Net(const FormatArg& message);
    static void Log_AD(const FormatArg& message);
    static void ErrorLog_AD(const FormatArg& message);
    // Info wrapped in grey 808080.
    static void Log_FrameWork(const FormatArg& message);
    static void ErrorLog_FrameWork(const FormatArg& message);
    static void Log_Game(const FormatArg& message);
    static void ErrorLog_Game(const FormatArg& message);
    static void Log_TmpEvent(const FormatArg& message, const engine::Color& colour = {0, 0, 0, 0});

    static bool Enabled(LogFlag flag);

private:
    static void WriteError(std::string_view text);
};

// Bit operations on flag sets.
namespace LogExtension {

LogFlag AddFlag(LogFlag& set, LogFlag flag);
LogFlag AddFlag(LogFlag& set, std::initializer_list<LogFlag> flags);
LogFlag RemoveFlag(LogFlag& set, LogFlag flag);
// True when the set shares a bit with the flag.
bool IsHasFlag(LogFlag set, LogFlag flag);
// True when the set shares a bit with any of the flags.
bool IsHasFlag(LogFlag set, std::initializer_list<LogFlag> flags);

}  // namespace LogExtension

}  // namespace fw
