/*
 * Holds one process-wide set of cipher settings behind a mutex and turns JSON text into such a
 * set. Parsing does not install anything: the caller passes the result to Install, and later calls
 * to Current see it.
 */
#include "framework/runtime/secure_settings.h"

#include "framework/runtime/json_helper.h"

#include "engine/core/log.h"

#include <mutex>

namespace fw {

namespace {

struct Stored {
    std::mutex mutex;
    SecureSettings settings;
};

// The function-local static is built on the first call, so other static initialisers can use it
// whatever their order.
Stored& Installed() {
    static Stored stored;
    return stored;
}

struct SettingsFile {
    std::string cryptoKey;
    std::string jsonKey;
    std::string jsonIv;
    static void DescribeJson(JsonFields<SettingsFile>& f) {
        f.Add("cryptoKey", &SettingsFile::cryptoKey).Add("jsonKey", &SettingsFile::jsonKey).Add("jsonIv", &SettingsFile::jsonIv);
    }
};

}  // namespace

SecureSettings SecureSettings::Current() {
    Stored& stored = Installed();
    std::lock_guard lock(stored.mutex);
    // The return value is copied before the lock is released, so a concurrent Install cannot
    // change it halfway.
    return stored.settings;
}

void SecureSettings::Install(SecureSettings settings) {
    Stored& stored = Installed();
    std::lock_guard lock(stored.mutex);
    stored.settings = std::move(settings);
}

std::optional<SecureSettings> SecureSettings::Parse(std::string_view json) {
    auto file = JsonHelper::ToObject<SettingsFile>(json);
    if (!file) {
        engine::log::Error("secure settings are malformed");
        return std::nullopt;
    }
    return SecureSettings{file->cryptoKey, file->jsonKey, file->jsonIv};
}

}  // namespace fw
