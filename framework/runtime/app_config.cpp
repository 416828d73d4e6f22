/*
 * Reads the application configuration from a JSON file and keeps one copy per runtime. The first
 * call of S runs LoadInstance, which reads the file and passes its text to Parse, then stores the
 * result and applies its log flags through InitAppConfig. A missing or broken file ends in a
 * default configuration, so callers of S always get a usable object.
 */
#include "framework/runtime/app_config.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/folders.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/project_path_config.h"
#include "framework/util/log.h"

namespace fw {
namespace {

// The loaded configuration of one runtime.
struct AppConfigStore : engine::RuntimeService {
    explicit AppConfigStore(engine::Runtime&) {}
    std::unique_ptr<AppConfig> config;
};

// "Config/AppConfig": the resource path after "Resources/".
std::string_view ResourceName() {
    // The prefix is 10 characters long and is cut off without a check, so the configured path must
    // begin with it.
    constexpr std::string_view prefix = "Resources/";
    return ProjectPathConfig::appConfigPath.substr(prefix.size());
}

// A member of a plain enumeration: its name or its number, defined members only.
template <class E>
bool ReadMember(const nlohmann::json& value, E& out) {
    std::optional<E> parsed;
    if (value.is_string()) parsed = EnumFromName<E>(value.get<std::string>());
    else if (value.is_number_integer()) parsed = static_cast<E>(value.get<int>());
    // EnumToString gives the bare number for a value without a name, which is how undefined
    // members are caught: 7 for appMode becomes "7", equal to to_string(7), and is refused. A
    // value that is neither text nor an integer leaves parsed empty and fails too.
    if (!parsed || EnumToString(*parsed) == std::to_string(static_cast<int>(*parsed))) return false;
    out = *parsed;
    return true;
}

bool ReadFlags(const nlohmann::json& value, LogFlag& out) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Checked before narrowing: 4294967295 is above INT32_MAX and is refused instead of
        // wrapping to -1. Named members are not required, since a number may combine several
        // flags.
        if (number < INT32_MIN || number > INT32_MAX) return false;
        out = static_cast<LogFlag>(static_cast<std::int32_t>(number));
        return true;
    }
    if (!value.is_string()) return false;
    const auto parsed = EnumParse<LogFlag>(value.get<std::string>());
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace

// Parsing runs with exceptions off, so malformed text comes back as a discarded value. Absent
// members keep their defaults, while one bad member rejects the whole file: the half-filled object
// is destroyed and the caller gets nullptr.
std::unique_ptr<AppConfig> AppConfig::Parse(std::string_view json, std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto config = std::make_unique<AppConfig>();
    if (auto it = root.find("appMode"); it != root.end() && !ReadMember(*it, config->appMode)) {
        error = "bad appMode";
        return nullptr;
    }
    if (auto it = root.find("loadInEditor"); it != root.end()) {
        if (!it->is_boolean()) {
            error = "bad loadInEditor";
            return nullptr;
        }
        config->loadInEditor = it->get<bool>();
    }
    if (auto it = root.find("logFlag"); it != root.end() && !ReadFlags(*it, config->logFlag)) {
        error = "bad logFlag";
        return nullptr;
    }
    if (auto it = root.find("debugToolMode"); it != root.end() && !ReadMember(*it, config->debugToolMode)) {
        error = "bad debugToolMode";
        return nullptr;
    }
    if (auto it = root.find("attributionTokens"); it != root.end()) {
        if (!it->is_object()) {
            error = "bad attributionTokens";
            return nullptr;
        }
        for (const auto& [name, token] : it->items()) {
            if (!token.is_string()) {
                error = "bad attributionTokens";
                return nullptr;
            }
            config->attributionTokens[name] = token.get<std::string>();
        }
    }
    return config;
}

std::unique_ptr<AppConfig> AppConfig::LoadInstance() {
    // A plain file read: the resource loader takes this over once it exists.
    const std::string name(ResourceName());
    const std::string file = (engine::folders::ResourceFolder() / (name + ".json")).string();
    if (!IOHelper::IsFileExist(file)) {
        engine::log::Error("Not Find App Config:{}, Please Create First", name);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AppConfig> config;
    try {
        if (const auto text = IOHelper::ReadFile(file)) config = Parse(*text, error);
    } catch (const IoError& e) {
        error = e.what();
    }
    // A read that throws, a read that gives no text and a failed parse all arrive here.
    if (!config) {
        engine::log::Error("App Config Is Broken:{} ({}), defaults are used", name, error);
        return nullptr;
    }
    engine::log::Info("appMode:{} logFlag:{} debugmode:{}", EnumToString(config->appMode),
                      EnumToString(config->logFlag), EnumToString(config->debugToolMode));
    // When S is loading, this line is still filtered by the earlier log flags, because
    // InitAppConfig runs after the return.
    Log::Log_FrameWork("app config load finish");
    return config;
}

AppConfig& AppConfig::S() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) {
        // This object is shared by all calls made without a runtime, and its log flags are not
        // applied.
        static AppConfig defaults;  // nothing to load from without a runtime
        return defaults;
    }
    AppConfigStore& store = runtime->Service<AppConfigStore>();
    if (!store.config) {
        store.config = LoadInstance();
        // Storing the defaults means a failed load is not tried or logged again in this runtime.
        if (!store.config) store.config = std::make_unique<AppConfig>();
        store.config->InitAppConfig();
    }
    return *store.config;
}

void AppConfig::InitAppConfig() const {
    // Stored first, so the line below is already filtered by the new flags.
    Log::CurLogFlag.store(logFlag);
    Log::Log_FrameWork("[AppConfig] init");
}

}  // namespace fw
