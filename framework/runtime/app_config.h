#pragma once
// The application configuration: the JSON text asset "Config/AppConfig" of the resource folder
// (Resources/Config/AppConfig.json), loaded on the first read of S and kept for the life of the
// runtime. Loading applies its log flags to the filtered log.
//
// File form: an object with the optional members "appMode" ("DebugMode"/"ReleaseMode" or 0/1),
// "loadInEditor" (bool), "logFlag" (a number, or flag names such as "Normal, Warning, Error") and
// "debugToolMode" ("Off"/"Open" or 0/1), "attributionTokens" (an object from milestone name to
// the attribution service's event token); other members are left to their readers. A missing or
// broken file gives one error line naming it, and a new configuration's defaults are used.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/util/enum_table.h"
#include "framework/util/log_flag.h"

namespace fw {

#define FW_APP_MODES(X) X(DebugMode, 0) X(ReleaseMode, 1)
enum class APP_MODE : int { FW_APP_MODES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(APP_MODE, FW_APP_MODES, Plain)

#define FW_DEBUG_TOOL_MODES(X) X(Off, 0) X(Open, 1)
enum class DebugTool_MODE : int { FW_DEBUG_TOOL_MODES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(DebugTool_MODE, FW_DEBUG_TOOL_MODES, Plain)

class AppConfig {
public:
    APP_MODE appMode = APP_MODE::ReleaseMode;
    bool loadInEditor = true;  // read by nothing
    LogFlag logFlag = kDefaultLogFlags;
    DebugTool_MODE debugToolMode = DebugTool_MODE::Off;
    // Event tokens of the attribution service by milestone name ("User_Playtime_10" -> "x1y2z3").
    std::map<std::string, std::string, std::less<>> attributionTokens;

    // The loaded configuration: loaded, stored and applied (InitAppConfig) on the first read in
    // the current runtime; a configuration of defaults when the file is missing or broken. It
    // lives as long as the runtime. Main thread only.
    static AppConfig& S();
    // Reads the file; nullptr (and one error line) when it is missing or broken.
    static std::unique_ptr<AppConfig> LoadInstance();
    // Parses the file's text; nullptr and the reason in `error` when it is not a configuration.
    static std::unique_ptr<AppConfig> Parse(std::string_view json, std::string& error);

    // Copies logFlag into the filtered log's current set and writes "[AppConfig] init" on the
    // Framework channel.
    void InitAppConfig() const;
};

}  // namespace fw
