#include "framework/runtime/serialize_helper.h"

#include "framework/runtime/encrypt_util.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/secure_settings.h"

#include "engine/core/log.h"

namespace fw {

namespace {

// Warnings and errors of this file that belong to the filtered application log.
void LogFiltered(engine::LogLevel level, std::string_view text) { engine::log::Write(level, text); }

}  // namespace

bool SerializeHelper::WarnAndFail(std::string_view text) {
    LogFiltered(engine::LogLevel::Warning, text);
    return false;
}

bool SerializeHelper::WriteJsonText(std::string_view path, const std::string& json, bool encrypt) {
    if (json.empty()) return false;
    try {
        std::string text = json;
        if (encrypt) {
            SecureSettings settings = SecureSettings::Current();
            text = EncryptUtil::AesStr(text, settings.jsonKey, settings.jsonIv);
            if (text.empty()) return false;
        }
        return IOHelper::WriteFile(path, text);
    } catch (const std::exception& e) {
        engine::log::Error("serialize json error:{}", e.what());
        return false;
    }
}

std::optional<std::string> SerializeHelper::ReadJsonText(std::string_view path, bool encrypt) {
    if (path.empty()) {
        LogFiltered(engine::LogLevel::Warning, "DeserializeJson Without Valid Path.");
        return std::nullopt;
    }
    if (!IOHelper::IsFileExist(path)) return std::nullopt;
    try {
        auto text = IOHelper::ReadFile(path);
        if (!text || text->empty()) return std::nullopt;
        if (encrypt) {
            SecureSettings settings = SecureSettings::Current();
            return EncryptUtil::UnAesStr(*text, settings.jsonKey, settings.jsonIv);
        }
        return text;
    } catch (const std::exception& e) {
        engine::log::Error("deserialize json error:{}", e.what());
        return std::nullopt;
    }
}

}  // namespace fw
