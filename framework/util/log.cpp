/*
 * The logging calls by level, colour and channel end in one of two local helpers, which test the
 * message's flag against the shared CurLogFlag and only then build the text and pass it to the
 * engine log. One helper writes plain text at the level it is given; the other writes at Info
 * level with the text wrapped in a colour tag. The functions in LogExtension edit a plain LogFlag
 * held by the caller, so changing CurLogFlag itself takes a separate store.
 */
#include "framework/util/log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/util/number_text.h"

namespace fw {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr engine::Color kMagenta{1, 0, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A tie goes to the even neighbour: 0.5 gives 127.5, which becomes 128 and prints as 80. The clamp
// comes before the cast because converting a double that does not fit in an int is undefined.
int Channel(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double scaled = std::nearbyint(static_cast<double>(value * 255.0f));
    if (!(scaled > 0)) return 0;  // NaN too
    return static_cast<int>(std::min(scaled, 255.0));
}

// The flag is tested before ToText runs, so a disabled channel builds no text.
void Write(engine::LogLevel level, LogFlag flag, const FormatArg& message) {
    if (Log::Enabled(flag)) engine::log::Write(level, ToText(message));
}

void WriteColoured(LogFlag flag, const FormatArg& message, const engine::Color& colour) {
    if (Log::Enabled(flag)) engine::log::Write(engine::LogLevel::Info, Log::AddColor(message, colour));
}

}  // namespace

std::atomic<LogFlag> Log::CurLogFlag{kDefaultLogFlags};

// Relaxed order is enough because the flag word guards no other data. A flag of None shares no bit
// with any set, so such a message is dropped.
bool Log::Enabled(LogFlag flag) {
    return (flag & CurLogFlag.load(std::memory_order_relaxed)) != LogFlag::None;
}

// Tests no flag itself; LogErrorFormat has done so before it formats.
void Log::WriteError(std::string_view text) { engine::log::Write(engine::LogLevel::Error, text); }

void Log::i(const FormatArg& message, LogFlag flag) { Write(engine::LogLevel::Info, flag, message); }
void Log::w(const FormatArg& message, LogFlag flag) { Write(engine::LogLevel::Warning, flag, message); }
void Log::e(const FormatArg& message, LogFlag flag) { Write(engine::LogLevel::Error, flag, message); }
void Log::e(const std::exception& exception, LogFlag flag) {
    Write(engine::LogLevel::Error, flag, exception.what());
}
void Log::log(const FormatArg& message, LogFlag flag) { Write(engine::LogLevel::Info, flag, message); }
void Log::log(const FormatArg& message, const engine::Color& colour, LogFlag flag) {
    WriteColoured(flag, message, colour);
}
void Log::logRed(const FormatArg& message, LogFlag flag) { WriteColoured(flag, message, kRed); }
void Log::logGreen(const FormatArg& message, LogFlag flag) { WriteColoured(flag, message, kGreen); }
void Log::logBlue(const FormatArg& message, LogFlag flag) { WriteColoured(flag, message, kBlue); }
void Log::logCyan(const FormatArg& message, LogFlag flag) { WriteColoured(flag, message, kCyan); }
void Log::logMagenta(const FormatArg& message, LogFlag flag) { WriteColoured(flag, message, kMagenta); }
void Log::logError(const FormatArg& message, LogFlag flag) {
    Write(engine::LogLevel::Error, flag, message);
}

// The message is inserted as it stands, so tags inside it are kept. Cyan gives "<color=#00FFFF>",
// the text and the closing tag.
std::string Log::AddColor(const FormatArg& message, const engine::Color& colour) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(colour.r), Channel(colour.g),
                       Channel(colour.b), ToText(message));
}

void Log::Log_Editor(const FormatArg& m) { Write(engine::LogLevel::Info, LogFlag::Editor, m); }
void Log::Log_Android(const FormatArg& m) { Write(engine::LogLevel::Info, LogFlag::Android, m); }
void Log::Log_SDK(const FormatArg& m) { Write(engine::LogLevel::Info, LogFlag::SDK, m); }
// Error lines test their own bit, so a channel's errors can stay enabled while its info lines are
// off.
void Log::ErrorLog_SDK(const FormatArg& m) { Write(engine::LogLevel::Error, LogFlag::SDK_ERROR, m); }
void Log::Log_Net(const FormatArg& m) { Write(engine::LogLevel::Info, LogFlag::Net, m); }
void Log::ErrorLog_Net(const FormatArg& m) { Write(engine::LogLevel::Error, LogFlag::Net_ERROR, m); }
void Log::Log_AD(const FormatArg& m) { Write(engine::LogLevel::Info, LogFlag::AD, m); }
void Log::ErrorLog_AD(const FormatArg& m) { Write(engine::LogLevel::Error, LogFlag::AD_ERROR, m); }
void Log::Log_FrameWork(const FormatArg& m) { WriteColoured(LogFlag::Framework, m, kGrey); }
void Log::ErrorLog_FrameWork(const FormatArg& m) {
    Write(engine::LogLevel::Error, LogFlag::Framework_ERROR, m);
}
void Log::Log_Game(const FormatArg& m) { Write(engine::LogLevel::Info, LogFlag::Game, m); }
void Log::ErrorLog_Game(const FormatArg& m) { Write(engine::LogLevel::Error, LogFlag::Game_ERROR, m); }
void Log::Log_TmpEvent(const FormatArg& m, const engine::Color& colour) {
    WriteColoured(LogFlag::TMP_Event, m, colour);
}

namespace LogExtension {

// Changes the caller's set in place and also returns the new value.
LogFlag AddFlag(LogFlag& set, LogFlag flag) { return set |= flag; }

LogFlag AddFlag(LogFlag& set, std::initializer_list<LogFlag> flags) {
    for (LogFlag flag : flags) set |= flag;
    return set;
}

// Clearing a bit that is not set leaves the set as it was.
LogFlag RemoveFlag(LogFlag& set, LogFlag flag) { return set &= ~flag; }

bool IsHasFlag(LogFlag set, LogFlag flag) { return (set & flag) != LogFlag::None; }

// An empty list gives false.
bool IsHasFlag(LogFlag set, std::initializer_list<LogFlag> flags) {
    return std::any_of(flags.begin(), flags.end(), [set](LogFlag f) { return IsHasFlag(set, f); });
}

}  // namespace LogExtension

}  // namespace fw
